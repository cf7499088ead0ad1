/*
 * Gives small dialogs their window flags, control rectangles and position. CentreOnScreen uses the
 * dialog's current size, so size it first.
 */
#include "platform/shell/dialog_frame.h"

#include <QGuiApplication>
#include <QScreen>

namespace kelvo {

Qt::WindowFlags SmallDialogFlags() {
    // CustomizeWindowHint turns off the default title bar hints, so each wanted one is named.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void PlaceInDialogUnits(QWidget* widget, DialogUnitRect rect, DialogBaseUnits base) {
    widget->setGeometry(DialogUnitsToPixelsX(rect.x, base), DialogUnitsToPixelsY(rect.y, base),
                        DialogUnitsToPixelsX(rect.width, base),
                        DialogUnitsToPixelsY(rect.height, base));
}

void CentreOnScreen(QWidget* dialog, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // On an area 1920 wide starting at 0, a dialog 400 wide goes to x = 959 - 199 = 760.
    if (screen) dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

}  // namespace kelvo

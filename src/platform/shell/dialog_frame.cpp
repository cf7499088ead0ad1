#include "platform/shell/dialog_frame.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace kelvo {
namespace {

class ModalDialogKeeper final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->windowModality() == Qt::NonModal ||
            !(dialog->windowState() & Qt::WindowMinimized))
            return false;
        // Undone after the change is through, so the platform sees it as a new request.
        QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
            if (!dialog || !dialog->isVisible()) return;
            dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
            dialog->show();
            dialog->raise();
            dialog->activateWindow();
        });
        return false;
    }
};

}  // namespace

// Qt adds the window menu hint to any frame with a close box; on X11 it asks
// for nothing more than the menu on the caption.
Qt::WindowFlags ModalDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

Qt::WindowFlags SmallDialogFlags() {
    return ModalDialogFlags() | Qt::MSWindowsFixedSizeDialogHint;
}

void KeepModalDialogsShown() {
    static QPointer<QObject> keeper;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || keeper) return;
    keeper = new ModalDialogKeeper(app);
    app->installEventFilter(keeper);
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

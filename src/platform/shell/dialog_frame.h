// The frame and placement shared by the program's small modal dialogs: a
// caption with a close box only and no resizing, controls placed by rectangles in
// dialog units, the dialog centred on the screen.
#pragma once

#include <QWidget>

#include "platform/dialog/dialog_units.h"

namespace kelvo {

// A control's rectangle in dialog units.
struct DialogUnitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window flags of every modal dialog: a caption with a close box only, no
// minimise, maximise or help buttons.
Qt::WindowFlags ModalDialogFlags();

// The window flags of a small fixed-size dialog with a caption and close box.
Qt::WindowFlags SmallDialogFlags();

// Brings a modal dialog back whenever it is minimised. Some window managers
// (openbox) offer a minimise button whatever the flags ask for, and minimising
// a modal dialog there hides the owner too, with nothing to bring it back.
// Installed once on the application; later calls do nothing.
void KeepModalDialogsShown();

// Places widget at the rectangle, converted through the dialog font's base units.
void PlaceInDialogUnits(QWidget* widget, DialogUnitRect rect, DialogBaseUnits base);

// Centres dialog on the screen of owner, or on the primary screen without one.
void CentreOnScreen(QWidget* dialog, const QWidget* owner);

}  // namespace kelvo

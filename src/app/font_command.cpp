#include "app/font_command.h"

#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_window.h"
#include "font_dialog/font_dialog.h"
#include "platform/canvas/qt_canvas.h"
#include "textview/font_spec.h"
#include "textview/text_view.h"

namespace kelvo {

void ChangeFont(ReaderWindow* window) {
    if (RunFontDialog(window, ProgramFont) != kFontDialogOk) return;
    // The date bar keeps its height; only the caption's face changes.
    CreateDateBarFont();
    PaintDateBar(&window->Client()->Canvas());
    // The view makes its fonts again, lays the lesson out and draws it.
    SetViewFont(MainView, &ProgramFont);
    SyncScrollBar(window);
    window->Client()->Present();
}

}  // namespace kelvo

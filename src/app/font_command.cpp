#include "app/font_command.h"

#include "app/main_display.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "font_dialog/font_dialog.h"
#include "platform/canvas/qt_canvas.h"
#include "textview/font_spec.h"
#include "textview/text_view.h"

namespace kelvo {

void ChangeFont(ReaderWindow* window) {
    ReaderState& state = window->State();
    if (RunFontDialog(window, state.programFont) != kFontDialogOk) return;
    // The date bar keeps its height; only the caption's face changes.
    CreateDateBarFont(window);
    PaintDateBar(&window->Client()->Canvas(), state);
    // The view makes its fonts again, lays the lesson out and draws it.
    SetViewFont(state.mainView.get(), &state.programFont);
    SyncScrollBarAndReflect(window);
    window->Client()->Present();
}

}  // namespace kelvo

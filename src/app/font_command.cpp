/*
 * Changes the lesson's font, its zoom size and the colour scheme, in each case by altering the
 * reader state and then drawing from it. The chosen font and the zoom size stay apart in the state
 * and are joined by ViewFont, so zooming leaves the choice alone, while a new choice clears the
 * zoom. A colour scheme goes from the state to the palette, then to the menu's check marks and the
 * window.
 */
#include "app/font_command.h"

#include <algorithm>

#include <optional>
#include <utility>
#include "app/commands.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "font_dialog/font_dialog.h"
#include "font_dialog/zoom_steps.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/shell/desktop_palette.h"
#include "textview/font_spec.h"
#include "textview/line_walk.h"
#include "textview/text_layout.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// The first row of the line that holds offset (the last line starting at or
// before it).
int32_t RowOfOffset(const TextView& view, uint32_t offset) {
    // With lines starting at 0, 40 and 90, offset 60 gives the second line's row, since the walk
    // stops at 90.
    int32_t found = 0;
    WalkLines(view, [&](int32_t, const TextLine& line, int32_t row) {
        if (line.offset > offset) return false;
        found = row;
        return true;
    });
    return found;
}

}  // namespace

FontSpec ViewFont(const ReaderState& state) {
    FontSpec font = state.programFont;
    // Zero means not zoomed. font is a copy, so a zoom of 18 over a chosen 12 leaves the choice at
    // 12.
    if (state.zoomPointSize > 0) font.pointSize = state.zoomPointSize;
    return font;
}

void ChangeFont(ReaderWindow* window) {
    ReaderState& state = window->State();
    if (RunFontDialog(window, state.programFont) != kFontDialogOk) return;
    // A new choice ends the zoom: the lesson shows the size just chosen.
    state.zoomPointSize = 0;
    // The date bar keeps its height; only the caption's face changes.
    CreateDateBarFont(window);
    PaintDateBar(&window->Client()->Canvas(), state);
    // The view makes its fonts again, lays the lesson out and draws it.
    const FontSpec font = ViewFont(state);
    SetViewFont(state.mainView.get(), &font);
    SyncScrollBarAndReflect(window);
    window->Client()->Present();
}

void ZoomLesson(ReaderWindow* window, int step) {
    ReaderState& state = window->State();
    const int32_t next = StepZoom(state.programFont.pointSize, state.zoomPointSize, step);
    if (next == state.zoomPointSize) return;
    state.zoomPointSize = next;
    TextView* view = state.mainView.get();
    if (!view) return;
    // Taken before the font changes: the new size breaks lines elsewhere, so the old row number
    // would point at other text, while a stream offset keeps its place.
    const std::optional<uint32_t> first = FirstVisibleOffset(*view);
    const FontSpec font = ViewFont(state);
    SetViewFont(view, &font);
    if (first) {
        view->firstLine = static_cast<uint16_t>(
            std::min<int32_t>(RowOfOffset(*view, *first), view->maxFirstLine));
    }
    RedrawMain(window, kRedrawAll);
}

void ApplyReaderColorScheme(ReaderState& state) {
    // Clamped before the cast, so a stored 7 is applied as 2; the state keeps its own value.
    ApplyColorScheme(static_cast<ColorScheme>(std::clamp(state.colorScheme, 0, 2)));
}

void ChooseColorScheme(ReaderWindow* window, int scheme) {
    ReaderState& state = window->State();
    state.colorScheme = scheme;
    // The palette must be switched before the window is drawn again below.
    ApplyReaderColorScheme(state);
    UpdateColorSchemeChecks(window);
    window->RedrawAfterPaletteChange();
}

void UpdateColorSchemeChecks(ReaderWindow* window) {
    if (!window) return;
    const int scheme = window->State().colorScheme;
    const std::pair<CommandId, ColorScheme> items[] = {
        {kCmdFollowDesktop, ColorScheme::FollowDesktop},
        {kCmdLight, ColorScheme::Light},
        {kCmdDark, ColorScheme::Dark}};
    for (const auto& [id, value] : items)
        if (QAction* item = window->MenuAction(id)) {
            item->setCheckable(true);
            item->setChecked(static_cast<int>(value) == scheme);
        }
}

}  // namespace kelvo

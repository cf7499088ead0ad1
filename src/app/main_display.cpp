// The pieces are made in a fixed order (toolbar, caption font, date bar, view,
// lesson) and every operation copes with any of them missing. All drawing goes
// through the lesson view's canvas on the client area's backing image; the client
// area then shows the image.
#include "app/main_display.h"
#include "app/study_commands.h"

#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <new>
#include <optional>

#include "app/bookmark_commands.h"
#include "app/font_command.h"
#include "app/main_state.h"
#include "app/other_schedule_command.h"
#include "app/read_aloud_command.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "app/window_reflection.h"
#include "calendar/day_state.h"
#include "content/fetch_content.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/message_box.h"
#include "settings/flags.h"
#include "textview/font_spec.h"
#include "textview/text_helpers.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Builds the main window's content, repaints it and moves it from one day's lesson to another.
// Creation measures the caption font, lays out the date bar and the view from it, then loads the
// lesson; resizing computes that layout afresh from the stored date bar. The functions share the
// ReaderState behind the window: its day, date bar, font and view. A change of day updates that
// state first and then goes through RedrawMain, which paints and afterwards brings the scroll bar
// in line with the view.
void Warn(const char16_t* text) {
    ShowMessage({.text = text, .caption = u"Error", .icon = MessageIcon::Warning});
}

// Keeps "no toolbar" apart from a toolbar of height 0, as the layout functions take the optional
// itself; ToolbarHeight turns both into 0.
std::optional<int32_t> OptionalToolbarHeight(const ReaderWindow* window) {
    if (!window || !window->Toolbar()) return std::nullopt;
    return window->Toolbar()->height();
}

const uint8_t* CaptionBytes(const ReaderState& state) {
    return reinterpret_cast<const uint8_t*>(state.day.caption);
}

}  // namespace

int32_t ToolbarHeight(const ReaderWindow* window) {
    return OptionalToolbarHeight(window).value_or(0);
}

void OnMainCreate(ReaderWindow* window) {
    // Set before the rest, so that a warning raised while the lesson loads finds its parent window
    // and a termination signal closes this window. The toolbar comes next because its height
    // enters the view's layout.
    window->State().mainWindow = window;
    window->CreateToolbar();
    CreateLessonView(window);
    EquipWindow(window);
    EquipReadAloud(window);
}

void CreateLessonView(ReaderWindow* window) {
    ReaderState& state = window->State();
    ClientArea* client = window->Client();
    Canvas* dc = &client->Canvas();
    const int32_t g = state.gutterWidth;
    CreateDateBarFont(window);
    LessonLayout layout;
    {
        // The caption font must be selected before the metrics are read and the caption is fitted,
        // since both depend on it.
        FontSelection font(*dc, state.dateBarFont);
        const int32_t h = dc->GetTextMetrics().tmHeight;
        layout =
            CreationLayout(client->width(), client->height(), g, OptionalToolbarHeight(window), h);
        state.dateBar = layout.dateBar;
        // FitText works on local copies: the bar keeps the width the layout gave it, and only the
        // character count goes back to the state, where DrawDateCaption reads it.
        int32_t width = state.dateBar.width;
        int32_t count = state.day.captionLength;
        FitText(dc, CaptionBytes(state), width, count);
        state.day.captionLength = count;
    }
    // The layout gives a size, the Rect wants edges: a view at x 20 and 300 wide has its right
    // edge at 320.
    const Rect rect{layout.view.x, layout.view.y, layout.view.x + layout.view.width,
                    layout.view.y + layout.view.height};
    SetMainView(state, CreateView(dc, &rect, ViewFont(state), 100));
    TextView* view = state.mainView.get();
    // Without a view the window still opens; resizing, painting and the scroll bar each test for
    // it. A missing lesson leaves the view in place without text.
    if (!view) return;
    ContentBuffer lesson = FetchContent(state.day.lesson);
    if (!lesson) {
        Warn(u"Resource not found");
        return;
    }
    SetViewText(view, std::move(lesson));
    // Must precede SyncScrollBar, which copies the first line to the bar.
    view->firstLine = state.day.savedFirstLine;
    SyncScrollBar(window);
}

void CreateDateBarFont(ReaderWindow* window) {
    ReaderState& state = window->State();
    Canvas& dc = window->Client()->Canvas();
    LogFont request;
    request.height = 14;  // cell height in pixels
    request.weight = 400;
    const FontSpec& font = state.programFont;
    if (font.faceName[0] != 0) {
        std::copy(std::begin(font.faceName), std::end(font.faceName), request.faceName);
        // A face name that fills the whole array would otherwise lack its terminating zero.
        request.faceName[kLogFontFaceSize - 1] = 0;
    }
    // Frees the font of an earlier call, so the function can be called again when the program font
    // changes.
    if (state.dateBarFont) dc.DeleteFont(state.dateBarFont);
    state.dateBarFont = dc.CreateFontIndirect(request);
}

void OnMainSize(ReaderWindow* window, int32_t width, int32_t height) {
    ReaderState& state = window->State();
    const int32_t g = state.gutterWidth;
    const QRect outer = window->frameGeometry();
    // The edges are computed from the size because QRect::right() is one less: left 100 and width
    // 800 give 900 here, but 899 there. The extent is recorded even when there is no view.
    state.mainWindowExtent = MainExtent(outer.left(), outer.top(), outer.left() + outer.width(),
                                        outer.top() + outer.height(), g);
    if (!state.mainView) return;
    const std::optional<SizeLayout> layout =
        ResizedLayout(width, height, g, OptionalToolbarHeight(window), state.dateBar);
    // Without a layout for this size, the date bar, toolbar and view all keep their previous
    // geometry.
    if (!layout) return;
    state.dateBar = layout->dateBar;
    if (QToolBar* toolbar = window->Toolbar()) {
        toolbar->setGeometry(0, 0, layout->toolbarWidth, toolbar->height());
    }
    ResizeView(state.mainView.get(), layout->viewWidth, layout->viewHeight);
    SyncScrollBarAndReflect(window);
}

// A null dc stands for the client area's own canvas. The date bar is painted whatever the flags,
// so flags of 0 refresh the caption without redrawing the lesson. Present comes last, so that the
// client area shows a finished image.
void PaintMain(Canvas* dc, ReaderWindow* window, uint32_t flags) {
    ReaderState& state = window->State();
    ClientArea* client = window->Client();
    if (!dc) dc = &client->Canvas();
    if (flags & kRedrawClear) {
        // The fill starts on the toolbar's last pixel row: with a toolbar 30 high and a client
        // area 600 high it starts at 29 and is 571 high.
        const int32_t top = window->Toolbar() ? ToolbarHeight(window) - 1 : 0;
        FillColorRect(dc, 0, top, client->width(), client->height() - top, dc->Colors().page);
    }
    KeepReadAloudMark(state);
    if ((flags & kRedrawView) && state.mainView)
        DrawView(state.mainView.get(), (flags & kRedrawClear) ? Clear::Yes : Clear::No);
    PaintDateBar(dc, state);
    // After drawing, so that the thumb's size is the lines now on screen.
    ReflectLesson(window);
    WatchLessonEnd(window);
    client->Present();
}

void PaintDateBar(Canvas* dc, ReaderState& state) {
    const DateBarRect& bar = state.dateBar;
    FillColorRect(dc, bar.left, bar.top, bar.width, bar.height, dc->Colors().captionBack);
    // The caption is drawn as in a fresh context: black (the palette's caption
    // colour), transparent. The view
    // shares this canvas, so its colours and mode are put back afterwards.
    CanvasStateSaver saved(*dc);
    dc->SetBkMode(BkMode::Transparent);
    dc->SetTextColor(dc->Colors().captionText);
    DrawDateCaption(dc, state);
}

void DrawDateCaption(Canvas* dc, ReaderState& state) {
    const DateBarRect& bar = state.dateBar;
    FontSelection font(*dc, state.dateBarFont);
    const std::u16string suffix = CaptionStudySuffix(state);
    if (suffix.empty()) {
        DrawTextRun(dc, CaptionBytes(state), state.day.captionLength, bar.left + 1, bar.top + 1,
                    bar.width - 2, bar.height - 2, state.sharedWideBuffer);
        return;
    }
    // The caption and the study's tick and count, centred together.
    std::u16string text;
    for (int32_t i = 0; i < state.day.captionLength; ++i) {
        // The cast through uint8_t prevents sign extension where char is signed: byte 0xE9 becomes
        // U+00E9, not U+FFE9.
        text += static_cast<char16_t>(static_cast<uint8_t>(state.day.caption[i]));
    }
    text += suffix;
    // The same one-pixel inset as above, given as edges: a bar at left 10 and 200 wide yields 11
    // to 209, which is 198 wide.
    dc->DrawText(text.data(), static_cast<int32_t>(text.size()),
                 {bar.left + 1, bar.top + 1, bar.left + bar.width - 1, bar.top + bar.height - 1},
                 kDtNoPrefix | kDtSingleLine | kDtVCenter | kDtCenter);
}

void RedrawMain(ReaderWindow* window, uint32_t flags) {
    PaintMain(&window->Client()->Canvas(), window, flags);
    SyncScrollBar(window);
}

void SyncScrollBar(ReaderWindow* window) {
    const ReaderState& state = window->State();
    if ((state.flags & (kFlagScrollBar | kFlagScrollBarLeft)) == 0) return;
    if (!window->ScrollBar() || !state.mainView) return;
    QScrollBar* bar = window->ScrollBar();
    // Without the blocker, setting the bar from the view would be reported as if the user had
    // scrolled.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, state.mainView->maxFirstLine);
    bar->setSliderPosition(state.mainView->firstLine);
    bar->setValue(state.mainView->firstLine);
}

void SyncScrollBarAndReflect(ReaderWindow* window) {
    SyncScrollBar(window);
    ReflectLesson(window);
    WatchLessonEnd(window);
}

// The day is selected before the lesson is fetched, because the selection determines which lesson
// to fetch; each failure must therefore go back through restore. The old text stays in the view
// until the new one has been obtained.
void GoToDay(ReaderWindow* window, AbsoluteDay day) {
    ReaderState& state = window->State();
    // Any change of day ends the reading aloud and shows the day's own lesson
    // under its own caption.
    StopReadAloud(window);
    ForgetOtherSchedule(state);
    const AbsoluteDay previous = state.day.currentDay;
    const uint32_t chosen = state.flags & kFlagChosenDay;
    const auto restore = [&] {
        SelectDay(state, previous, ForceDay::No);
        // Going back is no choice of the user's: the day stays as chosen as it was.
        state.flags = (state.flags & ~kFlagChosenDay) | chosen;
    };
    SelectDay(state, day, ForceDay::Yes);
    ContentBuffer lesson;
    try {
        lesson = FetchContent(state.day.lesson);
    } catch (const std::bad_alloc&) {
        restore();  // the day the settings keep is the one still shown
        throw;
    }
    if (!lesson) {
        // Restored before the message, whose box runs an event loop: a repaint or an exit save
        // during it must find the day that is still on screen.
        restore();
        Warn(u"Could not access the\r\nThe lesson for the selected day");
        return;
    }
    if (state.mainView) {
        SetViewText(state.mainView.get(), std::move(lesson));
        // A new lesson starts at its top; the old lesson's scroll position means nothing in it.
        state.mainView->firstLine = 0;
    }
    RedrawMain(window, kRedrawAll);
    UpdateBookmarkCheck(window);
    UpdateStudyChecks(window);
}

void GoToLesson(ReaderWindow* window, uint32_t id) {
    // Only the low 16 bits name the lesson: 0x00010005 becomes 5. From there it is an ordinary
    // change of day, with the same handling of failures.
    GoToDay(window, DateOfLesson(window->State().day, static_cast<LessonId>(id & 0xFFFF)));
}

}  // namespace kelvo

// The pieces are made in a fixed order (toolbar, caption font, date bar, view,
// lesson) and every operation copes with any of them missing. All drawing goes
// through the lesson view's canvas on the client area's backing image; the client
// area then shows the image.
#include "app/main_display.h"

#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <new>
#include <optional>

#include "app/bookmark_commands.h"
#include "app/day_start_command.h"
#include "app/main_state.h"
#include "app/reader_window.h"
#include "app/window_reflection.h"
#include "calendar/day_state.h"
#include "content/fetch_content.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/message_box.h"
#include "settings/flags.h"
#include "settings/settings.h"
#include "textview/font_spec.h"
#include "textview/text_helpers.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

void Warn(const char16_t* text) {
    ShowMessage({.text = text, .caption = u"Error", .icon = MessageIcon::Warning});
}

std::optional<int32_t> OptionalToolbarHeight(const ReaderWindow* window) {
    if (!window || !window->Toolbar()) return std::nullopt;
    return window->Toolbar()->height();
}

ReaderWindow* OrMain(ReaderWindow* window) {
    return window ? window : MainWindow;
}

const uint8_t* CaptionBytes() {
    return reinterpret_cast<const uint8_t*>(CurrentDay.caption);
}

}  // namespace

int32_t ToolbarHeight(const ReaderWindow* window) {
    return OptionalToolbarHeight(window).value_or(0);
}

void OnMainCreate(ReaderWindow* window) {
    MainWindow = window;
    window->CreateToolbar();
    CreateLessonView(window);
    EquipWindow(window);
}

void CreateLessonView(ReaderWindow* window) {
    ClientArea* client = window->Client();
    Canvas* dc = &client->Canvas();
    const int32_t g = GutterWidth;
    CreateDateBarFont();
    LessonLayout layout;
    {
        FontSelection font(*dc, DateBarFont);
        const int32_t h = dc->GetTextMetrics().tmHeight;
        layout =
            CreationLayout(client->width(), client->height(), g, OptionalToolbarHeight(window), h);
        DateBar = layout.dateBar;
        int32_t width = DateBar.width;
        int32_t count = CurrentDay.captionLength;
        FitText(dc, CaptionBytes(), width, count);
        CurrentDay.captionLength = count;
    }
    const Rect rect{layout.view.x, layout.view.y, layout.view.x + layout.view.width,
                    layout.view.y + layout.view.height};
    SetMainView(CreateView(dc, &rect, ProgramFont, 100));
    if (!MainView) return;
    ContentBuffer lesson = FetchContent(CurrentDay.lesson);
    if (!lesson) {
        Warn(u"Resource not found");
        return;
    }
    SetViewText(MainView, std::move(lesson));
    MainView->firstLine = CurrentDay.savedFirstLine;
    SyncScrollBar(window);
}

void CreateDateBarFont() {
    if (!MainWindow) return;
    Canvas& dc = MainWindow->Client()->Canvas();
    LogFont request;
    request.height = 14;  // cell height in pixels
    request.weight = 400;
    if (ProgramFont.faceName[0] != 0) {
        std::copy(std::begin(ProgramFont.faceName), std::end(ProgramFont.faceName),
                  request.faceName);
        request.faceName[kLogFontFaceSize - 1] = 0;
    }
    if (DateBarFont) dc.DeleteFont(DateBarFont);
    DateBarFont = dc.CreateFontIndirect(request);
}

void OnMainSize(ReaderWindow* window, int32_t width, int32_t height) {
    const int32_t g = GutterWidth;
    const QRect outer = window->frameGeometry();
    MainWindowExtent = MainExtent(outer.left(), outer.top(), outer.left() + outer.width(),
                                  outer.top() + outer.height(), g);
    if (!MainView) return;
    const std::optional<SizeLayout> layout =
        ResizedLayout(width, height, g, OptionalToolbarHeight(window), DateBar);
    if (!layout) return;
    DateBar = layout->dateBar;
    if (QToolBar* toolbar = window->Toolbar()) {
        toolbar->setGeometry(0, 0, layout->toolbarWidth, toolbar->height());
    }
    ResizeView(MainView, layout->viewWidth, layout->viewHeight);
    SyncScrollBar(window);
}

void PaintMain(Canvas* dc, ReaderWindow* window, uint32_t flags) {
    window = OrMain(window);
    if (!window) return;
    ClientArea* client = window->Client();
    if (!dc) dc = &client->Canvas();
    if (flags & kRedrawClear) {
        const int32_t top = window->Toolbar() ? ToolbarHeight(window) - 1 : 0;
        FillStockRect(dc, 0, top, client->width(), client->height() - top, kWhiteBrush);
    }
    if ((flags & kRedrawView) && MainView)
        DrawView(MainView, (flags & kRedrawClear) ? Clear::Yes : Clear::No);
    PaintDateBar(dc);
    ReflectLesson(window);
    client->Present();
}

void PaintDateBar(Canvas* dc) {
    FillStockRect(dc, DateBar.left, DateBar.top, DateBar.width, DateBar.height, kLtGrayBrush);
    // The caption is drawn as in a fresh context: black, transparent. The view
    // shares this canvas, so its colours and mode are put back afterwards.
    CanvasStateSaver saved(*dc);
    dc->SetBkMode(BkMode::Transparent);
    dc->SetTextColor(kBlack);
    DrawDateCaption(dc);
}

void DrawDateCaption(Canvas* dc) {
    FontSelection font(*dc, DateBarFont);
    DrawTextRun(dc, CaptionBytes(), CurrentDay.captionLength, DateBar.left + 1, DateBar.top + 1,
                DateBar.width - 2, DateBar.height - 2);
}

void RedrawMain(ReaderWindow* window, uint32_t flags) {
    window = OrMain(window);
    if (!window) return;
    PaintMain(&window->Client()->Canvas(), window, flags);
    SyncScrollBar(window);
}

void SyncScrollBar(ReaderWindow* window) {
    ReflectLesson(window);
    if ((Flags & (kFlagScrollBar | kFlagScrollBarLeft)) == 0) return;
    window = OrMain(window);
    if (!window || !window->ScrollBar() || !MainView) return;
    QScrollBar* bar = window->ScrollBar();
    const QSignalBlocker quiet(bar);
    bar->setRange(0, MainView->maxFirstLine);
    bar->setSliderPosition(MainView->firstLine);
    bar->setValue(MainView->firstLine);
}

void GoToDay(ReaderWindow* window, AbsoluteDay day) {
    const AbsoluteDay previous = CurrentDay.currentDay;
    const uint32_t chosen = Flags & kFlagChosenDay;
    const auto restore = [&] {
        SelectDay(previous, ForceDay::No);
        // Going back is no choice of the user's: the day stays as chosen as it was.
        Flags = (Flags & ~kFlagChosenDay) | chosen;
        CaptionEvening();
    };
    // Today is the day the turn rule gives (the local date at midnight).
    if (day == 0) {
        SelectToday(ForceDay::Yes);
    } else {
        SelectDay(day, ForceDay::Yes);
    }
    CaptionEvening();
    ContentBuffer lesson;
    try {
        lesson = FetchContent(CurrentDay.lesson);
    } catch (const std::bad_alloc&) {
        restore();  // the day the settings keep is the one still shown
        throw;
    }
    if (!lesson) {
        restore();
        Warn(u"Could not access the\r\nThe lesson for the selected day");
        return;
    }
    if (MainView) {
        SetViewText(MainView, std::move(lesson));
        MainView->firstLine = 0;
    }
    RedrawMain(window, kRedrawAll);
    UpdateBookmarkCheck(window);
}

void GoToLesson(ReaderWindow* window, uint32_t id) {
    GoToDay(window, DateOfLesson(static_cast<LessonId>(id & 0xFFFF)));
}

}  // namespace kelvo

#include "app/main_window_proc.h"

#include "about/about_dialog.h"
#include "app/bookmark_commands.h"
#include "app/calendar_command.h"
#include "app/day_start_command.h"
#include "app/font_command.h"
#include "app/lifecycle.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/output_commands.h"
#include "app/reader_window.h"
#include "app/search_commands.h"
#include "app/search_dialog.h"
#include "calendar/day_state.h"
#include "index/bookmarks.h"
#include "index/section_index_dialog.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

ViewRect RectOf(const TextView& view) {
    return {view.x, view.y, view.width, view.height};
}

// Scrolls the main view and keeps the scroll bar in step.
void ScrollMain(ReaderWindow* window, int32_t lines) {
    if (!MainView) return;
    ScrollView(MainView, lines, ScrollRedraw::IfMoved, ScrollClamp::Yes);
    SyncScrollBar(window);
}

}  // namespace

int HandleCommand(ReaderWindow* window, CommandId id) {
    if (!CommandAvailable(id)) return 1;
    switch (id) {
        case kCmdCalendar:
            PickDayFromCalendar(window);
            return 0;
        case kCmdToday:
            GoToDay(window, 0);
            return 0;
        case kCmdNextDay:
            GoToDay(window, CurrentDay.currentDay + 1);
            return 0;
        case kCmdPreviousDay:
            GoToDay(window, CurrentDay.currentDay - 1);
            return 0;
        case kCmdSearch:
            RunSearchDialog(MainWindow);
            return 0;
        case kCmdSearchAgain:
            SearchAgain();
            return 0;
        case kCmdSectionIndex: {
            const uint16_t chosen =
                OpenSectionIndex(window, CurrentDay.lesson, ProgramFont,
                                 {MainWindowExtent.width, MainWindowExtent.height});
            if (chosen != 0 && chosen != CurrentDay.lesson) GoToLesson(window, chosen);
            return 0;
        }
        case kCmdBookmark:
            ToggleBookmark(IsBookmarked());
            UpdateBookmarkCheck(window);
            return 0;
        case kCmdExit:
            window->close();
            return 0;
        case kCmdDayStart:
            ChangeDayStart(window);
            return 0;
        case kCmdFont:
            ChangeFont(window);
            return 0;
        case kCmdAbout:
            RunAboutBox(window);
            return 0;
        case kCmdCheckForUpdates:
            CheckForUpdates();
            return 0;
        case kCmdCopy:
        case kCmdAppend:
        case kCmdPrint:
            RunOutputCommand(window, id);
            return 0;
        default:
            break;
    }
    return 1;
}

bool HitLessonArea(const TextView* view, int32_t x, int32_t y) {
    return HitLessonArea(RectOf(*view), GutterWidth, x, y);
}

bool MousePage(ReaderWindow* window, TextView* view, int32_t x, int32_t y, ScrollRedraw redraw) {
    const std::optional<int32_t> lines =
        MousePageLines(RectOf(*view), GutterWidth, Flags, view->linesDrawn, x, y);
    if (!lines) return false;
    ScrollView(view, *lines, redraw, ScrollClamp::Yes);
    SyncScrollBar(window);
    return true;
}

void OnMainClick(ReaderWindow* window, int32_t x, int32_t y) {
    if (!MainView) return;
    if (MousePage(window, MainView, x, y, ScrollRedraw::IfMoved)) return;
    // A press anywhere across the date bar's band, whatever its x.
    if (y >= DateBar.top && y <= DateBar.top + DateBar.height) PickDayFromCalendar(window);
}

bool OnMainKey(ReaderWindow* window, int virtualKey) {
    switch (virtualKey) {
        case kVkReturn:
            if (SearchText[0] != 0) SearchAgain();
            return true;
        case kVkPrior:
        case kVkNext: {
            if (!MainView) return true;
            const int32_t page = KeyboardPage(Flags, MainView->linesDrawn);
            ScrollMain(window, virtualKey == kVkPrior ? -page : page);
            return true;
        }
        case kVkEnd:
            if (MainView) ScrollMain(window, MainView->maxFirstLine);
            return true;
        case kVkHome:
            if (MainView) ScrollMain(window, -static_cast<int32_t>(MainView->firstLine));
            return true;
        case kVkLeft:
            GoToDay(window, CurrentDay.currentDay - 1);
            return true;
        case kVkRight:
            GoToDay(window, CurrentDay.currentDay + 1);
            return true;
        case kVkUp:
            ScrollMain(window, -1);
            return true;
        case kVkDown:
            ScrollMain(window, 1);
            return true;
        default:
            break;
    }
    return false;
}

void OnMainHelp(ReaderWindow* window) {
    RunAboutBox(window);
}

void OnMainWheel(ReaderWindow* window, int32_t delta) {
    ScrollMain(window, WheelLines(delta));
}

void OnMainScroll(ReaderWindow* window, ScrollRequest request, int32_t position) {
    if (!MainView) {
        SyncScrollBar(window);
        return;
    }
    const int32_t amount =
        ScrollBarAmount(request, position, MainView->firstLine, MainView->linesDrawn);
    if (amount != 0) ScrollView(MainView, amount, ScrollRedraw::IfMoved, ScrollClamp::Yes);
    // The scroll bar's own handling would move its thumb; the thumb follows the view.
    SyncScrollBar(window);
}

void OnMainDestroy(ReaderWindow* window) {
    window->DestroyToolbar();
    // The placement and the settings reach the store file in one replace.
    SettingsWriteBatch exitSave;
    SavePlacement(window);
    Shutdown(&exitSave);
}

}  // namespace kelvo

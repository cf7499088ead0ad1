/*
 * Turns decoded window input into changes of the day, the view or the settings. Commands are
 * dispatched to their own functions, day changes go through GoToDay or GoToLesson, and scrolling
 * ends in SyncScrollBarAndReflect, so that the scroll bar and the window follow the view. The
 * state hangs on the window, and its view may be null, which the click, key and scroll handlers
 * check before they use it. At the window's end the order matters: reading stops first, and
 * Shutdown comes last.
 */
#include "app/main_window_proc.h"

#include "about/about_dialog.h"
#include "app/bookmark_commands.h"
#include "app/calendar_command.h"
#include "app/day_start_command.h"
#include "app/export_calendar_command.h"
#include "app/find_all.h"
#include "app/font_command.h"
#include "app/lifecycle.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/other_schedule_command.h"
#include "app/output_commands.h"
#include "app/read_aloud_command.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "app/reminder_command.h"
#include "app/search_commands.h"
#include "app/search_dialog.h"
#include "app/study_commands.h"
#include "index/section_index_dialog.h"
#include "platform/canvas/color_palette.h"
#include "settings/flags.h"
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
    TextView* view = window->State().mainView.get();
    if (!view) return;
    ScrollView(view, lines, ScrollRedraw::IfMoved, ScrollClamp::Yes);
    SyncScrollBarAndReflect(window);
}

}  // namespace

int HandleCommand(ReaderWindow* window, CommandId id) {
    // An unavailable command gets the same 1 as an unknown id, so the caller sees it as not
    // handled and nothing runs.
    if (!CommandAvailable(id)) return 1;
    ReaderState& state = window->State();
    switch (id) {
        case kCmdCalendar:
            PickDayFromCalendar(window);
            return 0;
        case kCmdToday:
            GoToDay(window, 0);
            return 0;
        case kCmdNextDay:
            GoToDay(window, state.day.currentDay + 1);
            return 0;
        case kCmdPreviousDay:
            GoToDay(window, state.day.currentDay - 1);
            return 0;
        case kCmdSearch:
            RunSearchDialog(window);
            return 0;
        case kCmdSearchAgain:
            SearchAgain(window);
            return 0;
        case kCmdSectionIndex: {
            const uint16_t chosen = OpenSectionIndex(
                window, state.day.lesson, state.programFont,
                {state.mainWindowExtent.width, state.mainWindowExtent.height}, state.bookmarks);
            // A result of 0, or the lesson the day already has, starts no jump.
            if (chosen != 0 && chosen != state.day.lesson) GoToLesson(window, chosen);
            return 0;
        }
        case kCmdBookmark:
            ToggleBookmark(state);
            // ToggleBookmark gets only the state and not the window, so the checks that depend on
            // it are brought up to date here.
            UpdateBookmarkCheck(window);
            UpdateStudyChecks(window);
            return 0;
        case kCmdMarkRead:
            ToggleMarkRead(window);
            return 0;
        case kCmdNextUnread:
            GoToNextUnread(window);
            return 0;
        case kCmdYearView:
            ShowYearView(window);
            return 0;
        case kCmdAutoMarkRead:
            ToggleAutoMarkRead(window);
            return 0;
        case kCmdExit:
            window->close();
            return 0;
        case kCmdDayStart:
            ChangeDayStart(window);
            return 0;
        case kCmdExportCalendar:
            ExportCalendar(window);
            return 0;
        case kCmdReminder:
            ChangeReminder(window);
            return 0;
        case kCmdFont:
            ChangeFont(window);
            return 0;
        case kCmdZoomIn:
        case kCmdZoomOut:
        case kCmdZoomReset:
            // One call serves all three: 1 zooms in, -1 zooms out and 0 resets.
            ZoomLesson(window, id == kCmdZoomIn ? 1 : id == kCmdZoomOut ? -1 : 0);
            return 0;
        case kCmdFollowDesktop:
            ChooseColorScheme(window, static_cast<int>(ColorScheme::FollowDesktop));
            return 0;
        case kCmdLight:
            ChooseColorScheme(window, static_cast<int>(ColorScheme::Light));
            return 0;
        case kCmdDark:
            ChooseColorScheme(window, static_cast<int>(ColorScheme::Dark));
            return 0;
        case kCmdAbout:
            RunAboutBox(window);
            return 0;
        case kCmdCheckForUpdates:
            CheckForUpdates();
            return 0;
        case kCmdFindAll:
            OpenFindAll(window);
            return 0;
        case kCmdBack:
            GoBack(window);
            return 0;
        case kCmdOtherSchedule:
            ToggleOtherSchedule(window);
            return 0;
        case kCmdReadAloud:
            ToggleReadAloud(window);
            return 0;
        case kCmdReadAloudVoice:
            ChooseReadAloudVoice(window);
            return 0;
        case kCmdCopy:
        case kCmdAppend:
        case kCmdCopyWithCitation:
        case kCmdAppendWithCitation:
        case kCmdPrint:
            // The result can be dropped because RunOutputCommand has a case for each of these five
            // ids and returns true for them. An id added to this group needs a case there too, or
            // it would count as handled without having run.
            RunOutputCommand(window, id);
            return 0;
        default:
            break;
    }
    return 1;
}

// Passes the view's position and size on to the overload that works on a bare ViewRect.
bool HitLessonArea(const TextView* view, int32_t gutterWidth, int32_t x, int32_t y) {
    return HitLessonArea(RectOf(*view), gutterWidth, x, y);
}

// MousePageLines turns the point, the flags and the lines drawn into a line count, or into nothing
// when the press does not page. Then the view stays as it is and the caller may try another use of
// the press, as OnMainClick does. A count of 0 still returns true, since the optional is tested
// and not its value. The view must not be null.
bool MousePage(ReaderWindow* window, TextView* view, int32_t x, int32_t y, ScrollRedraw redraw) {
    const ReaderState& state = window->State();
    const std::optional<int32_t> lines =
        MousePageLines(RectOf(*view), state.gutterWidth, state.flags, view->linesDrawn, x, y);
    if (!lines) return false;
    ScrollView(view, *lines, redraw, ScrollClamp::Yes);
    SyncScrollBarAndReflect(window);
    return true;
}

void OnMainClick(ReaderWindow* window, int32_t x, int32_t y) {
    const ReaderState& state = window->State();
    if (!state.mainView) return;
    // Paging has first claim: a press it takes does not reach the date bar test below, even where
    // both would accept the point.
    if (MousePage(window, state.mainView.get(), x, y, ScrollRedraw::IfMoved)) return;
    // A press anywhere across the date bar's band, whatever its x.
    const DateBarRect& bar = state.dateBar;
    // Both edges count: with top 40 and height 20, a y from 40 to 60 opens the calendar.
    if (y >= bar.top && y <= bar.top + bar.height) PickDayFromCalendar(window);
}

// True means the key is used up, even when it found nothing to do, such as Return without a search
// text or Page Down without a view.
bool OnMainKey(ReaderWindow* window, int virtualKey) {
    const ReaderState& state = window->State();
    const TextView* view = state.mainView.get();
    switch (virtualKey) {
        case kVkReturn:
            if (state.searchText[0] != 0) SearchAgain(window);
            return true;
        case kVkPrior:
        case kVkNext: {
            if (!view) return true;
            const int32_t page = KeyboardPage(state.flags, view->linesDrawn);
            // With a page of 20 lines, Page Up asks for -20 and Page Down for 20.
            ScrollMain(window, virtualKey == kVkPrior ? -page : page);
            return true;
        }
        case kVkEnd:
            if (view) ScrollMain(window, view->maxFirstLine);
            return true;
        case kVkHome:
            if (view) ScrollMain(window, -static_cast<int32_t>(view->firstLine));
            return true;
        case kVkLeft:
            GoToDay(window, state.day.currentDay - 1);
            return true;
        case kVkRight:
            GoToDay(window, state.day.currentDay + 1);
            return true;
        case kVkUp:
            ScrollMain(window, -1);
            return true;
        case kVkDown:
            ScrollMain(window, 1);
            return true;
        case kVkEscape:
            // Escape is claimed only while a reading runs; otherwise false leaves it to the
            // caller.
            if (!state.reading.active) return false;
            StopReadAloud(window);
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
    TextView* view = window->State().mainView.get();
    if (!view) {
        SyncScrollBarAndReflect(window);
        return;
    }
    // The request becomes a number of lines to move by, which is what ScrollView takes. For 0 the
    // view is left alone, but the sync below still runs.
    const int32_t amount = ScrollBarAmount(request, position, view->firstLine, view->linesDrawn);
    if (amount != 0) ScrollView(view, amount, ScrollRedraw::IfMoved, ScrollClamp::Yes);
    // The scroll bar's own handling would move its thumb; the thumb follows the view.
    SyncScrollBarAndReflect(window);
}

void OnMainDestroy(ReaderWindow* window) {
    StopReadAloud(window);
    window->DestroyToolbar();
    // The placement and the settings reach the store file in one replace.
    SettingsWriteBatch exitSave;
    // SavePlacement must come after exitSave is made, and Shutdown is handed the same batch, so
    // both sets of writes fall within it.
    SavePlacement(window);
    Shutdown(window->State(), &exitSave);
}

}  // namespace kelvo

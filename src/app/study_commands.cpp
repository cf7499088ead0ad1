// The study commands and their two timers, kept by a small object that the
// main window owns (found by its name), so that they end with the window.
#include "app/study_commands.h"

#include <QAction>
#include <QObject>
#include <QTimer>
#include <QToolBar>

#include "app/bookmark_commands.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "calendar_dialog/year_view_dialog.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "platform/message_box.h"
#include "platform/utf8.h"
#include "progress/marks_store.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Each delay is read when its timer starts, so a new value leaves a countdown already running as
// it is.
int g_saveDelayMs = 2000;
int g_autoMarkDelayMs = 10000;

class StudyTimers final : public QObject {
  public:
    // The window is the parent and deletes this object. A save still pending at that moment is
    // dropped, not run. The object name is what the lookups in TimersOf and WatchLessonEnd search
    // for.
    explicit StudyTimers(ReaderWindow* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("kelvo-study-timers"));
        save_.setSingleShot(true);
        autoMark_.setSingleShot(true);
        connect(&save_, &QTimer::timeout, this, [this] { SaveMarksNow(window_->State()); });
        connect(&autoMark_, &QTimer::timeout, this, [this] { AutoMark(); });
    }
    // Starting a running QTimer begins its wait again, so a burst of changes ends in one save:
    // with 2000 ms, changes at 0 and 1500 ms are written at 3500 ms.
    void ScheduleSave() { save_.start(g_saveDelayMs); }
    // Waits for day's end to stay on screen; a new day starts the wait again.
    void WaitAtEnd(AbsoluteDay day) {
        // A redraw or scroll that leaves the same day at its end must not restart the countdown,
        // or it might never run out.
        if (autoMark_.isActive() && waitingFor_ == day) return;
        waitingFor_ = day;
        autoMark_.start(g_autoMarkDelayMs);
    }
    void StopWaiting() {
        autoMark_.stop();
        waitingFor_ = 0;
    }

  private:
    void AutoMark() {
        ReaderState& state = window_->State();
        // The day or the option may have changed since the wait began, and a lesson no longer on
        // show must not be marked. waitingFor_ may stay set here, because WaitAtEnd also asks
        // whether the timer is active.
        if (state.day.currentDay != waitingFor_ || !state.autoMarkRead) return;
        // A damaged year or an unchanged mark passes silently here. ToggleMarkRead shows a message
        // for damage because there the user asked for the change.
        if (MarksOf(state).SetRead(waitingFor_, true) == MarkChange::Changed) {
            ScheduleSave();
            RedrawMain(window_, kRedrawAll);
            UpdateStudyChecks(window_);
        }
        waitingFor_ = 0;
    }

    ReaderWindow* window_;
    QTimer save_;
    QTimer autoMark_;
    AbsoluteDay waitingFor_ = 0;
};

// Makes the timers on first use. The new object is not leaked, since its constructor hands it to
// the window, where the next call finds it by name.
StudyTimers* TimersOf(ReaderWindow* window) {
    auto* timers = window->findChild<StudyTimers*>(QStringLiteral("kelvo-study-timers"),
                                                   Qt::FindDirectChildrenOnly);
    return timers ? timers : new StudyTimers(window);
}

// Pairs the toolbar's actions with ToolbarCommands() by position, so both must keep the same order
// and an extra action in between would shift the match. Returns null without a toolbar or when the
// command is not on it.
QAction* ToolbarAction(ReaderWindow* window, CommandId id) {
    if (!window->Toolbar()) return nullptr;
    const auto commands = ToolbarCommands();
    const QList<QAction*> actions = window->Toolbar()->actions();
    for (size_t i = 0; i < commands.size() && i < size_t(actions.size()); ++i) {
        if (commands[i] == id) return actions[int(i)];
    }
    return nullptr;
}

void TellDamaged(MarkBook& book, int32_t year) {
    ShowMessage({Utf16FromUtf8(DamagedYearWords(year, book.DamageOf(year))), u"Kelvo",
                 MessageIcon::Warning, MessageButtons::Ok});
}

// Gives an empty string both for a lesson that cannot be fetched and for one without a title. The
// text is copied because the lesson's buffer ends with this call.
std::string TitleOfDay(AbsoluteDay day) {
    const ContentBuffer lesson = FetchContent(LessonOfHebrewDate(HebrewFromAbsolute(day)));
    if (!lesson) return {};
    const TitleRecords titles = FindTitleRecords(lesson.span());
    if (!titles.hasTitle) return {};
    return std::string(reinterpret_cast<const char*>(titles.title.text.data()),
                       titles.title.text.size());
}

}  // namespace

// A null state.marks means the marks were never used. SaveMarksNow and CaptionStudyWords rely on
// that and do not create the book themselves.
MarkBook& MarksOf(ReaderState& state) {
    if (!state.marks) state.marks = std::make_unique<MarkBook>(ReadYearMarksSetting);
    return *state.marks;
}

void ToggleMarkRead(ReaderWindow* window) {
    ReaderState& state = window->State();
    MarkBook& book = MarksOf(state);
    const AbsoluteDay day = state.day.currentDay;
    switch (book.Toggle(day)) {
        case MarkChange::Changed:
            TimersOf(window)->ScheduleSave();
            break;
        case MarkChange::Damaged:
            TellDamaged(book, HebrewFromAbsolute(day).year);
            break;
        case MarkChange::Unchanged:
        case MarkChange::NoSuchDay:
            break;
    }
    // Runs even when nothing changed: triggering a checkable action flips its own check, and
    // UpdateStudyChecks sets it back to the real mark.
    RedrawMain(window, kRedrawAll);
    UpdateStudyChecks(window);
}

// Searches today's Hebrew year from its start, not onward from the day on screen, so it can lead
// backwards. When the oldest unread day is already showing, nothing happens.
void GoToNextUnread(ReaderWindow* window) {
    ReaderState& state = window->State();
    MarkBook& book = MarksOf(state);
    const AbsoluteDay today = ReaderToday(state).day;
    const int32_t year = HebrewFromAbsolute(today).year;
    const AbsoluteDay oldest = OldestUnreadDay(book.Year(year), year, today);
    if (oldest == 0) {
        ShowMessage({u"Every day of this year up to today is marked read.", u"Kelvo",
                     MessageIcon::Information, MessageButtons::Ok});
        return;
    }
    if (oldest != state.day.currentDay) GoToDay(window, oldest);
}

void ShowYearView(ReaderWindow* window) {
    ReaderState& state = window->State();
    MarkBook& book = MarksOf(state);
    const AbsoluteDay today = ReaderToday(state).day;
    // A current day of 0 or less means no day is shown, and today's year is opened instead.
    const int32_t year =
        HebrewFromAbsolute(state.day.currentDay > 0 ? state.day.currentDay : today).year;
    const AbsoluteDay day = OpenYearView(window, year, today, book.Lookup());
    if (day != 0 && day != state.day.currentDay) GoToDay(window, day);
}

void ToggleAutoMarkRead(ReaderWindow* window) {
    ReaderState& state = window->State();
    state.autoMarkRead = state.autoMarkRead ? 0 : 1;
    WriteIntSetting(kAutoMarkReadSetting, state.autoMarkRead);
    UpdateStudyChecks(window);
    // Turning the option on while the lesson's end is already on screen starts the wait at once,
    // and turning it off stops a running one.
    WatchLessonEnd(window);
}

void UpdateStudyChecks(ReaderWindow* window) {
    ReaderState& state = window->State();
    const bool read = MarksOf(state).IsRead(state.day.currentDay);
    // Either action may be null, as when the window has no toolbar.
    for (QAction* action :
         {window->MenuAction(kCmdMarkRead), ToolbarAction(window, kCmdMarkRead)}) {
        if (!action) continue;
        action->setCheckable(true);
        action->setChecked(read);
    }
    if (QAction* option = window->MenuAction(kCmdAutoMarkRead)) {
        option->setCheckable(true);
        option->setChecked(state.autoMarkRead != 0);
    }
}

namespace {

// The days of today's Hebrew year before today that are not read; 0 while
// none of the year is read.
int32_t DaysBehind(const ReaderState& state, MarkBook& book) {
    const AbsoluteDay today = ReaderToday(state).day;
    const int32_t year = HebrewFromAbsolute(today).year;
    const YearMarks* marks = book.Year(year);
    // Without this, someone who never marks a day would see the whole year so far counted as
    // behind. Once days 1 and 2 are read, the fifth day of the year gives 2, for days 3 and 4.
    if (!marks || !marks->read.any()) return 0;
    return UnreadBeforeToday(marks, year, today);
}

}  // namespace

// A read day with one unread day before today gives a tick followed by "  (1 day behind)". With no
// current day it returns before MarksOf, so no book is created.
std::u16string CaptionStudySuffix(ReaderState& state) {
    if (state.day.currentDay <= 0) return {};
    MarkBook& book = MarksOf(state);
    std::u16string suffix;
    if (book.IsRead(state.day.currentDay)) suffix += u" \u2713";
    if (const int32_t behind = DaysBehind(state, book); behind > 0) {
        suffix += u"  (" + Utf16FromUtf8(std::to_string(behind)) +
                  (behind == 1 ? u" day behind)" : u" days behind)");
    }
    return suffix;
}

std::u16string CaptionStudyWords(const ReaderState& state) {
    if (!state.marks || state.day.currentDay <= 0) return {};
    MarkBook& book = *state.marks;
    std::u16string words;
    if (book.IsRead(state.day.currentDay)) words += u", read";
    if (const int32_t behind = DaysBehind(state, book); behind > 0) {
        // The separator depends on what came before: ", 3 days behind" alone, but "; 3 days
        // behind" after ", read".
        words += (words.empty() ? u", " : u"; ") + Utf16FromUtf8(std::to_string(behind)) +
                 (behind == 1 ? u" day behind" : u" days behind");
    }
    return words;
}

CalendarStudy StudyOf(ReaderState& state) {
    CalendarStudy study;
    study.today = ReaderToday(state).day;
    // The lambda keeps this bare pointer, so the returned study must not be used after the state's
    // MarkBook is gone.
    MarkBook* book = &MarksOf(state);
    study.isRead = [book](AbsoluteDay day) { return book->IsRead(day); };
    study.lessonTitle = &TitleOfDay;
    return study;
}

// With no book there is nothing to write, which counts as success.
bool SaveMarksNow(ReaderState& state) {
    return !state.marks || SaveMarkBook(*state.marks);
}

void WatchLessonEnd(ReaderWindow* window) {
    ReaderState& state = window->State();
    const TextView* view = state.mainView.get();
    const bool atEnd = view && view->firstLine >= view->maxFirstLine;
    // MarksOf comes last, so the marks are not touched while the option is off or the end is out
    // of view. A lesson whose maxFirstLine is 0 is at its end from the start.
    if (state.autoMarkRead && atEnd && state.day.currentDay > 0 &&
        !MarksOf(state).IsRead(state.day.currentDay)) {
        // Only starting a wait creates the timers. The other branch just looks for them, as there
        // is nothing to stop if they were never made.
        TimersOf(window)->WaitAtEnd(state.day.currentDay);
    } else if (auto* timers = window->findChild<StudyTimers*>(QStringLiteral("kelvo-study-timers"),
                                                              Qt::FindDirectChildrenOnly)) {
        timers->StopWaiting();
    }
}

int SetMarksSaveDelayMs(int ms) {
    return std::exchange(g_saveDelayMs, ms);
}

int SetAutoMarkDelayMs(int ms) {
    return std::exchange(g_autoMarkDelayMs, ms);
}

}  // namespace kelvo

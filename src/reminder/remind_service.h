// The background reminder (`kelvo --remind`): no window, one timer, and the
// desktop's notification service.
//
// Each look reads the store afresh (the option, its time, the day start, the
// marks, the day last done), plans with PlanReminder and arms the single timer
// for the next due moment, or for the next look when that comes sooner. The
// timer runs on the monotonic clock, which stands still while the machine
// sleeps, so a look comes at least once a minute: after a resume or a change of
// time zone the plan is made again from the wall clock within that minute, and
// an option turned off in the reader ends the process then. The store's folder
// is watched as well, so that a change there (the option turned off, the lesson
// marked read) is looked at at once. Nothing else wakes it.
//
// A notification shown stays the day's until it has been up for a minute or
// was closed, or its action "Read" was chosen (which opens the reader on the
// day); the day is then written as done and nothing more is shown on it. Its
// action still works later, until the lesson in force changes: the
// notification is then closed, so that "Read" always means today's lesson.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "calendar/hebrew_calendar.h"
#include "calendar/utc_offsets.h"
#include "content/block_source.h"

namespace kelvo {

class DesktopNotifications;

struct RemindTimings {
    int lookMs = 60 * 1000;     // the longest wait between two looks
    int64_t shownSeconds = 60;  // how long a notification counts as shown
};

// Opens the reader on a day (its lesson made current and the window brought
// forward); the default starts `kelvo --today`, which hands over to a running
// reader.
using ReaderOpener = std::function<void(AbsoluteDay day)>;
ReaderOpener DefaultReaderOpener();

class RemindService final : public QObject {
    Q_OBJECT
  public:
    RemindService(DesktopNotifications& notifications, const BlockSource& book, ReaderOpener opener,
                  RemindTimings timings = {});
    ~RemindService() override;

    // Reads the store, shows a due reminder, re-arms the timer. Runs from the
    // timer and once at the start.
    void Look();

    const QTimer& Timer() const { return timer_; }
    // The notifications shown so far in this run.
    int Shown() const { return shown_; }

  signals:
    // The option was found turned off: the process should end.
    void TurnedOff();

  private:
    void Done();
    void OnAction(uint32_t id, const QString& key);
    void OnClosed(uint32_t id);

    DesktopNotifications& notifications_;
    const BlockSource& book_;
    ReaderOpener opener_;
    RemindTimings timings_;
    QTimer timer_;
    // The last notification shown, while its lesson is in force (its action
    // still opens the day after the minute): its id, days and when it came, and
    // whether its minute is still running.
    std::optional<uint32_t> shownId_;
    bool counting_ = false;
    AbsoluteDay shownCivilDay_ = 0;
    AbsoluteDay shownLessonDay_ = 0;
    UnixSeconds shownAt_ = 0;
    AbsoluteDay doneDay_ = 0;  // the civil day done in this run
    int shown_ = 0;
    bool toldNoService_ = false;
    bool toldSkyMissing_ = false;
};

// The whole background mode: one such process per session (a name on the
// session bus), the service's loop until the option is turned off. Returns the
// exit status: 0 when turned off or another one runs, 1 without a session bus.
int RunRemindMode(int& argc, char** argv);

}  // namespace kelvo

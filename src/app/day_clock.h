// The day follows the clock: while the reader shows today's lesson (the
// chosen-day bit clear), a change of today's day (the local date, or the day
// after the evening's turn when the day begins at sunset or nightfall) takes it
// to the new day's lesson, as the Today command would.
//
// A single-shot timer waits for the next change (midnight or the turn); it runs on the
// monotonic clock, which stands still while the machine sleeps, so every firing
// reads the date again and arms itself anew from the clock. A wake (the
// application becoming active again) and a coarse re-check once a minute read
// it too; Qt reports no change of time zone on this platform, so the re-check
// is what sees a resume or a new zone within a minute, without busy waiting. While a modal
// dialog is open the move waits until the dialog closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "calendar/hebrew_calendar.h"

class QWidget;

namespace kelvo {

class ReaderWindow;

// How often the date is read at the latest, whatever the midnight timer does.
inline constexpr int kDayRecheckMs = 60 * 1000;

// Makes clocks made from now on re-check every ms milliseconds instead and
// returns the previous interval. Tests shorten it to see the re-check work.
int SetDayRecheckMs(int ms);

class DayClock : public QObject {
    Q_OBJECT
  public:
    // Starts watching the date for window, whose child it becomes.
    explicit DayClock(ReaderWindow* window);
    ~DayClock() override;

    // Reads the clock, re-arms the midnight timer and moves to the new day when
    // the date changed since the last reading and today's lesson is shown.
    void Check();

    const QTimer& MidnightTimer() const { return midnight_; }
    const QTimer& RecheckTimer() const { return recheck_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Arm(int32_t msToMidnight);
    void WaitFor(QWidget* dialog);

    ReaderWindow* window_;
    QTimer midnight_;
    QTimer recheck_;
    AbsoluteDay seen_ = 0;       // today's day in force at the last reading acted on
    bool seenEvening_ = false;   // and whether its evening had begun
    QPointer<QWidget> awaited_;  // the modal dialog a move waits for
};

}  // namespace kelvo

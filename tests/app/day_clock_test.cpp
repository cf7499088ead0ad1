// The day follows the clock: a replaceable clock is moved across midnight,
// across a resume (the clock jumps while the timers stand still, seen by a late
// timer or by the wake), and across a change of time zone (seen by the re-check),
// each with today's lesson shown and with a chosen day; and a move waits for an
// open dialog.
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include "app/day_clock.h"
#include "app/reader_state.h"
#include "calendar/local_date_source.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int64_t kHourMs = 60LL * 60 * 1000;

// Local time is startDay at startMs into the day, plus the real time since it
// was set, plus any jump (a resume) or change of zone made since.
struct FakeClock {
    AbsoluteDay startDay = 0;
    int64_t startMs = 0;
    int64_t movedMs = 0;
    QElapsedTimer since;
};
FakeClock fake;

LocalClockTime FakeReading() {
    const int64_t total = fake.startMs + fake.movedMs + fake.since.elapsed();
    const int64_t days = total >= 0 ? total / kDayMs : -((-total + kDayMs - 1) / kDayMs);
    const int64_t into = total - days * kDayMs;  // [0, kDayMs)
    return {GregorianFromAbsolute(fake.startDay + static_cast<AbsoluteDay>(days)),
            static_cast<int32_t>(kDayMs - into)};
}

class DayClockTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SetLocalDateSource(nullptr);
        previousClock_ = SetLocalClockSource(&FakeReading);
    }
    void TearDown() override {
        SetLocalClockSource(previousClock_);
        SetDayRecheckMs(kDayRecheckMs);
        ReaderTest::TearDown();
    }

    static void SetTime(AbsoluteDay day, int64_t ms) {
        fake.startDay = day;
        fake.startMs = ms;
        fake.movedMs = 0;
        fake.since.start();
    }
    static void Move(int64_t ms) { fake.movedMs += ms; }

    DayClock* Clock() { return window_ ? window_->findChild<DayClock*>() : nullptr; }

    // Waits until the clock has read the time again (its midnight timer was armed
    // anew), as a reading that changed nothing leaves no other trace.
    bool WaitForReading(int armedBefore) {
        return QTest::qWaitFor(
            [&] { return Clock() && Clock()->MidnightTimer().interval() != armedBefore; }, 5000);
    }

    LocalClockSource previousClock_ = nullptr;
};

const AbsoluteDay kDay = AbsoluteFromGregorian(3, 10, 2025);

enum class Shown { Today, ChosenDay };

struct Crossing {
    const char* name;
    int64_t startMs;              // into the day when the reader starts
    int recheckMs;                // the re-check interval for this row
    void (*move)(DayClockTest*);  // what happens to the clock after the start
    AbsoluteDay newToday;         // the local date afterwards
};

void NothingMoves(DayClockTest*) {}
void ResumeTwoDaysLater(DayClockTest*) {
    fake.movedMs += 2 * kDayMs + kHourMs;
}
void ResumeAndWake(DayClockTest*) {
    fake.movedMs += kDayMs + kHourMs;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}
void ZoneOneHourEast(DayClockTest*) {
    fake.movedMs += kHourMs;
}

const Crossing kCrossings[] = {
    // The midnight timer fires at midnight.
    {"midnight", kDayMs - 2000, kDayRecheckMs, NothingMoves, kDay + 1},
    // Suspended just before midnight, resumed two days and an hour later: the
    // timer fires late, on the third day.
    {"resume, late timer", kDayMs - 2000, kDayRecheckMs, ResumeTwoDaysLater, kDay + 3},
    // Suspended in the morning, resumed the next morning: the wake reads the clock.
    {"resume, wake", 10 * kHourMs, kDayRecheckMs, ResumeAndWake, kDay + 1},
    // At 23:30 the zone moves an hour east: the re-check sees the new date.
    {"zone change", 23 * kHourMs + 30 * 60 * 1000, 50, ZoneOneHourEast, kDay + 1},
};

TEST_F(DayClockTest, DateChangesMoveTodaysLessonAndKeepAChosenDay) {
    for (const Crossing& row : kCrossings) {
        for (Shown shown : {Shown::Today, Shown::ChosenDay}) {
            SCOPED_TRACE(std::string(row.name) + (shown == Shown::Today ? ", today" : ", chosen"));
            QFile::remove(dir_.filePath("kelvo-settings.reg"));  // no day chosen before
            SetDayRecheckMs(row.recheckMs);
            SetTime(kDay, row.startMs);
            ReaderWindow* window = Start();
            ASSERT_TRUE(window && Reader().mainView && Clock());
            ASSERT_EQ(Reader().day.currentDay, kDay);
            EXPECT_TRUE(Clock()->MidnightTimer().isActive());
            EXPECT_LE(Clock()->MidnightTimer().interval(), kDayMs - row.startMs + 1000);
            EXPECT_TRUE(Clock()->RecheckTimer().isActive());
            EXPECT_LE(Clock()->RecheckTimer().interval(), kDayRecheckMs);
            if (shown == Shown::ChosenDay) Press(Qt::Key_Left);
            const AbsoluteDay before = Reader().day.currentDay;
            Press(Qt::Key_Down);
            ASSERT_GT(Reader().mainView->firstLine, 0);
            const int armed = Clock()->MidnightTimer().interval();
            row.move(this);
            ASSERT_TRUE(WaitForReading(armed));
            QApplication::processEvents();
            if (shown == Shown::Today) {
                EXPECT_EQ(Reader().day.currentDay, row.newToday);
                EXPECT_EQ(Reader().day.lesson, LessonOfDay(row.newToday));
                EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
                EXPECT_EQ(Reader().mainView->firstLine, 0);  // as the Today command shows it
            } else {
                EXPECT_EQ(Reader().day.currentDay, before);
                EXPECT_NE(Reader().flags & kFlagChosenDay, 0u);
                EXPECT_GT(Reader().mainView->firstLine, 0);
            }
            // Armed again for the next midnight from the new reading.
            EXPECT_TRUE(Clock()->MidnightTimer().isActive());
            EXPECT_NEAR(Clock()->MidnightTimer().interval(), FakeReading().msToMidnight, 1500);
            EXPECT_TRUE(responder_.Requests().empty());
            Exit();
        }
    }
}

TEST_F(DayClockTest, AnOpenDialogDelaysTheMoveUntilItCloses) {
    SetDayRecheckMs(50);
    SetTime(kDay, 10 * kHourMs);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Clock());
    QDialog dialog(window);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    int armed = Clock()->MidnightTimer().interval();
    Move(kDayMs);
    ASSERT_TRUE(WaitForReading(armed));
    armed = Clock()->MidnightTimer().interval();
    Move(1000);  // one more reading while the dialog is still open
    ASSERT_TRUE(WaitForReading(armed));
    EXPECT_EQ(Reader().day.currentDay, kDay);
    dialog.close();
    EXPECT_TRUE(QTest::qWaitFor([] { return Reader().day.currentDay == kDay + 1; }, 5000));
    EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
}

// The day stays when the date does: the midnight timer firing early (the two
// clocks differ a little) only arms it again.
TEST_F(DayClockTest, AReadingOnTheSameDateChangesNothing) {
    SetTime(kDay, kDayMs - 300);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView && Clock());
    Press(Qt::Key_Down);
    const uint16_t first = Reader().mainView->firstLine;
    Move(-kHourMs);
    Clock()->Check();
    EXPECT_EQ(Reader().day.currentDay, kDay);
    EXPECT_EQ(Reader().mainView->firstLine, first);
    EXPECT_NEAR(Clock()->MidnightTimer().interval(), kHourMs, 2000);
}

}  // namespace
}  // namespace kelvo

// The calendar from the reader's window: Ctrl+D, both menus and a press on the
// date bar open it on the current day; a picked day becomes the day shown, and
// Escape or picking the current day changes nothing.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/commands.h"
#include "app/main_display.h"
#include "app/reader_state.h"
#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_dialog.h"
#include "calendar_dialog/calendar_drawing.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

using CalendarCommandTest = ReaderTest;

// Runs act on the calendar dialog once it is open and shown, and counts it; a
// hand that goes out of scope stops waiting.
class CalendarHand {
  public:
    ~CalendarHand() { *armed_ = false; }
    void Arm(std::function<void(CalendarDialog&)> act) {
        *armed_ = true;
        QTimer::singleShot(0, [this, armed = armed_, act] {
            if (!*armed) return;
            auto* dialog = dynamic_cast<CalendarDialog*>(QApplication::activeModalWidget());
            if (!dialog) return Arm(act);
            *armed = false;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, kWindowLimitMs));
            ++opened;
            start = dialog->State().shownAbsoluteDay;
            act(*dialog);
        });
    }
    int opened = 0;
    AbsoluteDay start = 0;

  private:
    std::shared_ptr<bool> armed_ = std::make_shared<bool>(false);
};

void ClickDay(CalendarDialog& dialog, int32_t day) {
    const Rect cell = DayCellInside(dialog.State(), day);
    QTest::mouseClick(&dialog, Qt::LeftButton, {},
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
}

TEST_F(CalendarCommandTest, PickedDayBecomesTheDayShown) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    ASSERT_EQ(Reader().flags & kFlagChosenDay, 0u);
    // Today is 10 Adar 5785; the next month's 3rd is 3 Nisan (Control and an
    // arrow step the month in the study calendar).
    CalendarHand hand;
    hand.Arm([](CalendarDialog& dialog) {
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
        ClickDay(dialog, 3);
    });
    Press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(hand.opened, 1);
    EXPECT_EQ(hand.start, Today());
    const AbsoluteDay picked = AbsoluteFromHebrew(1, 3, 5785);
    EXPECT_EQ(Reader().day.currentDay, picked);
    EXPECT_EQ(Reader().day.hebrewDate, (DateTriple{1, 3, 5785}));
    EXPECT_EQ(Reader().day.lesson, LessonOfDay(picked));
    EXPECT_NE(Reader().flags & kFlagChosenDay, 0u);
    EXPECT_TRUE(ScreenShowsClient());
}

TEST_F(CalendarCommandTest, EscapeOrTheCurrentDayChangesNothing) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(Reader().mainView->firstLine, 2);
    const std::function<void(CalendarDialog&)> endings[] = {
        [](CalendarDialog& d) {
            QTest::keyClick(d.windowHandle(), Qt::Key_PageDown);
            QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
        },
        [](CalendarDialog& d) { ClickDay(d, d.State().shownDay); },
    };
    for (const auto& end : endings) {
        CalendarHand hand;
        hand.Arm(end);
        Command(kCmdCalendar);
        EXPECT_EQ(hand.opened, 1);
        EXPECT_EQ(Reader().day.currentDay, Today());
        EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
        // Going to a day would have shown its lesson from the top.
        EXPECT_EQ(Reader().mainView->firstLine, 2);
    }
}

TEST_F(CalendarCommandTest, OpenedFromBothMenusAndTheDateBar) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const int32_t width = window->Client()->width();
    struct Opening {
        const char* name;
        std::function<void()> open;
    };
    const Opening openings[] = {
        {"FileMenu", [&] { window->MenuAction(kCmdCalendar)->trigger(); }},
        {"GoMenu",
         [&] {
             QAction* go = nullptr;
             for (QAction* a : window->findChildren<QAction*>())
                 if (a->text() == "&Calendar" && a->shortcut() == QKeySequence("Ctrl+D") &&
                     a != window->MenuAction(kCmdCalendar))
                     go = a;
             ASSERT_NE(go, nullptr);
             go->trigger();
         }},
        {"DateBarTopLeft", [&] { Click(QPoint(0, Reader().dateBar.top)); }},
        {"DateBarBottomRight",
         [&] { Click(QPoint(width - 1, Reader().dateBar.top + Reader().dateBar.height - 1)); }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        CalendarHand hand;
        hand.Arm([](CalendarDialog& dialog) { ClickDay(dialog, 1); });
        o.open();
        EXPECT_EQ(hand.opened, 1);
        EXPECT_EQ(Reader().day.hebrewDate, (DateTriple{12, 1, 5785}));
        GoToDay(window, 0);
    }
    // A press on the lesson pages it instead.
    const uint16_t first = Reader().mainView->firstLine;
    CalendarHand hand;
    hand.Arm([](CalendarDialog& dialog) { dialog.reject(); });
    Click(QPoint(width / 2, Reader().mainView->y + Reader().mainView->height - 5));
    EXPECT_NE(Reader().mainView->firstLine, first);
    EXPECT_EQ(hand.opened, 0);
}

// The window steps to days before the calendar's first year; the calendar
// opened on such a day moves back into its years at the first key.
TEST_F(CalendarCommandTest, OpenedBeforeItsFirstYearTheCalendarMovesBackIntoIt) {
    SetToday(AbsoluteFromHebrew(7, 1, kFirstCalendarYear));
    ASSERT_TRUE(Start());
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    const DateTriple shown = HebrewFromAbsolute(Reader().day.currentDay);
    ASSERT_EQ(shown.year, kFirstCalendarYear - 1);
    CalendarHand hand;
    DateTriple after;
    hand.Arm([&](CalendarDialog& dialog) {
        // Control and the arrows step the month in the study calendar.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Left, Qt::ControlModifier);
        const CalendarState& s = dialog.State();
        after = {s.shownMonth, s.shownDay, s.shownYear};
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(dialog.State().shownMonth, after.month - 1);
        dialog.reject();
    });
    Command(kCmdCalendar);
    EXPECT_EQ(hand.opened, 1);
    // Elul 3761 before; Av of the first year after Left.
    EXPECT_EQ(after, (DateTriple{shown.month - 1, shown.day, kFirstCalendarYear}));
}

}  // namespace
}  // namespace kelvo

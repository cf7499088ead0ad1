// The calendar's navigation on the recording canvas: one table of month and
// year steps by keys, arrow boxes and month buttons (the Adars of leap and
// common years, the day carried into shorter months, the first and last year),
// then the clicks that pick a day or miss, opening on today, and dismissing.
#include <string>
#include <vector>

#include "calendar/local_date_source.h"
#include "calendar_fixture.h"

namespace kelvo {
namespace {

using CalendarNavigationTest = CalendarTest;

// Drives a CalendarState straight through its key, click and hit functions, with no window, and
// compares the state and the recorded drawing with expected values. Open resets the state, draws
// it once and clears the records, so whatever the canvas holds afterwards was drawn by the input
// under test. The table of cases is replayed by one loop through CalendarKey, CalendarClick and
// HitMonthButton; the later tests cover what does not fit a list of steps. The shown date and the
// selected date are checked separately, because steps change only the first while picking a day
// changes both.
enum class Action { Key, PrevArrow, NextArrow, MonthButton };

struct Step {
    Action action;
    int value = 0;  // the key code or the month
};

Step Key(int code) {
    return {Action::Key, code};
}
// The arrow steps leave value at 0; the replay loop does not read it for them.
constexpr Step kPrevArrow{Action::PrevArrow};
constexpr Step kNextArrow{Action::NextArrow};
Step Month(int month) {
    return {Action::MonthButton, month};
}

// Key is not constexpr, so these may be initialised at run time. Within one source file that
// happens in order of definition, so they have to stay above kNavigation, which copies them.
const Step kPageUp = Key(kVkPrior);
const Step kPageDown = Key(kVkNext);
const Step kEnd = Key(kVkEnd);
const Step kHome = Key(kVkHome);
const Step kLeft = Key(kVkLeft);
const Step kUp = Key(kVkUp);
const Step kRight = Key(kVkRight);
const Step kDown = Key(kVkDown);

// Dates are month, day, year, with Nissan as month 1, Tishrei as 7 and Adar II as 13. The start
// serves twice: as the date opened on and as the selection expected at the end.
struct NavigationCase {
    const char* name;
    DateTriple start;
    std::vector<Step> steps;
    DateTriple shown;
};

// 5784 is a leap year; 5783 and 5785 are common years.
const NavigationCase kNavigation[] = {
    {"LeftOnTishreiShowsElulOfTheYearBefore", {7, 10, 5785}, {kLeft}, {6, 10, 5784}},
    {"UpOnTishreiShowsElulOfTheYearBefore", {7, 10, 5785}, {kUp}, {6, 10, 5784}},
    {"RightOnElulShowsTishreiOfTheNextYear", {6, 10, 5784}, {kRight}, {7, 10, 5785}},
    {"DownOnElulShowsTishreiOfTheNextYear", {6, 10, 5784}, {kDown}, {7, 10, 5785}},
    {"RightOnAdarOfACommonYearShowsNissan", {12, 10, 5785}, {kRight}, {1, 10, 5785}},
    {"RightOnAdarIShowsAdarII", {12, 10, 5784}, {kRight}, {13, 10, 5784}},
    {"RightOnAdarIIShowsNissanOfTheSameYear", {13, 10, 5784}, {kRight}, {1, 10, 5784}},
    {"LeftOnNissanOfALeapYearShowsAdarII", {1, 10, 5784}, {kLeft}, {13, 10, 5784}},
    {"LeftOnNissanOfACommonYearShowsAdar", {1, 10, 5785}, {kLeft}, {12, 10, 5785}},
    {"MonthStepsThroughAWholeLeapYear",
     {7, 10, 5784},
     {kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight,
      kRight, kRight},
     {7, 10, 5785}},
    {"HomeShowsNissanOfTheSameYear", {8, 10, 5785}, {kHome}, {1, 10, 5785}},
    {"EndShowsAdarIIInALeapYear", {8, 10, 5784}, {kEnd}, {13, 10, 5784}},
    {"EndShowsAdarInACommonYear", {8, 10, 5785}, {kEnd}, {12, 10, 5785}},
    {"PageDownOnAdarIIShowsAdarOfTheNextYear", {13, 10, 5784}, {kPageDown}, {12, 10, 5785}},
    {"NextArrowOnAdarIIShowsAdarOfTheNextYear", {13, 10, 5784}, {kNextArrow}, {12, 10, 5785}},
    {"PageUpOnAdarIIShowsAdarOfTheYearBefore", {13, 10, 5784}, {kPageUp}, {12, 10, 5783}},
    {"PrevArrowKeepsTheMonthAndDay", {7, 10, 5785}, {kPrevArrow}, {7, 10, 5784}},
    {"DayThirtyBecomesTwentyNineAndStaysSo", {11, 30, 5785}, {kRight, kRight}, {1, 29, 5785}},
    {"DayThirtyIntoACommonYearsAdar", {12, 30, 5784}, {kPageDown}, {12, 29, 5785}},
    {"DayThirtyByTheNextArrow", {12, 30, 5784}, {kNextArrow}, {12, 29, 5785}},
    {"MonthButtonCarriesTheDay", {1, 30, 5785}, {Month(2)}, {2, 29, 5785}},
    {"MonthButtonOfAdarII", {1, 10, 5784}, {Month(13)}, {13, 10, 5784}},
    {"MonthButtonOfTheShownMonthDoesNothing", {1, 10, 5784}, {Month(1)}, {1, 10, 5784}},
    {"PageUpReachesTheFirstYear",
     {7, 1, kFirstCalendarYear + 1},
     {kPageUp},
     {7, 1, kFirstCalendarYear}},
    {"PageUpInTheFirstYearDoesNothing",
     {1, 10, kFirstCalendarYear},
     {kPageUp},
     {1, 10, kFirstCalendarYear}},
    {"LeftOnTishreiOfTheFirstYearDoesNothing",
     {7, 1, kFirstCalendarYear},
     {kLeft},
     {7, 1, kFirstCalendarYear}},
    {"PrevArrowInTheFirstYearDoesNothing",
     {7, 1, kFirstCalendarYear},
     {kPrevArrow},
     {7, 1, kFirstCalendarYear}},
    {"RightReachesTheLastYear",
     {6, 10, kLastCalendarYear - 1},
     {kRight},
     {7, 10, kLastCalendarYear}},
    {"PageDownInTheLastYearDoesNothing",
     {6, 10, kLastCalendarYear},
     {kPageDown},
     {6, 10, kLastCalendarYear}},
    {"RightOnElulOfTheLastYearDoesNothing",
     {6, 29, kLastCalendarYear},
     {kRight},
     {6, 29, kLastCalendarYear}},
    {"NextArrowInTheLastYearDoesNothing",
     {6, 29, kLastCalendarYear},
     {kNextArrow},
     {6, 29, kLastCalendarYear}},
    // Opened outside the calendar's years (AbsoluteDay 1 is 18 Teves 3761),
    // every step lands in the nearest of them: the step's month in that year.
    {"LeftFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {kLeft},
     {9, 18, kFirstCalendarYear}},
    {"UpFromBeforeTheFirstYear",
     {6, 29, kFirstCalendarYear - 1},
     {kUp},
     {5, 29, kFirstCalendarYear}},
    {"HomeFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {kHome},
     {1, 18, kFirstCalendarYear}},
    {"EndFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {kEnd},
     {12, 18, kFirstCalendarYear}},
    {"MonthButtonFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {Month(9)},
     {9, 18, kFirstCalendarYear}},
    {"ShownMonthsButtonFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {Month(10)},
     {10, 18, kFirstCalendarYear}},
    {"PageUpFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {kPageUp},
     {10, 18, kFirstCalendarYear}},
    {"PrevArrowFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {kPrevArrow},
     {10, 18, kFirstCalendarYear}},
    {"PageDownFromBeforeTheFirstYear",
     {10, 18, kFirstCalendarYear - 1},
     {kPageDown},
     {10, 18, kFirstCalendarYear}},
    {"AndOnFromThere",
     {10, 18, kFirstCalendarYear - 1},
     {kLeft, kLeft, kPageDown},
     {8, 18, kFirstCalendarYear + 1}},
    {"RightFromBeyondTheLastYear",
     {7, 1, kLastCalendarYear + 1},
     {kRight},
     {8, 1, kLastCalendarYear}},
    {"PageDownFromBeyondTheLastYear",
     {7, 1, kLastCalendarYear + 1},
     {kPageDown},
     {7, 1, kLastCalendarYear}},
    {"NextArrowFromBeyondTheLastYear",
     {7, 1, kLastCalendarYear + 1},
     {kNextArrow},
     {7, 1, kLastCalendarYear}},
    {"MonthButtonFromBeyondTheLastYear",
     {7, 1, kLastCalendarYear + 1},
     {Month(1)},
     {1, 1, kLastCalendarYear}},
    {"LeftFromBeyondTheLastYear",
     {7, 1, kLastCalendarYear + 1},
     {kLeft},
     {6, 1, kLastCalendarYear}},
    {"HomeFromAMillionYearsOn", {7, 1, 1003749}, {kHome}, {1, 1, kLastCalendarYear}},
    {"PageUpFromAMillionYearsOn", {3, 30, 1003749}, {kPageUp}, {3, 30, kLastCalendarYear}},
};

// Each case opens afresh, so cases do not depend on their order. The checks come after the last
// step, not between steps.
TEST_F(CalendarNavigationTest, StepsThroughMonthsAndYears) {
    for (const NavigationCase& c : kNavigation) {
        SCOPED_TRACE(c.name);
        Open(c.start);
        // The start goes in as an absolute day and comes back as a date, so a triple that is no
        // real date, such as day 30 of a 29-day month, fails here. Being an ASSERT, it ends the
        // whole test and the remaining cases do not run.
        ASSERT_EQ(Shown(), c.start);
        // Steps build on one another in the same state. In AndOnFromThere, the first left goes
        // from month 10 of the year before the first to month 9 of the first year, the second left
        // to month 8, and page down to month 8 a year later.
        for (const Step& step : c.steps) {
            switch (step.action) {
                case Action::Key:
                    CalendarKey(state, step.value);
                    break;
                case Action::PrevArrow:
                    // The point is one pixel inside the arrow's box. CalendarClick returns the day
                    // picked, so an arrow gives 0 whether or not the year could change.
                    EXPECT_EQ(CalendarClick(state, state.prevArrowLeft + 1, state.yearTop + 1), 0);
                    break;
                case Action::NextArrow:
                    EXPECT_EQ(CalendarClick(state, state.nextArrowLeft + 1, state.yearTop + 1), 0);
                    break;
                case Action::MonthButton: {
                    // Worked out anew for each step, from the buttons as the earlier steps left
                    // them.
                    const Point at = ButtonCentre(step.value);
                    // The month hit is returned even when it is already the shown one, as in the
                    // case that presses Month(1) on Nissan and expects no change.
                    EXPECT_EQ(HitMonthButton(state, at.x, at.y), step.value);
                    break;
                }
            }
        }
        // A shortened day is not restored: 30 Shevat 5785 becomes 29 Adar, then 29 Nissan,
        // although Nissan has 30 days.
        EXPECT_EQ(Shown(), c.shown);
        // The derived fields agree with the shown date, which is drawn at once
        // (and nothing is drawn when nothing moved).
        const DateTriple& s = c.shown;
        EXPECT_EQ(state.shownAbsoluteDay, AbsoluteFromHebrew(s.month, s.day, s.year));
        EXPECT_EQ(state.leapFlag, HebrewLeapYear(s.year) ? 1 : 0);
        EXPECT_EQ(state.monthLength, LastDayOfHebrewMonth(s.month, s.year));
        // Weekdays count from Sunday as 0, so a month that begins on a Thursday gives 4.
        EXPECT_EQ(state.firstWeekday, WeekdayOf(AbsoluteFromHebrew(s.month, 1, s.year)));
        EXPECT_STREQ(state.monthButtons[12].name, state.leapFlag ? "Adar I" : "Adar");
        // EXPECT_STREQ accepts a null pointer only against another null pointer, so in a common
        // year button 13 must have no name at all; an empty string would fail.
        EXPECT_STREQ(state.monthButtons[13].name, state.leapFlag ? "II" : nullptr);
        EXPECT_EQ(state.redrawFlags, 0);
        // Compares only the two ends, so a case that moved away and came back to its start would
        // fail here: it would have drawn, yet shown equals start. Such a round trip needs a test
        // of its own.
        EXPECT_EQ(canvas.records.empty(), c.shown == c.start);
        // Navigation never moves the selection.
        EXPECT_EQ(Selected(), c.start);
    }
}

TEST_F(CalendarNavigationTest, OtherKeysAreIgnored) {
    Open(DateTriple{8, 10, 5785});
    for (int key : {0x00, 0x0D, 0x1B, 0x20, 0x29, 0x2E, 0x70}) CalendarKey(state, key);
    EXPECT_EQ(Shown(), (DateTriple{8, 10, 5785}));
    // The keys are sent one after another to the same state, so the date alone could hide two
    // steps that cancel out; the empty records rule that out.
    EXPECT_TRUE(canvas.records.empty());
}

// A key while the opening's drawing is still pending draws it.
TEST_F(CalendarNavigationTest, RefusedStepDrawsWhatIsPending) {
    Open(DateTriple{1, 10, kFirstCalendarYear});
    // Open has already drawn everything, so the year row is marked as pending by hand. Page up is
    // refused in the first year, which leaves this flag as the only reason to draw.
    state.redrawFlags = kRedrawYearRow;
    CalendarKey(state, kVkPrior);
    EXPECT_EQ(Shown(), (DateTriple{1, 10, kFirstCalendarYear}));
    EXPECT_FALSE(canvas.records.empty());
    EXPECT_EQ(state.redrawFlags, 0);
}

// Tishrei 5785 began on a Thursday and has 30 days: grid cells 4 .. 33 of 35.
TEST_F(CalendarNavigationTest, ClicksThatPickADayOrMiss) {
    constexpr DateTriple kStart{7, 12, 5785};
    // The day is also the value CalendarClick is expected to return.
    struct Click {
        const char* name;
        int32_t x, y;
        int32_t day;  // 0 for a miss
    };
    // Opened once before the table is built, because ButtonCentre reads the button positions from
    // the state.
    Open(kStart);
    // The coordinates below are worked out by hand from this layout, so the test stops here if it
    // differs.
    ASSERT_EQ(state.firstWeekday, 4);
    ASSERT_EQ(state.weekRows, 5);
    // The grid starts at x 20 and y 107, with cells 40 wide and 30 high, and its first row holds
    // the weekday names. Day 30 is cell 4 + 29 = 33, which is row 4, column 5: its point is x 20 +
    // 200 + 15 = 235, y 137 + 120 + 15 = 272.
    const int32_t firstRow = 107 + 30;
    const Click clicks[] = {
        {"EmptyCellBeforeDayOne", 20 + 15, firstRow + 15, 0},
        {"WeekdayHeaderRow", 20 + 4 * 40 + 15, 107 + 15, 0},
        {"EmptyCellAfterTheLastDay", 20 + 6 * 40 + 15, firstRow + 4 * 30 + 15, 0},
        {"GridRightBorder", 20 + 7 * 40, firstRow + 30 + 15, 0},
        {"LeftOfTheGrid", 19, firstRow + 30 + 15, 0},
        {"BottomLineOfTheLastRow", 20 + 15, firstRow + 5 * 30, 0},
        {"YearLabelBetweenTheArrows", 160, 10, 0},
        {"ShownMonthsOwnButton", ButtonCentre(7).x, ButtonCentre(7).y, 0},
        // Tishrei's cell runs from x 160 to 230 and its button from 161 to 228:
        // the gap and the line it shares with Cheshvan hit Tishrei itself.
        {"GapBesideTheShownMonthsButton", 229, ButtonCentre(7).y, 0},
        {"SharedBoundaryGoesToTheLowerMonth", 230, ButtonCentre(7).y, 0},
        {"DayOne", 20 + 4 * 40 + 15, firstRow + 15, 1},
        {"LastColumnOfTheGrid", 20 + 7 * 40 - 1, firstRow + 30 + 15, 10},
        {"SharedLineGoesToTheCellRightAndBelow", 20 + 5 * 40, firstRow + 30, 9},
        {"DayThirty", 20 + 5 * 40 + 15, firstRow + 4 * 30 + 15, 30},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        // A pick changes both dates and leaves records, so every click needs a fresh calendar.
        Open(kStart);
        EXPECT_EQ(CalendarClick(state, c.x, c.y), c.day);
        if (c.day == 0) {
            EXPECT_EQ(Shown(), kStart);
            EXPECT_EQ(Selected(), kStart);
            EXPECT_TRUE(canvas.records.empty());
            continue;
        }
        EXPECT_EQ(state.shownAbsoluteDay, AbsoluteFromHebrew(7, c.day, 5785));
        EXPECT_EQ(Shown(), (DateTriple{7, c.day, 5785}));
        EXPECT_EQ(Selected(), (DateTriple{7, c.day, 5785}));
        // The old day drawn normal, then the new one inverted.
        const std::vector<DrawRecord> fills = RecordsOf(DrawRecord::Kind::Fill);
        // An ASSERT, since the next lines index both fills. No click in the table picks day 12,
        // the day opened on, so the old and the new cell are always two different ones.
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].color, kWhite);
        EXPECT_EQ(fills[1].color, kBlack);
        const std::vector<std::string> texts = canvas.Texts();
        std::string number = std::to_string(c.day);
        // One-digit days are drawn with a trailing space: picking day 9 gives the texts "12" and
        // "9 ", picking day 30 gives "12" and "30".
        if (number.size() == 1) number += ' ';
        EXPECT_EQ(texts, (std::vector<std::string>{"12", number}));
    }
}

// 18 Teves 3761 is AbsoluteDay 1: the days before it in that month are drawn but
// cannot be picked.
TEST_F(CalendarNavigationTest, DaysBeforeDayOneCannotBePicked) {
    Open(1);
    ASSERT_EQ(Shown(), (DateTriple{10, 18, 3761}));
    // 17 Teves would be AbsoluteDay 0, a value already taken: opening on 0 means today, and a
    // dismissed calendar leaves 0.
    const Point before = DayCentre(17);
    EXPECT_EQ(HitDayCell(state, before.x, before.y), 0);
    EXPECT_EQ(state.shownAbsoluteDay, 1);
    const Point after = DayCentre(19);
    // The neighbour on the other side can be picked, which shows that the refusal depends on the
    // day and not on the month.
    EXPECT_EQ(HitDayCell(state, after.x, after.y), 19);
    EXPECT_EQ(state.shownAbsoluteDay, 2);
}

// A civil date in the order month, day, year: 10 March 2025.
DateTriple FixedToday() {
    return {3, 10, 2025};  // 10 Adar 5785
}

TEST_F(CalendarNavigationTest, StartZeroOpensOnToday) {
    const LocalDateSource previous = SetLocalDateSource(&FixedToday);
    Open(0);
    // The source outlives this test, so the previous one is put back as soon as the calendar has
    // opened; the checks below read only the state.
    SetLocalDateSource(previous);
    EXPECT_EQ(state.shownAbsoluteDay, AbsoluteFromGregorian(3, 10, 2025));
    EXPECT_EQ(Shown(), (DateTriple{12, 10, 5785}));
    EXPECT_EQ(Selected(), Shown());
    EXPECT_STREQ(state.monthButtons[12].name, "Adar");
}

// The two keys lead to 10 Kislev 5786, a day with a nonzero number, so the 0 at the end can only
// come from DismissCalendar.
TEST_F(CalendarNavigationTest, DismissedAfterNavigatingGivesNothing) {
    Open(DateTriple{8, 10, 5785});
    CalendarKey(state, kVkRight);
    CalendarKey(state, kVkNext);
    DismissCalendar(state);
    EXPECT_EQ(state.shownAbsoluteDay, 0);
}

}  // namespace
}  // namespace kelvo

// Month steps, first weekdays and week rows of a month calendar: a table of the
// year boundary and the Adars, and a sweep over every month of two centuries.
#include <gtest/gtest.h>

#include "calendar/calendar_month.h"
#include "case_name.h"

namespace kelvo {
namespace {

// 5784 is a leap year; 5783 and 5785 are common years.
struct MonthStep {
    HebrewMonth from;
    HebrewMonth next;
    HebrewMonth previous;
};

class MonthSteps : public ::testing::TestWithParam<MonthStep> {};

TEST_P(MonthSteps, NextAndPrevious) {
    const MonthStep& s = GetParam();
    EXPECT_EQ(NextHebrewMonth(s.from), s.next);
    EXPECT_EQ(PreviousHebrewMonth(s.from), s.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MonthSteps,
    ::testing::Values(
        // The year number changes between Elul and Tishrei.
        MonthStep{{7, 5785}, {8, 5785}, {6, 5784}}, MonthStep{{6, 5784}, {7, 5785}, {5, 5784}},
        // Nisan follows the year's last Adar in the same year number.
        MonthStep{{12, 5785}, {1, 5785}, {11, 5785}}, MonthStep{{1, 5785}, {2, 5785}, {12, 5785}},
        MonthStep{{12, 5784}, {13, 5784}, {11, 5784}}, MonthStep{{13, 5784}, {1, 5784}, {12, 5784}},
        MonthStep{{1, 5784}, {2, 5784}, {13, 5784}}),
    [](const ::testing::TestParamInfo<MonthStep>& info) {
        const HebrewMonth& from = info.param.from;
        return CaseName("Month " + std::to_string(from.month) + " of " + std::to_string(from.year),
                        info.index);
    });

TEST(CalendarMonth, CarriedIntoAnotherYearOrMonth) {
    EXPECT_EQ(MonthInYear(13, 5785), 12);
    EXPECT_EQ(MonthInYear(13, 5784), 13);
    EXPECT_EQ(MonthInYear(12, 5785), 12);
    EXPECT_EQ(MonthInYear(7, 5785), 7);
    // Adar of a common year and Iyyar have 29 days, Shevat and Nisan 30.
    EXPECT_EQ(DayInMonth(30, 12, 5785), 29);
    EXPECT_EQ(DayInMonth(30, 2, 5785), 29);
    EXPECT_EQ(DayInMonth(30, 11, 5785), 30);
    EXPECT_EQ(DayInMonth(29, 12, 5785), 29);
    EXPECT_EQ(DayInMonth(15, 2, 5785), 15);
}

TEST(CalendarMonth, WeekdaysAroundDayOne) {
    EXPECT_EQ(WeekdayOf(1), 1);  // 1 January of year 1 was a Monday
    EXPECT_EQ(WeekdayOf(0), 0);
    EXPECT_EQ(WeekdayOf(-6), 1);
    EXPECT_EQ(FirstWeekdayOfMonth(1, 18), WeekdayOf(-16));
}

// Every month of 5700..5900: the steps walk the months in calendar order, one
// after the other with no gap, and the grid shape matches the month's days.
TEST(CalendarMonth, SweepOverEveryMonth) {
    HebrewMonth month{7, 5700};
    int sixRowMonths = 0;
    while (month.year < 5900) {
        const HebrewMonth next = NextHebrewMonth(month);
        ASSERT_EQ(PreviousHebrewMonth(next), month);
        const int32_t length = LastDayOfHebrewMonth(month.month, month.year);
        const AbsoluteDay first = AbsoluteFromHebrew(month.month, 1, month.year);
        ASSERT_EQ(AbsoluteFromHebrew(next.month, 1, next.year), first + length)
            << month.month << " " << month.year;
        const int32_t weekday = FirstWeekdayOfMonth(first + 9, 10);
        ASSERT_EQ(weekday, WeekdayOf(first));
        const int32_t rows = WeekRowsOfMonth(weekday, length);
        ASSERT_EQ(rows, weekday == 6 && length == 30 ? 6 : 5);
        sixRowMonths += rows == 6;
        month = next;
    }
    EXPECT_GT(sixRowMonths, 0);
}

}  // namespace
}  // namespace kelvo

// A Hebrew month as a month calendar shows it.
//
// The weekday and grid arithmetic are constexpr functions in the anonymous
// namespace, pinned with static_assert below; the month steps use the year
// kinds of hebrew_calendar.cpp. The range comments hold for days
// -kLastAbsoluteDay .. kLastAbsoluteDay and month lengths 0 .. 30.
#include "calendar/calendar_month.h"

namespace kelvo {
namespace {

constexpr int32_t Weekday(AbsoluteDay day) {
    return ((day % 7) + 7) % 7;  // [0, 6], also for days before day 1
}

constexpr int32_t FirstWeekday(AbsoluteDay day, int32_t dayOfMonth) {
    return Weekday(day - dayOfMonth + 1);  // [0, 6]
}

constexpr int32_t WeekRows(int32_t firstWeekday, int32_t monthLength) {
    return (firstWeekday + monthLength + 6) / 7;  // [0, 6] for lengths up to 30
}

// 13 September 2007 (AbsoluteDay 732932) was a Thursday and 1 Tishrei 5768.
static_assert(Weekday(1) == 1 && Weekday(7) == 0 && Weekday(0) == 0 && Weekday(-1) == 6);
static_assert(Weekday(732932) == 4);
static_assert(FirstWeekday(732932 + 14, 15) == 4);
// Only a 30-day month starting on a Saturday spills into a sixth row.
static_assert(WeekRows(6, 30) == 6 && WeekRows(6, 29) == 5 && WeekRows(5, 30) == 5);
static_assert(WeekRows(0, 29) == 5 && WeekRows(0, 30) == 5);

}  // namespace

int32_t WeekdayOf(AbsoluteDay day) {
    return Weekday(day);
}

int32_t FirstWeekdayOfMonth(AbsoluteDay day, int32_t dayOfMonth) {
    return FirstWeekday(day, dayOfMonth);
}

int32_t WeekRowsOfMonth(int32_t firstWeekday, int32_t monthLength) {
    return WeekRows(firstWeekday, monthLength);
}

HebrewMonth NextHebrewMonth(HebrewMonth from) {
    if (from.month >= LastMonthOfHebrewYear(from.year)) return {1, from.year};
    const int32_t month = from.month + 1;  // [2, 13]
    return {month, month == 7 ? from.year + 1 : from.year};
}

HebrewMonth PreviousHebrewMonth(HebrewMonth from) {
    if (from.month <= 1) return {LastMonthOfHebrewYear(from.year), from.year};
    const int32_t month = from.month - 1;  // [1, 12]
    return {month, month == 6 ? from.year - 1 : from.year};
}

int32_t MonthInYear(int32_t month, int32_t year) {
    return month > LastMonthOfHebrewYear(year) ? 12 : month;
}

int32_t DayInMonth(int32_t day, int32_t month, int32_t year) {
    return day == 30 && LastDayOfHebrewMonth(month, year) < 30 ? 29 : day;
}

}  // namespace kelvo

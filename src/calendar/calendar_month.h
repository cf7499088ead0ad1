// A Hebrew month as a month calendar shows it: the weekday its first day falls
// on, how many week rows its days fill, and the steps to the month before, the
// month after and the same month of another year.
//
// Plain functions over 32-bit integers, on top of hebrew_calendar.h. Months are
// numbered as there: 1 Nisan .. 6 Elul, 7 Tishrei .. 12 Adar (Adar I in a leap
// year), 13 Adar II. The year number changes between Elul and Tishrei, not
// between Adar and Nisan.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

struct HebrewMonth {
    int32_t month = 0;
    int32_t year = 0;
    friend bool operator==(const HebrewMonth&, const HebrewMonth&) = default;
};

// 0 = Sunday .. 6 = Saturday; AbsoluteDay 1 is a Monday. Days before day 1
// count back in the same seven-day rhythm.
int32_t WeekdayOf(AbsoluteDay day);

// The weekday of the first day of the month whose dayOfMonth-th day is `day`.
int32_t FirstWeekdayOfMonth(AbsoluteDay day, int32_t dayOfMonth);

// The week rows a month of monthLength days starting on firstWeekday needs in a
// grid of Sunday-to-Saturday rows: 6 for a 30-day month starting on a Saturday,
// otherwise 5 (for months of 29 or 30 days).
int32_t WeekRowsOfMonth(int32_t firstWeekday, int32_t monthLength);

// The month after: Adar (Adar II in a leap year) is followed by Nisan of the same
// year number, Elul by Tishrei of the next year.
HebrewMonth NextHebrewMonth(HebrewMonth from);
// The month before: Nisan is preceded by the year's last month, Tishrei by Elul
// of the year before.
HebrewMonth PreviousHebrewMonth(HebrewMonth from);

// A month number carried into a year: Adar II turns into Adar in a year that
// has only one Adar.
int32_t MonthInYear(int32_t month, int32_t year);

// A day of the month carried into another month: the 30th becomes the 29th
// where the month has 29 days; every other day stays as it is.
int32_t DayInMonth(int32_t day, int32_t month, int32_t year);

}  // namespace kelvo

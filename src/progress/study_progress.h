// What the marks say about a learner's year: the days read and missed per
// month, the oldest unread day, and the streaks of days read in a row.
//
// Pure functions over the marks of any number of years, reached through a
// lookup so that the reader (which holds them in a MarkBook) and the command
// line (which reads them from the store) compute the same figures. A year the
// lookup has no marks for counts as nothing read. "Missed" is a day before
// today that is not read; today and later days are never missed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "progress/year_marks.h"

namespace kelvo {

// The marks of a Hebrew year, or null when it has none to offer.
using MarksLookup = std::function<const YearMarks*(int32_t year)>;

bool IsDayRead(const MarksLookup& lookup, AbsoluteDay day);

// The months of a Hebrew year in the order they come: Tishrei (7) to Adar (12
// or 13), then Nisan (1) to Elul (6).
std::vector<int32_t> MonthsInYearOrder(int32_t year);

struct MonthProgress {
    int32_t month = 0;  // Hebrew month number
    int32_t days = 0;
    int32_t read = 0;
    int32_t missed = 0;
    friend bool operator==(const MonthProgress&, const MonthProgress&) = default;
};

struct YearProgress {
    int32_t year = 0;
    std::vector<MonthProgress> months;  // in year order
    int32_t days = 0;
    int32_t read = 0;
    int32_t missed = 0;
    int32_t streak = 0;   // see StreakOfYear
    int32_t longest = 0;  // see LongestRunOfYear
};

// Days of the year before today that are not read (all unread days of a past
// year, none of a future one). marks may be null (nothing read).
int32_t UnreadBeforeToday(const YearMarks* marks, int32_t year, AbsoluteDay today);

// The first unread day of the year before today, or 0 when every such day is read.
AbsoluteDay OldestUnreadDay(const YearMarks* marks, int32_t year, AbsoluteDay today);

// Days read in a row up to `day`, counting back from it over year boundaries.
int32_t RunEndingAt(const MarksLookup& lookup, AbsoluteDay day);

// The current streak: days read in a row up to today, or up to yesterday when
// today is not read yet.
int32_t CurrentStreak(const MarksLookup& lookup, AbsoluteDay today);

// The streak as seen from a year: the current streak for today's year; for a
// past year the same rule at its last day; 0 for a future year.
int32_t StreakOfYear(const MarksLookup& lookup, int32_t year, AbsoluteDay today);

// The longest run of days read in a row that has a day in the year, counted in
// full where it runs on into the year before or after; at least the year's streak.
int32_t LongestRunOfYear(const MarksLookup& lookup, int32_t year, AbsoluteDay today);

// Every figure of the year.
YearProgress SummarizeYear(const MarksLookup& lookup, int32_t year, AbsoluteDay today);

}  // namespace kelvo

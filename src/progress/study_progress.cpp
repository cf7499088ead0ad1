// The figures of a learner's year. Runs of read days are walked day by day;
// crossing into the year before or after asks the lookup for that year, and a
// year without marks ends the run.
#include "progress/study_progress.h"

#include <algorithm>

namespace kelvo {
namespace {

// A day as its year and its place in that year.
struct YearDay {
    int32_t year = 0;
    int32_t index = 0;  // [0, days of the year - 1]
};

// The index is counted from 1 Tishrei, the same numbering as the bits of YearMarks, so it can go
// straight to IsMarked.
YearDay YearDayOf(AbsoluteDay day) {
    const int32_t year = HebrewFromAbsolute(day).year;
    return {year, day - FirstDayOfHebrewYear(year)};
}

bool InCalendar(AbsoluteDay day) {
    return day >= 1 && day <= kLastAbsoluteDay;
}

// Read days in a row from `day` on (forward) or back (backward), `day` included.
int32_t CountRun(const MarksLookup& lookup, AbsoluteDay day, int step) {
    // Callers pass the day just before or after a year or today without checking it; one outside
    // the calendar is simply a run of 0.
    if (!InCalendar(day)) return 0;
    YearDay at = YearDayOf(day);
    const YearMarks* marks = lookup(at.year);
    int32_t count = 0;
    for (;;) {
        if (!marks || !IsMarked(*marks, at.index)) return count;
        ++count;
        at.index += step;
        // Stepping back from index 0 gives -1, which moves to the last day of the year before
        // (index 353 in a year of 354 days); stepping on past the last index moves to index 0 of
        // the year after.
        if (at.index < 0 || at.index >= marks->days) {
            at.year += step;
            // The year is checked before the lookup, so a run that reaches either end of the
            // calendar ends with what it has counted.
            if (at.year < 1 || at.year > kLastHebrewYear) return count;
            marks = lookup(at.year);
            if (!marks) return count;
            at.index = step < 0 ? marks->days - 1 : 0;
        }
    }
}

}  // namespace

bool IsDayRead(const MarksLookup& lookup, AbsoluteDay day) {
    if (!InCalendar(day)) return false;
    const YearDay at = YearDayOf(day);
    const YearMarks* marks = lookup(at.year);
    return marks && IsMarked(*marks, at.index);
}

std::vector<int32_t> MonthsInYearOrder(int32_t year) {
    std::vector<int32_t> months;
    // An ordinary year gives 7 to 12 and then 1 to 6, a leap year 7 to 13 and then 1 to 6.
    for (int32_t m = 7; m <= LastMonthOfHebrewYear(year); ++m) months.push_back(m);
    for (int32_t m = 1; m <= 6; ++m) months.push_back(m);
    return months;
}

int32_t UnreadBeforeToday(const YearMarks* marks, int32_t year, AbsoluteDay today) {
    const int32_t days = DaysInHebrewYear(year);
    // The difference is today's index in the year, so today itself is left out: on day 10 the
    // indexes 0 to 9 are looked at. The clamp makes it the whole year for a past year and 0 for a
    // future one.
    const int32_t before = std::clamp(today - FirstDayOfHebrewYear(year), 0, days);  // [0, days]
    int32_t unread = 0;
    for (int32_t i = 0; i < before; ++i) {
        if (!marks || !IsMarked(*marks, i)) ++unread;
    }
    return unread;
}

AbsoluteDay OldestUnreadDay(const YearMarks* marks, int32_t year, AbsoluteDay today) {
    const AbsoluteDay first = FirstDayOfHebrewYear(year);
    const int32_t before = std::clamp(today - first, 0, DaysInHebrewYear(year));
    for (int32_t i = 0; i < before; ++i) {
        if (!marks || !IsMarked(*marks, i)) return first + i;
    }
    return 0;
}

int32_t RunEndingAt(const MarksLookup& lookup, AbsoluteDay day) {
    return CountRun(lookup, day, -1);
}

int32_t CurrentStreak(const MarksLookup& lookup, AbsoluteDay today) {
    // An unread today does not break the streak: with the three days before it read, the answer is
    // 3, and it becomes 4 once today is marked.
    return IsDayRead(lookup, today) ? RunEndingAt(lookup, today) : RunEndingAt(lookup, today - 1);
}

int32_t StreakOfYear(const MarksLookup& lookup, int32_t year, AbsoluteDay today) {
    const AbsoluteDay first = FirstDayOfHebrewYear(year);
    if (today < first) return 0;
    const AbsoluteDay last = first + DaysInHebrewYear(year) - 1;
    // A past year is judged as if its last day were today, so an unread last day still leaves the
    // run that ended the day before it.
    return CurrentStreak(lookup, std::min(today, last));
}

int32_t LongestRunOfYear(const MarksLookup& lookup, int32_t year, AbsoluteDay today) {
    const YearMarks* marks = lookup(year);
    // Starting from the streak matters when it lies outside the year: on an unread 1 Tishrei the
    // streak ends on the last day of the year before, and the scan below would not find it.
    int32_t longest = StreakOfYear(lookup, year, today);
    if (!marks) return longest;
    const AbsoluteDay first = FirstDayOfHebrewYear(year);
    int32_t i = 0;
    while (i < marks->days) {
        if (!IsMarked(*marks, i)) {
            ++i;
            continue;
        }
        const int32_t start = i;
        while (i < marks->days && IsMarked(*marks, i)) ++i;
        int32_t run = i - start;
        // A run that touches the year's first day is joined to the one ending the day before, and
        // one that touches the last day to the one starting the day after. Five read days at the
        // start with three before them make 8; a fully read year is extended at both ends.
        if (start == 0) run += RunEndingAt(lookup, first - 1);
        if (i == marks->days) run += CountRun(lookup, first + marks->days, +1);
        longest = std::max(longest, run);
    }
    return longest;
}

YearProgress SummarizeYear(const MarksLookup& lookup, int32_t year, AbsoluteDay today) {
    YearProgress progress;
    progress.year = year;
    const YearMarks* marks = lookup(year);
    AbsoluteDay day = FirstDayOfHebrewYear(year);
    int32_t index = 0;
    // index and day run on across the months without being reset, so the months must come in year
    // order for index to meet the right bit.
    for (const int32_t month : MonthsInYearOrder(year)) {
        MonthProgress m;
        m.month = month;
        m.days = LastDayOfHebrewMonth(month, year);
        for (int32_t d = 0; d < m.days; ++d, ++index, ++day) {
            const bool read = marks && IsMarked(*marks, index);
            if (read) ++m.read;
            // Today and later days are never missed, but when marked they do count as read, so
            // read and missed need not add up to the month's days.
            if (!read && day < today) ++m.missed;
        }
        progress.days += m.days;
        progress.read += m.read;
        progress.missed += m.missed;
        progress.months.push_back(m);
    }
    progress.streak = StreakOfYear(lookup, year, today);
    progress.longest = LongestRunOfYear(lookup, year, today);
    return progress;
}

}  // namespace kelvo

#include "search/hit_day.h"

namespace kelvo {
namespace {

// Every lesson some day reads comes round again within 20 years.
constexpr int32_t kLookAheadYears = 60;
// Leap years are never more than three years apart, so either schedule turns
// up within this many years.
constexpr int32_t kScheduleSteps = 4;

bool ScheduleFlag(int32_t month, int32_t day, int32_t year) {
    return UsesLeapSchedule(DateTriple{month, day, year});
}

// The first year from `year` on (at most kScheduleSteps on) whose schedule flag
// for the month and day is `leap`.
int32_t FirstYearWithFlag(int32_t month, int32_t day, int32_t year, bool leap) {
    for (int32_t step = 0; step < kScheduleSteps; ++step) {
        if (ScheduleFlag(month, day, year + step) == leap) return year + step;
    }
    return year;
}

// The date of `year` that reads lesson, or day 0 when no day of that year does.
DateTriple DayReadingIn(LessonId lesson, int32_t year) {
    DateTriple date{MonthOfLesson(lesson), DayOfLesson(lesson), year};
    if (date.day == kExtraSlotDay) date.day = 29;
    const bool exists = date.month >= 1 && date.month <= LastMonthOfHebrewYear(year) &&
                        date.day >= 1 && date.day <= LastDayOfHebrewMonth(date.month, year);
    if (!exists || LessonOfHebrewDate(date) != lesson) return {};
    return date;
}

}  // namespace

int32_t CyclePosition(int32_t month, int32_t day) {
    const int32_t shifted = (month == 9 && day < 19) ? day + 390 : day;
    return shifted + 30 * ((month + 4) % 13);
}

int32_t RuleYearOfHit(LessonId lesson, const DateTriple& current) {
    const int32_t m = MonthOfLessonWide(lesson);
    const int32_t d = DayOfLessonLow7(lesson);
    const bool leap = IsLeapScheduleLesson(lesson);
    const int32_t y = current.year;
    if (m >= 7 && current.month < 7) return FirstYearWithFlag(m, d, y + 1, leap);
    if (CyclePosition(m, d) < CyclePosition(current.month, current.day)) {
        return FirstYearWithFlag(m, d, y, leap);
    }
    return y;
}

AbsoluteDay DayOfHit(LessonId lesson, const DateTriple& current) {
    lesson = FieldsOfLesson(lesson);
    if (current.year < 1 || current.year > kLastHebrewYear - kLookAheadYears - kScheduleSteps - 1) {
        return 0;
    }
    const int32_t year = RuleYearOfHit(lesson, current);
    for (int32_t step = 0; step < kLookAheadYears; ++step) {
        const DateTriple date = DayReadingIn(lesson, year + step);
        if (date.day != 0) {
            const AbsoluteDay day = AbsoluteFromHebrew(date.month, date.day, date.year);
            return day >= 1 && day <= kLastAbsoluteDay ? day : 0;
        }
    }
    return 0;
}

}  // namespace kelvo

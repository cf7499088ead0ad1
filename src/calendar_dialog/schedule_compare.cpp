/*
 * Compares a day's lesson with the other schedule's by their fetched content, not by their ids.
 * The month function checks its month and year, then runs the single-day comparison for each day
 * in turn, so entry i of its result belongs to day i + 1.
 */
#include "calendar_dialog/schedule_compare.h"

#include <algorithm>

#include "calendar/day_state.h"
#include "calendar/other_schedule.h"
#include "content/fetch_content.h"

namespace kelvo {

ScheduleDifference CompareSchedules(const BlockSource& source, const DateTriple& hebrewDate) {
    const LessonId lesson = LessonOfHebrewDate(hebrewDate);
    const LessonId other = OtherScheduleLesson(lesson);
    if (other == 0) return ScheduleDifference::OtherHasNone;
    const ContentBuffer a = FetchContent(source, lesson);
    const ContentBuffer b = FetchContent(source, other);
    // A failed fetch is kept apart from a real difference, so SchedulesDiffer leaves such a day
    // unmarked.
    if (!a || !b) return ScheduleDifference::Unknown;
    const auto as = a.span();
    const auto bs = b.span();
    return std::ranges::equal(as, bs) ? ScheduleDifference::Same : ScheduleDifference::Differs;
}

std::vector<ScheduleDifference> CompareSchedulesInMonth(const BlockSource& source, int32_t month,
                                                        int32_t year) {
    std::vector<ScheduleDifference> days;
    // An empty result means the month or year is out of range.
    if (year < 1 || year > kLastHebrewYear || month < 1 || month > LastMonthOfHebrewYear(year)) {
        return days;
    }
    const int32_t last = LastDayOfHebrewMonth(month, year);  // 29 or 30
    days.reserve(static_cast<size_t>(last));
    for (int32_t day = 1; day <= last; ++day) {
        days.push_back(CompareSchedules(source, DateTriple{month, day, year}));
    }
    return days;
}

}  // namespace kelvo

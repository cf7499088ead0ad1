/*
 * Lays out the days of a common or leap schedule year and gives each a lesson id. Month lengths
 * depend only on the month and the kind, and from them one list of days is built in reading order,
 * where a day's position is its portion index. The lesson list starts from that, adds two lessons
 * of two portions each and is sorted by id at the end, so the index is stored with each lesson.
 */
#include "book/schedule.h"

#include <algorithm>

namespace kelvo {
namespace {

constexpr int kKislev = 9;
constexpr int kYearStartDay = 19;  // the schedule year starts on 19 Kislev

}  // namespace

int ScheduleMonthCount(ScheduleKind kind) {
    return kind == ScheduleKind::kLeap ? 13 : 12;
}

int ScheduleDaysInMonth(ScheduleKind kind, int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 9:
        case 11:
            return 30;
        case 12:
            return kind == ScheduleKind::kLeap ? 30 : 29;
        default:
            return 29;  // 2, 4, 6, 10 and 13
    }
}

LessonId MakeLessonId(ScheduleKind kind, int month, int day) {
    return ComposeLessonId(month, day, kind == ScheduleKind::kLeap);
}

ScheduleKind KindOfLesson(LessonId id) {
    return IsLeapScheduleLesson(id) ? ScheduleKind::kLeap : ScheduleKind::kCommon;
}

// Month 9 comes twice: days 19 to 30 open the year and 1 to 18 close it, giving 355 days in all,
// or 385 for leap.
std::vector<LessonId> PortionDays(ScheduleKind kind) {
    // Months in the order the schedule year meets them, from Kislev.
    std::vector<int> months{kKislev, 10, 11, 12};
    if (kind == ScheduleKind::kLeap) months.push_back(13);
    for (int month = 1; month <= 9; ++month) months.push_back(month);

    std::vector<LessonId> days;
    for (size_t i = 0; i < months.size(); ++i) {
        const int month = months[i];
        int first = 1;
        int last = ScheduleDaysInMonth(kind, month);
        if (i == 0) first = kYearStartDay;
        if (i + 1 == months.size()) last = kYearStartDay - 1;
        for (int day = first; day <= last; ++day) days.push_back(MakeLessonId(kind, month, day));
    }
    return days;
}

std::vector<ScheduledLesson> ScheduledLessons(ScheduleKind kind) {
    const std::vector<LessonId> days = PortionDays(kind);
    std::vector<ScheduledLesson> lessons;
    for (size_t i = 0; i < days.size(); ++i) {
        lessons.push_back({days[i], static_cast<int>(i), 1});
    }
    for (const int month : {8, kKislev}) {
        // The search always succeeds, since the 29th of both months is in the list; the 30th
        // follows it directly, so a count of 2 covers both.
        const auto day29 = std::find(days.begin(), days.end(), MakeLessonId(kind, month, 29));
        lessons.push_back(
            {MakeLessonId(kind, month, kSlot31), static_cast<int>(day29 - days.begin()), 2});
    }
    std::sort(lessons.begin(), lessons.end(),
              [](const ScheduledLesson& a, const ScheduledLesson& b) { return a.id < b.id; });
    return lessons;
}

}  // namespace kelvo

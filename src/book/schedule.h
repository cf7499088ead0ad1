// The two reading schedules of the book: which LessonIds exist, the order their
// days come in along a schedule year (19 Kislev to 18 Kislev), and which
// portions each lesson holds.
//
// Days 1 to 30 of every month carry one portion each. The extra slot 31 of
// months 8 and 9 holds the portions of the 29th and the 30th together: it is
// read on the 29th of a 29-day Cheshvan or Kislev, which has no 30th.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/lesson_id.h"

namespace kelvo {

enum class ScheduleKind { kCommon, kLeap };

inline constexpr int kSlot31 = kExtraSlotDay;

// Months 1 (Nisan) to 12 or 13 and the days each schedule gives them, with
// slot 31 for months 8 and 9.
int ScheduleMonthCount(ScheduleKind kind);
int ScheduleDaysInMonth(ScheduleKind kind, int month);  // 29 or 30, slot 31 not counted

// MonthOfLesson and DayOfLesson (calendar/lesson_id.h) read the other way.
LessonId MakeLessonId(ScheduleKind kind, int month, int day);
ScheduleKind KindOfLesson(LessonId id);

// The days 1..30 of a schedule in the order a schedule year reads them:
// Kislev 19..30, Tevet, Shevat, Adar (Adar I and Adar II), Nisan ... Cheshvan,
// Kislev 1..18. Portion k (from 0) is read on element k.
std::vector<LessonId> PortionDays(ScheduleKind kind);

struct ScheduledLesson {
    LessonId id = 0;
    int firstPortion = 0;  // from 0, in PortionDays order
    int portionCount = 1;  // 2 for slot 31
};

// Every lesson of a schedule (355 + 2 common, 385 + 2 leap), in order of LessonId.
std::vector<ScheduledLesson> ScheduledLessons(ScheduleKind kind);

}  // namespace kelvo

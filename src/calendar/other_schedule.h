// The other schedule: for a lesson of one schedule (common or leap year), the
// lesson the other schedule gives the same Hebrew month and day.
//
// Both schedules number their lessons by month and day, so the other lesson
// has the same month and day with the schedule bit flipped, when that
// schedule has it. Adar II (month 13) is in the leap schedule only, and the
// 30th of Adar only as Adar I of a leap year, so those have no counterpart.
// The extra slot 31 of Cheshvan and Kislev (read on the 29th of a 29-day
// month, holding the 29th and the 30th) is in both schedules and maps to the
// other schedule's slot 31, which is what that schedule reads on the same day.
#pragma once

#include <string>
#include <string_view>

#include "calendar/lesson_id.h"

namespace kelvo {

// The other schedule's lesson for the month and day of lesson, or 0 when that
// schedule has none there or lesson is no scheduled lesson.
LessonId OtherScheduleLesson(LessonId lesson);

// "common-year lesson" or "leap-year lesson": which schedule lesson is from.
std::string_view ScheduleName(LessonId lesson);

// The caption of a day shown with the other schedule's lesson:
// "8 Tevet, 5787 - common-year lesson".
std::string OtherScheduleCaption(std::string_view caption, LessonId otherLesson);

}  // namespace kelvo

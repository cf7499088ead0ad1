/*
 * Finds a lesson's counterpart by flipping the schedule bit, and words the caption that names the
 * schedule.
 */
#include "calendar/other_schedule.h"

namespace kelvo {

LessonId OtherScheduleLesson(LessonId lesson) {
    if (!IsScheduledLesson(lesson)) return 0;
    const auto other = static_cast<LessonId>(lesson ^ kLeapScheduleBit);
    // 0x1D01 flips to 0x0D01, a month 13 that the common schedule lacks, giving 0.
    return IsScheduledLesson(other) ? other : LessonId{0};
}

std::string_view ScheduleName(LessonId lesson) {
    return (lesson & kLeapScheduleBit) != 0 ? "leap-year lesson" : "common-year lesson";
}

std::string OtherScheduleCaption(std::string_view caption, LessonId otherLesson) {
    std::string out(caption);
    out += " - ";
    out += ScheduleName(otherLesson);
    return out;
}

}  // namespace kelvo

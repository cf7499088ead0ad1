// The identifiers of the lesson schedule: LessonId, the table of contents'
// identifier and the leap-schedule bit.
#pragma once

#include <cstdint>

namespace kelvo {

// Bits 0-7 day of month (31 = the extra slot of months 8 and 9), bits 8-11 the
// Hebrew month, bit 12 the leap-year schedule. 0 means none.
using LessonId = uint16_t;

inline constexpr uint32_t kTocId = 31767;  // identifier of the table of contents
inline constexpr LessonId kLeapScheduleBit = 0x1000;

// Whether some day of the calendar reads the lesson: months 1 to 12 of the
// common schedule or 1 to 13 of the leap one, days 1 to 29, the 30th of a
// month that has 30 days in some year of that schedule, and the extra slot 31
// of months 8 and 9. The other identifiers a walk over 14 months of 31 days
// meets name no lesson.
inline constexpr bool IsScheduledLesson(uint32_t id) {
    if ((id & ~uint32_t{0x1FFF}) != 0) return false;
    const bool leap = (id & kLeapScheduleBit) != 0;
    const uint32_t month = (id >> 8) & 0xF;  // [0, 15]
    const uint32_t day = id & 0xFF;          // [0, 255]
    if (month < 1 || month > (leap ? 13u : 12u) || day < 1) return false;
    if (day <= 29) return true;
    if (day == 31) return month == 8 || month == 9;
    // Iyyar, Tammuz, Elul, Tevet and Adar II always have 29 days; Adar 30 only
    // as Adar I of a leap year.
    if (day == 30) {
        return month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 9 ||
               month == 11 || (month == 12 && leap);
    }
    return false;
}
static_assert(IsScheduledLesson(0x0701) && IsScheduledLesson(0x081F) && IsScheduledLesson(0x1C1E) &&
              IsScheduledLesson(0x1D1D));
static_assert(!IsScheduledLesson(0x021E) && !IsScheduledLesson(0x0C1E) &&
              !IsScheduledLesson(0x0D01) && !IsScheduledLesson(0x071F) &&
              !IsScheduledLesson(0x0E01) && !IsScheduledLesson(0x2701));

}  // namespace kelvo

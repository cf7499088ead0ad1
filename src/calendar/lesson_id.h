// The identifiers of the lesson schedule: LessonId, its fields, the table of
// contents' identifier and the leap-schedule bit.
//
// Every reader of a LessonId's fields goes through the accessors here, so the
// bit layout is written down once. A few rules read a field wider or narrower
// than the field itself (the search walk counts bits 13 and 14 into the month,
// the date of a lesson reads five day bits); they have accessors of their own,
// named for that, so that the rules keep their exact results for identifiers
// that no schedule holds.
#pragma once

#include <cstdint>

namespace kelvo {

// Bits 0-7 day of month (31 = the extra slot of months 8 and 9), bits 8-11 the
// Hebrew month, bit 12 the leap-year schedule. 0 means none.
using LessonId = uint16_t;

inline constexpr uint32_t kTocId = 31767;  // identifier of the table of contents
inline constexpr LessonId kLeapScheduleBit = 0x1000;
// The bits the fields use; bits 13-15 mean nothing to the schedule, and the
// content store ignores them.
inline constexpr LessonId kLessonFieldBits = kLeapScheduleBit | 0x0FFF;
// The day of the extra slot of months 8 and 9, read on the 29th of a 29-day
// month 8 or 9 and holding the lessons of the 29th and the 30th.
inline constexpr int kExtraSlotDay = 31;

// The day field: 1..30, or kExtraSlotDay; [0, 255] for any identifier.
constexpr int DayOfLesson(LessonId id) {
    return id & 0xFF;
}
// The Hebrew month, 1 (Nisan) to 13; [0, 15] for any identifier.
constexpr int MonthOfLesson(LessonId id) {
    return (id >> 8) & 0xF;
}
constexpr bool IsLeapScheduleLesson(LessonId id) {
    return (id & kLeapScheduleBit) != 0;
}
// The identifier without the bits that belong to no field.
constexpr LessonId FieldsOfLesson(LessonId id) {
    return id & kLessonFieldBits;
}
// The month and the schedule bit as the content store numbers its containers:
// the month plus 16 in the leap schedule; [0, 31].
constexpr int MonthCodeOfLesson(LessonId id) {
    return (id >> 8) & 0x1F;
}
// The day as five bits, [0, 31]: what the date of a lesson starts from.
constexpr int DayOfLessonLow5(LessonId id) {
    return id & 0x1F;
}
// The day as seven bits, [0, 127], as the search's year rule reads it.
constexpr int DayOfLessonLow7(LessonId id) {
    return id & 0x7F;
}
// The month as the search reads it: bits 13 and 14 count with it (the schedule
// bit does not), so an identifier that sets them reads as a month past 13;
// [0, 111].
constexpr int MonthOfLessonWide(LessonId id) {
    return (id >> 8) & 0x6F;
}

// The identifier of a month and day of a schedule; each is cut to its field's
// width (the low four bits of the month, the low eight of the day).
constexpr LessonId ComposeLessonId(int month, int day, bool leapSchedule) {
    return static_cast<LessonId>((leapSchedule ? kLeapScheduleBit : 0) | ((month & 0xF) << 8) |
                                 (day & 0xFF));
}

static_assert(ComposeLessonId(8, kExtraSlotDay, true) == 0x181F);
static_assert(MonthOfLesson(0x181F) == 8 && DayOfLesson(0x181F) == 31);
static_assert(MonthCodeOfLesson(0x181F) == 24 && IsLeapScheduleLesson(0x181F));
static_assert(FieldsOfLesson(0xF10A) == 0x110A && MonthOfLessonWide(0x610A) == 0x61);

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

// The other schedule's lesson for a month and day, and the caption naming it.
#include "calendar/other_schedule.h"

#include <gtest/gtest.h>

#include "calendar/day_state.h"

namespace kelvo {
namespace {

// A lesson id packs the day in its low byte, the month in the next four bits and the leap schedule
// in bit 0x1000, so 0x1A08 is day 8 of month 10 (Tevet) in the leap schedule.
TEST(OtherScheduleLesson, TableOfCases) {
    const struct {
        const char* name;
        LessonId lesson;
        LessonId other;
    } cases[] = {
        {"leap Tevet 8 to common", 0x1A08, 0x0A08},
        {"common Tevet 8 to leap", 0x0A08, 0x1A08},
        {"common Adar to leap Adar I", 0x0C01, 0x1C01},
        {"leap Adar I to common Adar", 0x1C1D, 0x0C1D},
        {"Adar II has none in the common schedule", 0x1D01, 0},
        {"Adar II 29", 0x1D1D, 0},
        {"30 Adar I has no common 30 Adar", 0x1C1E, 0},
        {"30 Nisan in both", 0x011E, 0x111E},
        {"30 Cheshvan in both", 0x181E, 0x081E},
        {"slot 31 of Cheshvan in both", 0x081F, 0x181F},
        {"slot 31 of Kislev in both", 0x191F, 0x091F},
        {"no lesson: 30 Iyyar", 0x021E, 0},
        {"no lesson: slot 31 of Tishrei", 0x071F, 0},
        {"no lesson: month 13 of the common schedule", 0x0D01, 0},
        {"no lesson: 0", 0, 0},
        {"no lesson: the table of contents", static_cast<LessonId>(kTocId), 0},
        {"no lesson: high bits", 0x2A08, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OtherScheduleLesson(c.lesson), c.other);
        // Zero means no counterpart, so there is nothing to map back; any other answer must lead
        // back to the lesson it came from.
        if (c.other != 0) {
            EXPECT_EQ(OtherScheduleLesson(c.other), c.lesson);
        }
    }
}

// Every day over a leap cycle: the other lesson, when there is one, has the
// same month and day in the other schedule.
TEST(OtherScheduleLesson, EveryDayOfNineteenYears) {
    const AbsoluteDay first = AbsoluteFromHebrew(7, 1, 5770);
    // The end is exclusive: 1 Tishrei 5789 opens the twentieth year.
    const AbsoluteDay last = AbsoluteFromHebrew(7, 1, 5789);
    int none = 0;
    for (AbsoluteDay day = first; day < last; ++day) {
        const DateTriple date = HebrewFromAbsolute(day);
        const LessonId lesson = LessonOfHebrewDate(date);
        const LessonId other = OtherScheduleLesson(lesson);
        if (other == 0) {
            ++none;
            // Both cases arise only in leap years, since a common year has no month 13 and its
            // Adar ends on the 29th.
            EXPECT_TRUE(date.month == 13 || (date.month == 12 && date.day == 30)) << day;
            continue;
        }
        // The mask keeps month and day: 0x1A08 and 0x0A08 both give 0xA08.
        EXPECT_EQ(other & 0x0FFF, lesson & 0x0FFF) << day;
        EXPECT_NE(other & kLeapScheduleBit, lesson & kLeapScheduleBit) << day;
    }
    // Without this, the sweep would pass even if no day took the branch above; each leap year
    // should add 30 days, 29 of Adar II and 30 Adar I.
    EXPECT_GT(none, 0);
}

TEST(OtherScheduleCaption, NamesTheSchedule) {
    // The wording follows the lesson id's schedule bit, not the year in the date text: 5787 is a
    // leap year, yet 0x0A08 is captioned as common.
    EXPECT_EQ(OtherScheduleCaption("8 Tevet, 5787", 0x0A08), "8 Tevet, 5787 - common-year lesson");
    EXPECT_EQ(OtherScheduleCaption("8 Tevet, 5786", 0x1A08), "8 Tevet, 5786 - leap-year lesson");
}

}  // namespace
}  // namespace kelvo

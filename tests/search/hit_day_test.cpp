// The day chosen for a hit in another lesson: the year rules, and the later
// year taken when the rule's year reads a different lesson.
#include "search/hit_day.h"

#include <gtest/gtest.h>

#include "crafted_book.h"

namespace kelvo {
namespace {

// 5767 common, 5768 leap, 5769 and 5770 common, 5771 leap, 5772 and 5773
// common, 5774 leap. Cheshvan has 29 days in 5768, 5769, 5772, 5773; Kislev
// has 29 days in 5768, 5773 and 5784.
struct HitDayCase {
    const char* name;
    DateTriple current;  // month, day, year
    LessonId lesson;
    // Day 31 in a lesson is the extra slot of months 8 and 9, read on the 29th of a short month,
    // so the expected day can differ from the lesson's day.
    DateTriple expected;
    int32_t ruleYear;  // the year before any look-ahead
};

TEST(DayOfHit, TableOfCases) {
    // The leap schedule does not change with the year number in Tishrei. Tishrei 5 of 5769, a
    // common year, reads the leap lesson since 5768 was leap, while Tishrei 5 of 5771, a leap
    // year, reads the common one. That is why a lesson of the other schedule may need a later year
    // than the rule gives.
    const HitDayCase cases[] = {
        {"Tishrei seen from Sivan: next year", {3, 3, 5770}, Lesson(7, 5), {7, 5, 5771}, 5771},
        {"earlier in the schedule year: from this year, before today",
         {5, 10, 5770},
         Lesson(2, 3),
         {2, 3, 5770},
         5770},
        {"earlier, first year whose schedule matches",
         {7, 10, 5769},
         Lesson(10, 5, true),
         {10, 5, 5771},
         5771},
        {"later in the schedule year: this year",
         {5, 10, 5770},
         Lesson(5, 21),
         {5, 21, 5770},
         5770},
        {"same day: this year", {5, 10, 5770}, Lesson(5, 10), {5, 10, 5770}, 5770},
        {"Cheshvan seen from Kislev 20: this year, though passed",
         {9, 20, 5770},
         Lesson(8, 5),
         {8, 5, 5770},
         5770},
        {"Tishrei seen from Tevet when the leap status changes: the next year",
         {10, 5, 5768},
         Lesson(7, 5, true),
         {7, 5, 5769},
         5768},
        {"Kislev 1 seen from Adar I when the leap status changes",
         {12, 3, 5768},
         Lesson(9, 1, true),
         {9, 1, 5769},
         5768},
        {"Cheshvan 30 in a year of 29 days: the next long Cheshvan",
         {5, 10, 5772},
         Lesson(8, 30),
         {8, 30, 5774},
         5773},
        {"Cheshvan 29 in a short year reads the extra slot: a long year",
         {5, 10, 5772},
         Lesson(8, 29),
         {8, 29, 5774},
         5773},
        {"the extra slot in a long year: the next short one, on the 29th",
         {5, 10, 5769},
         Lesson(8, 31),
         {8, 29, 5773},
         5770},
        {"Kislev 30 in a short Kislev: the next leap year with 30",
         {5, 10, 5782},
         Lesson(9, 30, true),
         {9, 30, 5787},
         5784},
        {"the Kislev extra slot on the 29th of a short Kislev",
         {5, 10, 5765},
         Lesson(9, 31, true),
         {9, 29, 5768},
         5768},
        {"Adar II of the leap schedule", {1, 1, 5768}, Lesson(13, 10, true), {13, 10, 5771}, 5771},
    };
    for (const HitDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked separately from the day, so a wrong rule year is not hidden by the look-ahead
        // landing on the right date anyway.
        EXPECT_EQ(RuleYearOfHit(c.lesson, c.current), c.ruleYear);
        const AbsoluteDay day = DayOfHit(c.lesson, c.current);
        EXPECT_EQ(HebrewFromAbsolute(day), c.expected);
        // Reads the lesson back from the chosen date, which also checks the table: a row whose
        // expected date does not read its lesson fails here.
        EXPECT_EQ(LessonOfHebrewDate(HebrewFromAbsolute(day)), c.lesson);
    }
}

TEST(DayOfHit, LessonsNoDayReadsHaveNoDay) {
    // None of these lessons is read on a date: month 2 has 29 days, month 13 needs the leap
    // schedule, there is no month 14 or 0, day 31 exists only as the extra slot of months 8 and 9,
    // and there is no day 0. The answer is 0, which callers have to test before they convert it to
    // a date.
    const DateTriple current{5, 10, 5770};
    for (const LessonId lesson :
         {Lesson(2, 30), Lesson(13, 5), Lesson(14, 1), Lesson(1, 31), Lesson(0, 3), Lesson(3, 0)}) {
        EXPECT_EQ(DayOfHit(lesson, current), 0) << std::hex << lesson;
    }
    // Year 0 and the last year give no day either, although this lesson lies later in the current
    // year and would need no look-ahead.
    EXPECT_EQ(DayOfHit(Lesson(5, 21), DateTriple{5, 10, 0}), 0);
    EXPECT_EQ(DayOfHit(Lesson(5, 21), DateTriple{5, 10, kLastHebrewYear}), 0);
}

// Over every 7th day of twenty years and every lesson of the day's schedule:
// the chosen day reads the lesson, and it is the rule's own day whenever that
// day reads the lesson.
TEST(DayOfHit, ChosenDayAlwaysReadsTheLesson) {
    const AbsoluteDay first = AbsoluteFromHebrew(7, 1, 5770);
    const AbsoluteDay last = AbsoluteFromHebrew(7, 1, 5790);
    for (AbsoluteDay today = first; today < last; today += 7) {
        const DateTriple current = HebrewFromAbsolute(today);
        // Only the schedule bit of today's lesson is kept, so the loops below build lessons of the
        // same schedule. Lessons of the other one are covered by the table above.
        const LessonId schedule = LessonOfHebrewDate(current) & kLeapScheduleBit;
        for (int month = 1; month <= 13; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const auto lesson = static_cast<LessonId>(schedule | month << 8 | day);
                const AbsoluteDay hitDay = DayOfHit(lesson, current);
                // The loops also form lessons that do not exist, such as month 13 of the common
                // schedule, and those have no day to check.
                if (hitDay == 0) continue;
                const DateTriple date = HebrewFromAbsolute(hitDay);
                ASSERT_EQ(LessonOfHebrewDate(date), lesson) << today;
                const int32_t ruleYear = RuleYearOfHit(lesson, current);
                // The look-ahead may only move forward from the rule's year, never back.
                ASSERT_GE(date.year, ruleYear);
                // The extra slot is turned into the 29th, the day on which a short month reads it.
                const DateTriple ruleDate{month, day == 31 ? 29 : day, ruleYear};
                // The day and month limits come first, so LessonOfHebrewDate is asked only about
                // dates that exist in that year, for example not about month 13 of a common one.
                if (ruleDate.day <= LastDayOfHebrewMonth(month, ruleYear) &&
                    month <= LastMonthOfHebrewYear(ruleYear) &&
                    LessonOfHebrewDate(ruleDate) == lesson) {
                    ASSERT_EQ(date, ruleDate) << today;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelvo

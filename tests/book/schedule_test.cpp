// The two schedules: their days in schedule-year order, slot 31, containers, and
// the walk of real schedule years through the calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "book/schedule.h"
#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "content/fetch_content.h"

namespace kelvo {
namespace {

// Checks the common and the leap schedule against a table of expected counts, then against the
// calendar. The parameterized tests run once per row and look at one schedule: PortionDays gives
// its days in reading order, and ScheduledLessons points into that list by firstPortion and
// portionCount. The two tests after them take both schedules together, one walking real years day
// by day, the other trying every 16-bit identifier.
struct KindCase {
    ScheduleKind kind;
    size_t portions;
    size_t lessons;
    size_t containers;
    uint16_t firstContainer, lastContainer;
};

class ScheduleKinds : public testing::TestWithParam<KindCase> {};

TEST_P(ScheduleKinds, DaysRunFrom19KislevTo18KislevInCalendarOrder) {
    const KindCase& c = GetParam();
    const std::vector<LessonId> days = PortionDays(c.kind);
    ASSERT_EQ(days.size(), c.portions);
    EXPECT_EQ(days.front(), MakeLessonId(c.kind, 9, 19));
    EXPECT_EQ(days.back(), MakeLessonId(c.kind, 9, 18));
    // Month 9 stands at both ends because the schedule year starts and ends inside it.
    std::vector<int> months{9, 10, 11, 12};
    if (c.kind == ScheduleKind::kLeap) months.push_back(13);
    for (int m = 1; m <= 9; ++m) months.push_back(m);
    size_t monthIndex = 0;
    for (size_t i = 1; i < days.size(); ++i) {
        EXPECT_EQ(KindOfLesson(days[i]), c.kind);
        // Neighbouring days either count up within a month or step from its last scheduled day to
        // day 1 of the next month listed, so a skipped or repeated day fails in one of the
        // branches.
        if (DayOfLesson(days[i]) == DayOfLesson(days[i - 1]) + 1) {
            EXPECT_EQ(MonthOfLesson(days[i]), MonthOfLesson(days[i - 1]));
        } else {
            EXPECT_EQ(DayOfLesson(days[i - 1]),
                      ScheduleDaysInMonth(c.kind, MonthOfLesson(days[i - 1])));
            EXPECT_EQ(DayOfLesson(days[i]), 1);
            EXPECT_EQ(MonthOfLesson(days[i]), months[++monthIndex]);
        }
    }
    EXPECT_EQ(monthIndex + 1, months.size());
}

TEST_P(ScheduleKinds, Slot31HoldsThe29thAndThe30th) {
    const KindCase& c = GetParam();
    const std::vector<LessonId> days = PortionDays(c.kind);
    const std::vector<ScheduledLesson> lessons = ScheduledLessons(c.kind);
    ASSERT_EQ(lessons.size(), c.lessons);
    for (const ScheduledLesson& lesson : lessons) {
        const int day = DayOfLesson(lesson.id);
        if (day != kSlot31) {
            EXPECT_EQ(lesson.portionCount, 1);
            EXPECT_EQ(days[static_cast<size_t>(lesson.firstPortion)], lesson.id);
            continue;
        }
        // Slot 31 shares its two portions with the lessons of days 29 and 30, which is why each
        // schedule has two more lessons than portions, one for month 8 and one for month 9.
        const int month = MonthOfLesson(lesson.id);
        EXPECT_TRUE(month == 8 || month == 9);
        EXPECT_EQ(lesson.portionCount, 2);
        EXPECT_EQ(days[static_cast<size_t>(lesson.firstPortion)], MakeLessonId(c.kind, month, 29));
        EXPECT_EQ(days[static_cast<size_t>(lesson.firstPortion) + 1],
                  MakeLessonId(c.kind, month, 30));
    }
}

TEST_P(ScheduleKinds, LessonsFillTheirContainersInOrderOfDay) {
    const KindCase& c = GetParam();
    std::map<uint16_t, std::vector<int32_t>> containers;
    for (const ScheduledLesson& lesson : ScheduledLessons(c.kind)) {
        const ContainerAddress address = AddressOfLesson(lesson.id);
        // Indexes are kept in the order of ScheduledLessons, which has to be by day within a
        // container. In the order of PortionDays, day 19 of month 9, at index 7, would come before
        // day 12 at index 0.
        containers[address.container].push_back(address.index);
    }
    EXPECT_EQ(containers.size(), c.containers);
    EXPECT_EQ(containers.begin()->first, c.firstContainer);
    EXPECT_EQ(containers.rbegin()->first, c.lastContainer);
    for (const auto& [number, indexes] : containers) {
        ASSERT_LE(indexes.size(), 11u) << number;
        for (size_t i = 0; i < indexes.size(); ++i) EXPECT_EQ(indexes[i], static_cast<int32_t>(i));
    }
}

// Each month fills three containers, starting at days 1, 12 and 23: 12 months make 36 and 13 make
// 39.
INSTANTIATE_TEST_SUITE_P(Both, ScheduleKinds,
                         testing::Values(KindCase{ScheduleKind::kCommon, 355, 357, 36, 1001, 1036},
                                         KindCase{ScheduleKind::kLeap, 385, 387, 39, 1049, 1087}),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.kind == ScheduleKind::kCommon ? "Common"
                                                                                         : "Leap");
                         });

// Over two centuries of schedule years, reading day by day as the calendar picks
// the lessons covers that year's schedule's portions once each, in order.
TEST(ScheduleYears, EveryDayByDayWalkReadsEachPortionOnceInOrder) {
    std::map<LessonId, ScheduledLesson> byId;
    for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap}) {
        for (const ScheduledLesson& lesson : ScheduledLessons(kind)) byId[lesson.id] = lesson;
    }
    int slot31Reads = 0;
    for (int32_t year = 5700; year < 5900; ++year) {
        const ScheduleKind kind =
            HebrewLeapYear(year) ? ScheduleKind::kLeap : ScheduleKind::kCommon;
        const AbsoluteDay first = AbsoluteFromHebrew(9, 19, year);
        // The year number changes at month 7, so the 18th of month 9 that ends this schedule year
        // lies in year + 1.
        const AbsoluteDay last = AbsoluteFromHebrew(9, 18, year + 1);
        int next = 0;
        for (AbsoluteDay day = first; day <= last; ++day) {
            const LessonId id = LessonOfHebrewDate(HebrewFromAbsolute(day));
            const auto lesson = byId.find(id);
            ASSERT_NE(lesson, byId.end()) << year << " day " << day << " id " << id;
            ASSERT_EQ(KindOfLesson(id), kind) << year << " day " << day;
            ASSERT_EQ(lesson->second.firstPortion, next) << year << " day " << day;
            // Slot 31 moves next by two. Counting from the 19th of month 9 as portion 0, a 29-day
            // month reaches its last day at portion 10, and the following day must start at 12.
            next += lesson->second.portionCount;
            slot31Reads += lesson->second.portionCount - 1;
        }
        EXPECT_EQ(static_cast<size_t>(next), PortionDays(kind).size()) << year;
    }
    EXPECT_GT(slot31Reads, 0);
}

// The calendar's test of an identifier agrees with the book's schedules.
TEST(ScheduledLessons, AreTheIdentifiersTheCalendarCountsAsLessons) {
    std::set<uint32_t> scheduled;
    for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap})
        for (const ScheduledLesson& lesson : ScheduledLessons(kind)) scheduled.insert(lesson.id);
    // The counter is wider than 16 bits so that it can pass 0xFFFF and end the loop.
    for (uint32_t id = 0; id <= 0xFFFF; ++id)
        EXPECT_EQ(IsScheduledLesson(id), scheduled.count(id) == 1) << std::hex << id;
}

}  // namespace
}  // namespace kelvo

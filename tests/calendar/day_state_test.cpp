// The lesson schedule and the current day: which lesson a Hebrew date reads, the
// caption, SelectDay's rules for today and chosen days, and DateOfLesson.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "calendar/day_state.h"
#include "calendar/local_date_source.h"
#include "settings/flags.h"

namespace kelvo {
namespace {

DateTriple g_today{9, 13, 2007};  // 1 Tishrei 5768
DateTriple FakeToday() {
    return g_today;
}

// Starts every test from a zero DayState, the default option word and a fixed today.
class DayStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        day_ = DayState{};
        flags_ = kDefaultFlags;
        g_today = {9, 13, 2007};
        previousSource_ = SetLocalDateSource(&FakeToday);
    }
    void TearDown() override { SetLocalDateSource(previousSource_); }
    bool Chosen() const { return (flags_ & kFlagChosenDay) != 0; }
    // The reader's way: the chosen-day bit travels in the option word.
    void SelectDay(AbsoluteDay day, ForceDay force) {
        bool chosen = Chosen();
        kelvo::SelectDay(day_, chosen, day, force);
        flags_ = chosen ? (flags_ | kFlagChosenDay) : (flags_ & ~kFlagChosenDay);
    }
    AbsoluteDay DateOfLesson(LessonId lesson) const { return kelvo::DateOfLesson(day_, lesson); }

    DayState day_;
    uint32_t flags_ = 0;
    static AbsoluteDay Day(int32_t month, int32_t day, int32_t year) {
        return AbsoluteFromGregorian(month, day, year);
    }

  private:
    LocalDateSource previousSource_ = nullptr;
};

TEST(LessonOfHebrewDate, SlotAndScheduleRules) {
    const struct {
        DateTriple hebrew;
        LessonId lesson;
    } cases[] = {
        // 5768 has a 29-day Cheshvan and Kislev: both read their extra slot on the 29th.
        // Cheshvan takes 5767's common status, Kislev from the 19th 5768's leap status.
        {{8, 29, 5768}, 0x081F},
        {{9, 29, 5768}, 0x191F},
        {{9, 18, 5768}, 0x0912},
        {{9, 19, 5768}, 0x1913},
        // 5769: Cheshvan of 29 days (leap status of 5768), Kislev of 30.
        {{8, 29, 5769}, 0x181F},
        {{9, 29, 5769}, 0x091D},
        {{9, 30, 5769}, 0x091E},
        // The 30th of a 30-day month is day 30, in any month.
        {{8, 30, 5770}, 0x081E},
        {{7, 30, 5768}, 0x071E},
        {{12, 30, 5768}, 0x1C1E},
        {{7, 1, 5768}, 0x0701},
        {{12, 3, 5768}, 0x1C03},
        {{13, 1, 5768}, 0x1D01},
        {{6, 29, 5768}, 0x161D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hebrew.month << '/' << c.hebrew.day << '/' << c.hebrew.year);
        EXPECT_EQ(LessonOfHebrewDate(c.hebrew), c.lesson);
    }
}

TEST(UsesLeapSchedule, YearRunsFromNineteenthOfKislev) {
    // 5767 is common, 5768 leap, 5769 common.
    EXPECT_FALSE(UsesLeapSchedule({7, 1, 5768}));
    EXPECT_FALSE(UsesLeapSchedule({8, 30, 5768}));
    EXPECT_FALSE(UsesLeapSchedule({9, 18, 5768}));
    EXPECT_TRUE(UsesLeapSchedule({9, 19, 5768}));
    EXPECT_TRUE(UsesLeapSchedule({6, 29, 5768}));
    EXPECT_TRUE(UsesLeapSchedule({7, 1, 5769}));
    EXPECT_TRUE(UsesLeapSchedule({9, 18, 5769}));
    EXPECT_FALSE(UsesLeapSchedule({9, 19, 5769}));
}

TEST(FormatHebrewDate, CaptionsAndMissingMonths) {
    const struct {
        DateTriple hebrew;
        const char* caption;  // nullptr: the year has no such month
    } cases[] = {
        {{12, 3, 5768}, "3 Adar I, 5768"},
        {{13, 1, 5768}, "1 Adar II, 5768"},
        {{12, 3, 5767}, "3 Adar, 5767"},
        {{7, 1, 5768}, "1 Tishrei, 5768"},
        {{8, 29, 5768}, "29 Cheshvan, 5768"},
        {{13, 1, 5767}, nullptr},
        {{0, 1, 5768}, nullptr},
        {{14, 1, 5768}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hebrew.month << '/' << c.hebrew.year);
        char out[kCaptionCapacity];
        std::memset(out, 'x', sizeof out);
        const int32_t length = FormatHebrewDate(c.hebrew, out);
        if (c.caption == nullptr) {
            EXPECT_EQ(length, 0);
            EXPECT_EQ(out[0], 'x');  // nothing written
        } else {
            EXPECT_EQ(std::string(out), c.caption);
            EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.caption)));
        }
    }
}

TEST_F(DayStateTest, TodayFollowsTheClock) {
    day_.savedFirstLine = 17;
    SelectDay(0, ForceDay::No);
    EXPECT_EQ(day_.currentDay, 732932);
    EXPECT_EQ(day_.hebrewDate, (DateTriple{7, 1, 5768}));
    EXPECT_EQ(day_.lesson, 0x0701);
    EXPECT_STREQ(day_.caption, "1 Tishrei, 5768");
    EXPECT_EQ(day_.captionLength, 15);
    EXPECT_EQ(day_.savedFirstLine, 0);  // the date moved on
    EXPECT_FALSE(Chosen());
    EXPECT_EQ(flags_, kDefaultFlags);  // the other bits are left alone
}

TEST_F(DayStateTest, StartUpOnTheStoredDayKeepsTheSavedLine) {
    SelectDay(0, ForceDay::No);
    day_.savedFirstLine = 17;
    SelectDay(0, ForceDay::No);
    EXPECT_EQ(day_.savedFirstLine, 17);
}

TEST_F(DayStateTest, ChosenDaySurvivesAPlainRequestForToday) {
    const AbsoluteDay chosen = Day(1, 1, 2000);
    SelectDay(chosen, ForceDay::Yes);
    EXPECT_TRUE(Chosen());
    day_.savedFirstLine = 9;
    SelectDay(0, ForceDay::No);  // as at start-up: the chosen day stays, outdated or not
    EXPECT_EQ(day_.currentDay, chosen);
    EXPECT_EQ(day_.savedFirstLine, 9);
    EXPECT_TRUE(Chosen());
    SelectDay(0, ForceDay::Yes);  // the today command
    EXPECT_EQ(day_.currentDay, 732932);
    EXPECT_FALSE(Chosen());
}

TEST_F(DayStateTest, SameDayOnlySetsTheChosenBit) {
    SelectDay(0, ForceDay::No);
    day_.savedFirstLine = 5;
    std::strcpy(day_.caption, "kept");
    SelectDay(day_.currentDay, ForceDay::Yes);
    EXPECT_TRUE(Chosen());
    EXPECT_STREQ(day_.caption, "kept");
    EXPECT_EQ(day_.savedFirstLine, 5);
}

TEST_F(DayStateTest, ForceKeepsTheSavedLineAndPlainSelectionResetsIt) {
    day_.savedFirstLine = 5;
    SelectDay(Day(11, 10, 2007), ForceDay::Yes);
    EXPECT_EQ(day_.savedFirstLine, 5);
    EXPECT_EQ(day_.lesson, 0x081F);  // 29 Cheshvan 5768
    EXPECT_STREQ(day_.caption, "29 Cheshvan, 5768");
    SelectDay(Day(11, 11, 2007), ForceDay::No);
    EXPECT_EQ(day_.savedFirstLine, 0);
    EXPECT_EQ(day_.lesson, 0x0901);
}

TEST_F(DayStateTest, DaysOutsideTheCalendarStopAtItsEnds) {
    SelectDay(-5, ForceDay::Yes);
    EXPECT_EQ(day_.currentDay, 1);
    EXPECT_STREQ(day_.caption, "18 Tevet, 3761");
    SelectDay(kLastAbsoluteDay + 1, ForceDay::Yes);
    EXPECT_EQ(day_.currentDay, kLastAbsoluteDay);
    g_today = {0, 0, 0};  // a broken clock
    SelectDay(0, ForceDay::Yes);
    EXPECT_EQ(day_.currentDay, 1);
}

TEST_F(DayStateTest, DateOfLessonSearchesFromTheCurrentYear) {
    const struct {
        DateTriple today;  // Gregorian
        LessonId lesson;
        DateTriple expected;  // Hebrew
    } cases[] = {
        // Any day of leap year 5768: Tishrei takes 5767's common status.
        {{9, 13, 2007}, 0x0C01, {12, 1, 5769}},
        {{9, 13, 2007}, 0x1C01, {12, 1, 5768}},
        {{9, 13, 2007}, 0x0701, {7, 1, 5768}},
        {{9, 1, 2008}, 0x0C01, {12, 1, 5769}},
        {{9, 1, 2008}, 0x0701, {7, 1, 5768}},  // earlier in the year than today
        // The extra slot is read on the 29th of a short month.
        {{9, 13, 2007}, 0x081F, {8, 29, 5768}},
        {{9, 13, 2007}, 0x191F, {9, 29, 5768}},
        // 5769's Cheshvan is short but takes the leap status of 5768, so the
        // common-schedule slot waits for the next year that reads it.
        {{9, 30, 2008}, 0x181F, {8, 29, 5769}},
        // The 30th of Cheshvan exists only in a year with a long Cheshvan (5770).
        {{9, 13, 2007}, 0x081E, {8, 30, 5770}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.lesson << " asked on " << std::dec
                                        << c.today.year << '-' << c.today.month);
        g_today = c.today;
        day_ = DayState{};
        SelectDay(0, ForceDay::Yes);
        const AbsoluteDay day = DateOfLesson(c.lesson);
        EXPECT_EQ(HebrewFromAbsolute(day), c.expected);
        SelectDay(day, ForceDay::Yes);
        EXPECT_EQ(day_.lesson, c.lesson);
    }
}

// Every day of 1900-2100 is the day DateOfLesson gives for its own lesson when
// asked from the start of its Hebrew year.
TEST_F(DayStateTest, EveryDaysLessonLeadsBackToIt) {
    int failures = 0;
    for (AbsoluteDay a = Day(1, 1, 1900), last = Day(12, 31, 2100); a <= last && failures < 10;
         ++a) {
        const DateTriple h = HebrewFromAbsolute(a);
        const LessonId lesson = LessonOfHebrewDate(h);
        const bool extraSlot = (lesson & 0xFF) == 31;
        day_.hebrewDate = {7, 1, h.year};
        const AbsoluteDay found = DateOfLesson(lesson);
        if (found != a || (lesson & 0xE000) != 0 || (extraSlot && h.month != 8 && h.month != 9)) {
            ++failures;
            ADD_FAILURE() << "day " << a << " lesson " << std::hex << lesson << " found "
                          << std::dec << found;
        }
    }
}

// DateOfLesson ends for every LessonId, including those no schedule holds (month
// 0, 14 or 15, day 0 or past 31, bits 13-15 set), and from a DayState that was
// never set, and lands no more than the search window after the current year.
TEST_F(DayStateTest, DateOfLessonEndsForEveryId) {
    for (const int32_t startYear : {0, 5768, 5771}) {
        SCOPED_TRACE(startYear);
        const int32_t year = startYear == 0 ? 5768 : startYear;  // today's year when none
        const AbsoluteDay lowest = AbsoluteFromHebrew(7, 1, year) - 1;
        const AbsoluteDay highest = AbsoluteFromHebrew(7, 1, year + 62);
        int failures = 0;
        for (uint32_t id = 0; id <= 0xFFFF && failures < 10; ++id) {
            day_.hebrewDate = {1, 1, startYear};
            const AbsoluteDay day = DateOfLesson(static_cast<LessonId>(id));
            if (day < lowest || day > highest) {
                ++failures;
                ADD_FAILURE() << "id " << std::hex << id << " gives " << std::dec << day;
            }
        }
    }
}

}  // namespace
}  // namespace kelvo

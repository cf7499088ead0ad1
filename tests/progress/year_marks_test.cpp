// A year's marks: the place of each day in its year for common and leap years
// of every length, the stored form's round trip, and every kind of damaged value
// refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "progress/year_marks.h"

namespace kelvo {
namespace {

struct YearKind {
    int32_t year;
    int32_t days;
    int32_t months;
};

// 5769 common of 354 days, 5768 leap of 383 (short Kislev), 5771 leap of 385
// (long Cheshvan), 5785 common of 355, 5787 leap of 385.
const YearKind kYears[] = {
    {5769, 354, 12}, {5768, 383, 13}, {5771, 385, 13}, {5785, 355, 12}, {5787, 385, 13},
};

TEST(YearMarks, EveryDayOfTheYearHasItsOwnPlaceInOrder) {
    for (const YearKind& k : kYears) {
        SCOPED_TRACE(k.year);
        ASSERT_EQ(DaysInHebrewYear(k.year), k.days);
        ASSERT_EQ(LastMonthOfHebrewYear(k.year), k.months);
        const AbsoluteDay first = FirstDayOfHebrewYear(k.year);
        EXPECT_EQ(HebrewFromAbsolute(first), (DateTriple{7, 1, k.year}));
        EXPECT_EQ(HebrewFromAbsolute(first + k.days - 1), (DateTriple{6, 29, k.year}));
        for (int32_t i = 0; i < k.days; ++i) {
            ASSERT_EQ(DayOfHebrewYear(HebrewFromAbsolute(first + i)), i);
        }
    }
}

TEST(YearMarks, DatesThatAreNoDayOfTheirYearHaveNoPlace) {
    const DateTriple kNoDays[] = {
        {13, 1, 5769},  // Adar II in a common year
        {8, 30, 5768},  // 30 Cheshvan in a year of short months
        {9, 30, 5768},  // 30 Kislev too
        {8, 31, 5771},  // the lessons' extra slot is no day
        {7, 0, 5769},   // day 0
        {0, 1, 5769},   // month 0
        {14, 1, 5768},  // month 14
        {7, 1, 0},      // year 0
        {6, 30, 5769},  // Elul has 29 days
    };
    for (const DateTriple& d : kNoDays) {
        SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day) + "/" +
                     std::to_string(d.year));
        EXPECT_EQ(DayOfHebrewYear(d), -1);
    }
    EXPECT_EQ(DayOfHebrewYear({8, 30, 5771}), 59);  // a long Cheshvan has its 30th
    EXPECT_EQ(DayOfHebrewYear({13, 29, 5768}), DayOfHebrewYear({1, 1, 5768}) - 1);
}

TEST(YearMarks, TheStoredFormIsOneBitPerDayAndReadsBackExactly) {
    for (const YearKind& k : kYears) {
        SCOPED_TRACE(k.year);
        YearMarks marks = EmptyYearMarks(k.year);
        const std::vector<uint8_t> empty = EncodeYearMarks(marks);
        ASSERT_EQ(empty.size(), 1u + static_cast<size_t>((k.days + 7) / 8));
        EXPECT_EQ(empty[0], kYearMarksFormat);
        for (int32_t i : {0, 1, 7, 8, 100, k.days - 2, k.days - 1}) marks.read.set(i);
        const std::vector<uint8_t> bytes = EncodeYearMarks(marks);
        EXPECT_EQ(bytes[1], 0x83);  // days 0, 1 and 7
        EXPECT_EQ(bytes[2], 0x01);  // day 8
        const DecodedYearMarks back = DecodeYearMarks(k.year, bytes);
        ASSERT_TRUE(back.marks) << back.error;
        EXPECT_EQ(*back.marks, marks);
        EXPECT_TRUE(IsMarked(*back.marks, k.days - 1));
        EXPECT_FALSE(IsMarked(*back.marks, k.days));
        EXPECT_FALSE(IsMarked(*back.marks, -1));
        // Every day read at once.
        YearMarks full = EmptyYearMarks(k.year);
        for (int32_t i = 0; i < k.days; ++i) full.read.set(i);
        const DecodedYearMarks fullBack = DecodeYearMarks(k.year, EncodeYearMarks(full));
        ASSERT_TRUE(fullBack.marks) << fullBack.error;
        EXPECT_EQ(*fullBack.marks, full);
    }
}

TEST(YearMarks, DamagedValuesAreRefusedWithAReason) {
    // 5769 has 354 days: 1 + 45 bytes, the last one using 2 bits.
    const std::vector<uint8_t> good = EncodeYearMarks(EmptyYearMarks(5769));
    ASSERT_EQ(good.size(), 46u);
    // The good value with byte `at` set to `to` (at = size: one byte added).
    const auto with = [&](size_t at, uint8_t to) {
        std::vector<uint8_t> bytes = good;
        bytes.resize(std::max(bytes.size(), at + 1));
        bytes[at] = to;
        return bytes;
    };
    const std::vector<uint8_t> shortValue(good.begin(), good.end() - 1);
    struct Damage {
        const char* what;
        int32_t year;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Damage kDamages[] = {
        {"empty", 5769, {}, "empty"},
        {"unknown format", 5769, with(0, 2), "unknown format 2"},
        {"one byte short", 5769, shortValue, "45 bytes"},
        {"one byte long", 5769, with(46, 0), "47 bytes"},
        {"a leap year's value", 5769, EncodeYearMarks(EmptyYearMarks(5768)), "bytes where"},
        {"a mark past the last day", 5769, with(45, 0x04), "past"},
        {"the top padding bit", 5769, with(45, 0x80), "past"},
        {"a year outside the calendar", 0, good, "outside"},
    };
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        const DecodedYearMarks decoded = DecodeYearMarks(d.year, d.bytes);
        EXPECT_FALSE(decoded.marks);
        EXPECT_NE(decoded.error.find(d.reason), std::string::npos) << decoded.error;
    }
    // The last two real days' bits are allowed.
    EXPECT_TRUE(DecodeYearMarks(5769, with(45, 0x03)).marks);
}

}  // namespace
}  // namespace kelvo

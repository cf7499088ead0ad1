// The marks of one Hebrew year: which of its days the learner has read, one
// bit per day, and the stored form of those bits.
//
// A day is its Hebrew date (year, month, day) in the months of its own year, so
// a day counts once however it was reached. Day 0 of a year is its 1 Tishrei;
// the last is 29 Elul, day DaysInHebrewYear(year) - 1.
//
// Stored form, one value per year: a format byte (1), then the days' bits, day
// i in bit i % 8 of byte 1 + i / 8, the bits past the year's last day clear. A
// value of any other length, format or padding is refused with a reason;
// DecodeYearMarks never reads outside the bytes it is given.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

// The longest Hebrew year: a leap year with a long Cheshvan.
inline constexpr int32_t kMaxDaysInHebrewYear = 385;
inline constexpr uint8_t kYearMarksFormat = 1;

struct YearMarks {
    int32_t year = 0;
    int32_t days = 0;  // days in the year, [353, 385]
    std::bitset<kMaxDaysInHebrewYear> read;
    friend bool operator==(const YearMarks&, const YearMarks&) = default;
};

// No day of the year read.
YearMarks EmptyYearMarks(int32_t year);

// 1 Tishrei of a Hebrew year.
AbsoluteDay FirstDayOfHebrewYear(int32_t year);

// The day's place in its year, [0, days - 1], or -1 for a date that is no day
// of its year (a month the year lacks, day 0, a day past the month's end).
int32_t DayOfHebrewYear(const DateTriple& hebrewDate);

// Whether a day is marked; false for an index outside the year.
bool IsMarked(const YearMarks& marks, int32_t dayOfYear);

// The stored value: 1 + ceil(days / 8) bytes, 46 to 50.
std::vector<uint8_t> EncodeYearMarks(const YearMarks& marks);

struct DecodedYearMarks {
    std::optional<YearMarks> marks;
    std::string error;  // why the bytes are not this year's marks
};

// The marks of `year` from its stored value.
DecodedYearMarks DecodeYearMarks(int32_t year, std::span<const uint8_t> bytes);

}  // namespace kelvo

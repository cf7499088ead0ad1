// Day arithmetic between absolute days, Gregorian dates and Hebrew dates.
//
// Small pure functions over plain 32-bit integers, in the fixed Hebrew calendar's
// reference formulation (molad arithmetic in parts, four postponement rules, the
// 19-year leap cycle). AbsoluteDay 1 is 1 January of year 1 (proleptic Gregorian).
// The functions are defined for days >= 1 and years >= 1. Only LocalDate reads
// the clock.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

using AbsoluteDay = int32_t;

// The arithmetic stays exact and within 32 bits for days 1 .. kLastAbsoluteDay
// (31 December of Gregorian year 1,000,000) and Hebrew years 1 .. kLastHebrewYear.
inline constexpr AbsoluteDay kLastAbsoluteDay = 365242500;
inline constexpr int32_t kLastHebrewYear = 1100000;

// A Gregorian or a Hebrew date. Hebrew months: 1 Nisan ... 7 Tishrei ... 12 Adar
// (Adar I in a leap year), 13 Adar II.
struct DateTriple {
    int32_t month = 0;
    int32_t day = 0;
    int32_t year = 0;
    friend bool operator==(const DateTriple&, const DateTriple&) = default;
};

bool HebrewLeapYear(int32_t year);
int32_t LastMonthOfHebrewYear(int32_t year);
int32_t HebrewElapsedDays(int32_t year);
int32_t DaysInHebrewYear(int32_t year);
bool LongCheshvan(int32_t year);
bool ShortKislev(int32_t year);
int32_t LastDayOfHebrewMonth(int32_t month, int32_t year);
AbsoluteDay AbsoluteFromHebrew(int32_t month, int32_t day, int32_t year);
DateTriple HebrewFromAbsolute(AbsoluteDay day);

bool GregorianLeapYear(int32_t year);
int32_t GregorianDayOfYear(int32_t month, int32_t day, int32_t year);
AbsoluteDay AbsoluteFromGregorian(int32_t month, int32_t day, int32_t year);
DateTriple GregorianFromAbsolute(AbsoluteDay day);
// The day's Gregorian date as year-month-day, "2026-12-18" (the year in four
// digits at least, "0001-01-01").
std::string IsoDateText(AbsoluteDay day);

// Today's local Gregorian date from the platform clock.
DateTriple LocalDate();

}  // namespace kelvo

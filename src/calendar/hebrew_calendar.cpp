// Day arithmetic between absolute days, Gregorian dates and Hebrew dates.
//
// Each operation is a constexpr function in the anonymous namespace, so that
// known dates can be pinned with static_assert below; the public functions of
// the header forward to them. The Hebrew year comes from the molad of Tishrei
// (counted in parts of 1/1080 hour) and the four postponement rules; months are
// summed from Tishrei. A day's Hebrew year is estimated from the mean year and
// corrected against the real new years, then its months are walked from Tishrei.
// The range comments hold for days 1 .. kLastAbsoluteDay and Hebrew years
// 1 .. kLastHebrewYear + 1 (YearLength looks one year ahead); every value then
// fits in 32 bits, except the one product of the year estimate, taken in 64.
#include "calendar/hebrew_calendar.h"

#include <cstdio>

namespace kelvo {
namespace {

constexpr int32_t kCommonMonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kLeapMonthLengths[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 1 Tishrei of year y is AbsoluteDay ElapsedDays(y) - kHebrewEpochOffset + 1.
constexpr int32_t kHebrewEpochOffset = 1373429;

// The mean Hebrew year, 235 months of 29 13753/25920 days in 19 years, is
// kMeanYearDays / kMeanYearDivisor days.
constexpr int64_t kMeanYearDays = 179876755;
constexpr int64_t kMeanYearDivisor = 492480;

constexpr bool IsHebrewLeap(int32_t year) {
    return (7 * year + 1) % 19 < 7;
}

constexpr int32_t LastMonthOf(int32_t year) {
    return IsHebrewLeap(year) ? 13 : 12;
}

constexpr int32_t ElapsedDays(int32_t year) {
    const int32_t cycles = (year - 1) / 19;                                        // [0, 57894]
    const int32_t inCycle = (year - 1) % 19;                                       // [0, 18]
    const int32_t months = 235 * cycles + 12 * inCycle + (7 * inCycle + 1) / 19;   // [0, 13605263]
    const int32_t parts = 204 + 793 * (months % 1080);                             // [204, 855851]
    const int32_t hours = 5 + 12 * months + 793 * (months / 1080) + parts / 1080;  // [5, 173253374]
    int32_t day = 1 + 29 * months + hours / 24;                                    // [1, 401771520]
    const int32_t moladParts = 1080 * (hours % 24) + parts % 1080;                 // [0, 25919]
    const int32_t weekday = day % 7;                                               // [0, 6]
    if (moladParts >= 19440 || (weekday == 2 && moladParts >= 9924 && !IsHebrewLeap(year)) ||
        (weekday == 1 && moladParts >= 16789 && (7 * year - 6) % 19 < 7)) {
        ++day;
    }
    const int32_t postponed = day % 7;  // [0, 6]
    if (postponed == 0 || postponed == 3 || postponed == 5) {
        ++day;
    }
    return day;
}

constexpr int32_t YearLength(int32_t year) {
    return ElapsedDays(year + 1) - ElapsedDays(year);  // 353-355 or 383-385
}

constexpr bool IsLongCheshvan(int32_t year) {
    return YearLength(year) % 10 == 5;
}

constexpr bool IsShortKislev(int32_t year) {
    return YearLength(year) % 10 == 3;
}

constexpr int32_t HebrewMonthLength(int32_t month, int32_t year) {
    if (month == 2 || month == 4 || month == 6 || month == 10 || month == 13) {
        return 29;
    }
    if (month == 12 && !IsHebrewLeap(year)) {
        return 29;
    }
    if (month == 8 && !IsLongCheshvan(year)) {
        return 29;
    }
    if (month == 9 && IsShortKislev(year)) {
        return 29;
    }
    return 30;
}

// The day is not checked against the month's length: day 31 of a month is the
// day after its 30th, or two days after its 29th.
constexpr AbsoluteDay FromHebrew(int32_t month, int32_t day, int32_t year) {
    int32_t total = day;  // [day, day + 384]
    if (month >= 7) {
        for (int32_t k = 7; k < month; ++k) {
            total += HebrewMonthLength(k, year);
        }
    } else {
        for (int32_t k = 7, last = LastMonthOf(year); k <= last; ++k) {
            total += HebrewMonthLength(k, year);
        }
        for (int32_t k = 1; k < month; ++k) {
            total += HebrewMonthLength(k, year);
        }
    }
    return ElapsedDays(year) + total - kHebrewEpochOffset;
}

constexpr bool IsGregorianLeap(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int32_t DayOfGregorianYear(int32_t month, int32_t day, int32_t year) {
    int32_t n = day + 31 * (month - 1);  // [1, 372]
    if (month > 2) {
        n -= (4 * month + 23) / 10;  // [3, 7]
        if (IsGregorianLeap(year)) {
            ++n;
        }
    }
    return n;  // [1, 366] for a valid date
}

constexpr AbsoluteDay FromGregorian(int32_t month, int32_t day, int32_t year) {
    const int32_t before = year - 1;  // [0, 999999]
    return DayOfGregorianYear(month, day, year) + 365 * before + before / 4 - before / 100 +
           before / 400;
}

constexpr DateTriple ToGregorian(AbsoluteDay day) {
    const int32_t d0 = day - 1;                            // [0, kLastAbsoluteDay - 1]
    const int32_t p400 = d0 / 146097;                      // [0, 2499]
    int32_t rest = d0 % 146097;                            // [0, 146096]
    const int32_t p100 = rest / 36524;                     // [0, 4]
    rest %= 36524;                                         // [0, 36523]
    const int32_t p4 = rest / 1461;                        // [0, 24]
    rest %= 1461;                                          // [0, 1460]
    const int32_t p1 = rest / 365;                         // [0, 4]
    int32_t dayOfYear = rest % 365 + 1;                    // [1, 365]
    int32_t year = 400 * p400 + 100 * p100 + 4 * p4 + p1;  // [0, 999999]
    if (p100 == 4 || p1 == 4) {
        return {12, 31, year};  // the last day of a 400-year or 4-year cycle
    }
    ++year;
    const int32_t* lengths = IsGregorianLeap(year) ? kLeapMonthLengths : kCommonMonthLengths;
    int32_t month = 1;  // [1, 12]
    while (lengths[month] < dayOfYear) {
        dayOfYear -= lengths[month];
        ++month;
    }
    return {month, dayOfYear, year};
}

// The Hebrew year holding a day: elapsed is the day counted as ElapsedDays counts.
// The estimate from the mean year is within a year of the truth (a new year lies
// at most a few days from its mean place), and the two loops make it exact.
constexpr int32_t HebrewYearOf(int32_t elapsed) {
    int32_t year = static_cast<int32_t>(elapsed * kMeanYearDivisor / kMeanYearDays) + 1;
    // year: [3761, 1003749]; the product [6.8e11, 1.81e14] is taken in 64 bits.
    while (year > 1 && ElapsedDays(year) > elapsed) {
        --year;
    }
    while (ElapsedDays(year + 1) <= elapsed) {
        ++year;
    }
    return year;
}

constexpr DateTriple ToHebrew(AbsoluteDay day) {
    const int32_t elapsed = day + kHebrewEpochOffset - 1;  // [1373429, 366615928]
    const int32_t year = HebrewYearOf(elapsed);            // [3761, 1003749]
    const int32_t last = LastMonthOf(year);                // 12 or 13
    int32_t rest = elapsed - ElapsedDays(year);            // [0, 384], days after 1 Tishrei
    int32_t month = 7;                                     // [1, 13]
    // The months of the year in calendar order: Tishrei .. Adar (II), Nisan .. Elul.
    while (rest >= HebrewMonthLength(month, year)) {
        rest -= HebrewMonthLength(month, year);
        month = month % last + 1;
    }
    return {month, rest + 1, year};
}

static_assert(FromGregorian(1, 1, 1) == 1);
static_assert(ToGregorian(1) == DateTriple{1, 1, 1});
static_assert(FromGregorian(9, 13, 2007) == 732932);
static_assert(ToHebrew(732932) == DateTriple{7, 1, 5768});
static_assert(FromHebrew(7, 1, 1) == -1373427);  // the calendar's epoch
static_assert(YearLength(5768) == 383 && YearLength(5769) == 354 && YearLength(5771) == 385);
static_assert(FromGregorian(12, 31, 1000000) == kLastAbsoluteDay);
static_assert(ToHebrew(1) == DateTriple{10, 18, 3761});
// Far dates, where 1 Tishrei falls in August (year 7) or the day before 1 Nisan in
// May (6774) of the Gregorian year.
static_assert(ToHebrew(FromGregorian(8, 30, 7)) == DateTriple{7, 1, 3768});
static_assert(ToHebrew(FromGregorian(5, 1, 6774)) == DateTriple{13, 29, 10534});
static_assert(ToHebrew(FromGregorian(12, 1, 9999)) == DateTriple{7, 28, 13760});
static_assert(ToHebrew(kLastAbsoluteDay) == DateTriple{13, 9, 1003749});
static_assert(ToHebrew(kLastAbsoluteDay).year + 4 <= kLastHebrewYear);

}  // namespace

bool HebrewLeapYear(int32_t year) {
    return IsHebrewLeap(year);
}
int32_t LastMonthOfHebrewYear(int32_t year) {
    return LastMonthOf(year);
}
int32_t HebrewElapsedDays(int32_t year) {
    return ElapsedDays(year);
}
int32_t DaysInHebrewYear(int32_t year) {
    return YearLength(year);
}
bool LongCheshvan(int32_t year) {
    return IsLongCheshvan(year);
}
bool ShortKislev(int32_t year) {
    return IsShortKislev(year);
}
int32_t LastDayOfHebrewMonth(int32_t month, int32_t year) {
    return HebrewMonthLength(month, year);
}
AbsoluteDay AbsoluteFromHebrew(int32_t month, int32_t day, int32_t year) {
    return FromHebrew(month, day, year);
}
DateTriple HebrewFromAbsolute(AbsoluteDay day) {
    return ToHebrew(day);
}

bool GregorianLeapYear(int32_t year) {
    return IsGregorianLeap(year);
}
int32_t GregorianDayOfYear(int32_t month, int32_t day, int32_t year) {
    return DayOfGregorianYear(month, day, year);
}
AbsoluteDay AbsoluteFromGregorian(int32_t month, int32_t day, int32_t year) {
    return FromGregorian(month, day, year);
}
DateTriple GregorianFromAbsolute(AbsoluteDay day) {
    return ToGregorian(day);
}

std::string IsoDateText(AbsoluteDay day) {
    const DateTriple g = GregorianFromAbsolute(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(g.year),
                  static_cast<int>(g.month), static_cast<int>(g.day));
    return text;
}

}  // namespace kelvo

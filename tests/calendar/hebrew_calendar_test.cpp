// Day arithmetic: known dates, year kinds, a day-by-day sweep over 1900-2100
// checked against the standard library's civil calendar and the fixed rules of
// the Hebrew year (which weekdays a new year may start on, which lengths it has),
// and a sampled sweep over the whole range the arithmetic accepts.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/hebrew_calendar.h"
#include "calendar/local_date_source.h"
#include "case_name.h"

namespace kelvo {
namespace {

// AbsoluteDay of 1 January 1970, where std::chrono's sys_days count from.
constexpr AbsoluteDay kUnixEpoch = 719163;

AbsoluteDay ChronoAbsolute(const std::chrono::year_month_day& ymd) {
    return static_cast<AbsoluteDay>(std::chrono::sys_days(ymd).time_since_epoch().count()) +
           kUnixEpoch;
}

// AbsoluteDay 1 is a Monday, so day % 7 is 0 on Sundays.
int Weekday(AbsoluteDay day) {
    return day % 7;
}

struct KnownDate {
    DateTriple gregorian;
    AbsoluteDay absolute;
    DateTriple hebrew;
};

class KnownDates : public ::testing::TestWithParam<KnownDate> {};

TEST_P(KnownDates, ConvertBothWays) {
    const KnownDate& k = GetParam();
    const DateTriple& g = k.gregorian;
    EXPECT_EQ(AbsoluteFromGregorian(g.month, g.day, g.year), k.absolute);
    EXPECT_EQ(GregorianFromAbsolute(k.absolute), g);
    EXPECT_EQ(HebrewFromAbsolute(k.absolute), k.hebrew);
    EXPECT_EQ(AbsoluteFromHebrew(k.hebrew.month, k.hebrew.day, k.hebrew.year), k.absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownDates,
    ::testing::Values(
        // The first day, and the first day the Hebrew search can reach.
        KnownDate{{1, 1, 1}, 1, {10, 18, 3761}},
        // Last days of a 4-year and of a 400-year cycle take their own branch.
        KnownDate{{12, 31, 1996}, 729024, {10, 21, 5757}},
        KnownDate{{12, 31, 2000}, 730485, {10, 5, 5761}},
        KnownDate{{9, 13, 2007}, 732932, {7, 1, 5768}},
        KnownDate{{3, 20, 2007}, 732755, {1, 1, 5767}},
        // The first Adar of a leap year.
        KnownDate{{2, 29, 2000}, 730179, {12, 23, 5760}},
        // An October date before the new year resolves to the old year's Elul.
        KnownDate{{10, 3, 2005}, 732222, {6, 29, 5765}},
        KnownDate{{10, 4, 2005}, 732223, {7, 1, 5766}},
        // Second Adar, and a January start that must walk from Kislev to Tevet.
        KnownDate{{3, 14, 2008}, 733115, {13, 7, 5768}},
        KnownDate{{1, 1, 2009}, 733408, {10, 5, 5769}},
        // Passover of 2024 and 2025 (15 Nisan).
        KnownDate{{4, 23, 2024}, 738999, {1, 15, 5784}},
        KnownDate{{4, 13, 2025}, 739354, {1, 15, 5785}},
        // Far from the present the Hebrew year starts in another Gregorian month:
        // in August in year 7, and the day before 1 Nisan falls in May in 6774.
        KnownDate{{8, 30, 7}, 2433, {7, 1, 3768}},
        KnownDate{{5, 1, 6774}, 2473908, {13, 29, 10534}},
        KnownDate{{12, 1, 9999}, 3652029, {7, 28, 13760}},
        KnownDate{{12, 31, 9999}, 3652059, {8, 28, 13760}},
        KnownDate{{12, 31, 1000000}, kLastAbsoluteDay, {13, 9, 1003749}}),
    [](const ::testing::TestParamInfo<KnownDate>& info) {
        const DateTriple& g = info.param.gregorian;
        return CaseName("Gregorian " + std::to_string(g.year) + " " + std::to_string(g.month) +
                            " " + std::to_string(g.day),
                        info.index);
    });

// Gregorian dates of 1 Tishrei, from published calendars.
TEST(HebrewNewYear, MatchesPublishedDates) {
    const struct {
        int32_t hebrewYear;
        DateTriple gregorian;
    } cases[] = {
        {5760, {9, 11, 1999}}, {5761, {9, 30, 2000}}, {5762, {9, 18, 2001}}, {5763, {9, 7, 2002}},
        {5764, {9, 27, 2003}}, {5765, {9, 16, 2004}}, {5766, {10, 4, 2005}}, {5767, {9, 23, 2006}},
        {5768, {9, 13, 2007}}, {5769, {9, 30, 2008}}, {5770, {9, 19, 2009}}, {5771, {9, 9, 2010}},
        {5772, {9, 29, 2011}}, {5773, {9, 17, 2012}}, {5774, {9, 5, 2013}},  {5775, {9, 25, 2014}},
        {5776, {9, 14, 2015}}, {5777, {10, 3, 2016}}, {5778, {9, 21, 2017}}, {5779, {9, 10, 2018}},
        {5780, {9, 30, 2019}}, {5781, {9, 19, 2020}}, {5782, {9, 7, 2021}},  {5783, {9, 26, 2022}},
        {5784, {9, 16, 2023}}, {5785, {10, 3, 2024}}, {5786, {9, 23, 2025}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hebrewYear);
        const DateTriple& g = c.gregorian;
        EXPECT_EQ(AbsoluteFromHebrew(7, 1, c.hebrewYear),
                  AbsoluteFromGregorian(g.month, g.day, g.year));
        EXPECT_EQ(AbsoluteFromHebrew(7, 1, c.hebrewYear),
                  HebrewElapsedDays(c.hebrewYear) - 1373428);
    }
}

TEST(HebrewYearKinds, LengthsAndShortOrLongMonths) {
    const struct {
        int32_t year;
        bool leap;
        int32_t days;
        int32_t cheshvan;
        int32_t kislev;
    } cases[] = {
        {5767, false, 355, 30, 30}, {5768, true, 383, 29, 29}, {5769, false, 354, 29, 30},
        {5770, false, 355, 30, 30}, {5771, true, 385, 30, 30}, {5784, true, 383, 29, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(HebrewLeapYear(c.year), c.leap);
        EXPECT_EQ(LastMonthOfHebrewYear(c.year), c.leap ? 13 : 12);
        EXPECT_EQ(DaysInHebrewYear(c.year), c.days);
        EXPECT_EQ(LongCheshvan(c.year), c.cheshvan == 30);
        EXPECT_EQ(ShortKislev(c.year), c.kislev == 29);
        EXPECT_EQ(LastDayOfHebrewMonth(8, c.year), c.cheshvan);
        EXPECT_EQ(LastDayOfHebrewMonth(9, c.year), c.kislev);
        EXPECT_EQ(LastDayOfHebrewMonth(12, c.year), c.leap ? 30 : 29);
        // Day 31 of Cheshvan is the day after its 30th or two days after its 29th.
        const AbsoluteDay firstKislev = AbsoluteFromHebrew(9, 1, c.year);
        EXPECT_EQ(AbsoluteFromHebrew(8, 31, c.year), firstKislev + (c.cheshvan == 30 ? 0 : 1));
    }
}

TEST(IsoDateText, YearMonthDayWithTheYearInFourDigitsAtLeast) {
    EXPECT_EQ(IsoDateText(AbsoluteFromGregorian(12, 18, 2026)), "2026-12-18");
    EXPECT_EQ(IsoDateText(1), "0001-01-01");
    EXPECT_EQ(IsoDateText(AbsoluteFromGregorian(2, 29, 2024)), "2024-02-29");
    EXPECT_EQ(IsoDateText(kLastAbsoluteDay), "1000000-12-31");
}

TEST(GregorianDayOfYear, CountsLeapDays) {
    EXPECT_EQ(GregorianDayOfYear(3, 1, 1900), 60);
    EXPECT_EQ(GregorianDayOfYear(3, 1, 2000), 61);
    EXPECT_EQ(GregorianDayOfYear(12, 31, 2100), 365);
    EXPECT_EQ(GregorianDayOfYear(12, 31, 2004), 366);
    EXPECT_FALSE(GregorianLeapYear(1900));
    EXPECT_TRUE(GregorianLeapYear(2000));
}

// The clock's date is a real day of this century, counted as the calendar counts.
TEST(LocalDate, ReadsTheClock) {
    const DateTriple today = LocalDate();
    EXPECT_GE(today.year, 2024);
    EXPECT_LT(today.year, 2100);
    const AbsoluteDay day = AbsoluteFromGregorian(today.month, today.day, today.year);
    EXPECT_EQ(GregorianFromAbsolute(day), today);
}

#ifndef _WIN32
// TZ names the zone only on POSIX systems; Windows takes it from its own settings.
// A change of zone shows at the next reading: 26 hours apart, the two zones'
// dates differ by one or two days, and the time to midnight is never more than
// a day in a zone without summer time.
TEST(LocalDate, ReadingFollowsAChangeOfZone) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    ASSERT_EQ(setenv("TZ", "<+14>-14", 1), 0);
    const LocalClockTime east = ReadLocalClock();
    ASSERT_EQ(setenv("TZ", "<-12>12", 1), 0);
    const LocalClockTime west = ReadLocalClock();
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    const auto day = [](const DateTriple& d) {
        return AbsoluteFromGregorian(d.month, d.day, d.year);
    };
    const int32_t apart = day(east.date) - day(west.date);
    EXPECT_TRUE(apart == 1 || apart == 2) << apart;
    for (const LocalClockTime& t : {east, west}) {
        EXPECT_GE(t.msToMidnight, 1);
        EXPECT_LE(t.msToMidnight, 24 * 60 * 60 * 1000);
    }
    // 26 hours later in the day in the east: 2 hours earlier on the clock face.
    const int32_t twoHours = 2 * 60 * 60 * 1000;
    const int32_t diff =
        (west.msToMidnight - east.msToMidnight + 24 * 60 * 60 * 1000) % (24 * 60 * 60 * 1000);
    EXPECT_NEAR(diff, twoHours, 5000);
}
#endif  // _WIN32

// Whether day a, whose Hebrew date is h, is a real date that converts back to a
// and follows the previous day's date `before` by one day; new years must obey the
// calendar's rules. Returns a description of the fault, empty when there is none.
std::string CheckHebrewDay(AbsoluteDay a, const DateTriple& h, const DateTriple& before) {
    bool ok = AbsoluteFromHebrew(h.month, h.day, h.year) == a;
    ok = ok && h.month >= 1 && h.month <= LastMonthOfHebrewYear(h.year);
    ok = ok && h.day >= 1 && h.day <= LastDayOfHebrewMonth(h.month, h.year);
    if (h.day == 1) {
        const int32_t expectedMonth =
            before.month == LastMonthOfHebrewYear(before.year) ? 1 : before.month + 1;
        ok = ok && before.day == LastDayOfHebrewMonth(before.month, before.year);
        ok = ok && h.month == expectedMonth;
        ok = ok && h.year == before.year + (h.month == 7 ? 1 : 0);
    } else {
        ok = ok && h.month == before.month && h.year == before.year && h.day == before.day + 1;
    }
    if (h.month == 7 && h.day == 1) {
        // A new year never starts on Sunday, Wednesday or Friday.
        ok = ok && Weekday(a) != 0 && Weekday(a) != 3 && Weekday(a) != 5;
        const int32_t length = DaysInHebrewYear(h.year);
        ok = ok && (HebrewLeapYear(h.year) ? (length >= 383 && length <= 385)
                                           : (length >= 353 && length <= 355));
    }
    if (ok) return {};
    std::ostringstream text;
    text << "day " << a << ": Hebrew " << h.year << '-' << h.month << '-' << h.day << " after "
         << before.year << '-' << before.month << '-' << before.day;
    return text.str();
}

// Every day of 1900-2100: consecutive numbers, exact round trips, Hebrew days that
// advance by one within their month, and new years that obey the calendar's rules.
TEST(CalendarSweep, Years1900To2100) {
    using namespace std::chrono;
    const AbsoluteDay first = AbsoluteFromGregorian(1, 1, 1900);
    const AbsoluteDay last = AbsoluteFromGregorian(12, 31, 2100);
    ASSERT_EQ(first, ChronoAbsolute(year{1900} / January / 1));
    DateTriple previousHebrew = HebrewFromAbsolute(first - 1);
    int failures = 0;
    for (AbsoluteDay a = first; a <= last && failures < 10; ++a) {
        const DateTriple g = GregorianFromAbsolute(a);
        const DateTriple h = HebrewFromAbsolute(a);
        const year_month_day ymd = sys_days(days(a - kUnixEpoch));
        const bool gregorianOk = g.year == static_cast<int>(ymd.year()) &&
                                 g.month == static_cast<int>(static_cast<unsigned>(ymd.month())) &&
                                 g.day == static_cast<int>(static_cast<unsigned>(ymd.day())) &&
                                 AbsoluteFromGregorian(g.month, g.day, g.year) == a;
        const std::string fault = CheckHebrewDay(a, h, previousHebrew);
        if (!gregorianOk || !fault.empty()) {
            ++failures;
            ADD_FAILURE() << "day " << a << ": Gregorian " << g.year << '-' << g.month << '-'
                          << g.day << "; " << fault;
        }
        previousHebrew = h;
    }
}

// Runs of consecutive days spread over the whole accepted range, from day 1 to
// kLastAbsoluteDay. Each run is longer than a leap year, so it crosses every month
// boundary and a new year; the stride shares no period with either calendar.
TEST(CalendarSweep, SampledRunsOverTheWholeRange) {
    constexpr AbsoluteDay kRunLength = 400;
    constexpr AbsoluteDay kStride = 182617;
    std::vector<AbsoluteDay> starts;
    for (AbsoluteDay start = 1; start <= kLastAbsoluteDay - kRunLength; start += kStride) {
        starts.push_back(start);
    }
    starts.push_back(kLastAbsoluteDay - kRunLength + 1);
    int failures = 0;
    for (const AbsoluteDay start : starts) {
        DateTriple previous = HebrewFromAbsolute(start);
        if (AbsoluteFromHebrew(previous.month, previous.day, previous.year) != start ||
            previous.day < 1 ||
            previous.day > LastDayOfHebrewMonth(previous.month, previous.year)) {
            ADD_FAILURE() << "day " << start << ": Hebrew " << previous.year << '-'
                          << previous.month << '-' << previous.day;
            if (++failures >= 10) return;
            continue;
        }
        for (AbsoluteDay a = start + 1; a < start + kRunLength; ++a) {
            const DateTriple g = GregorianFromAbsolute(a);
            const DateTriple h = HebrewFromAbsolute(a);
            std::string fault = CheckHebrewDay(a, h, previous);
            if (AbsoluteFromGregorian(g.month, g.day, g.year) != a) fault += " (Gregorian)";
            if (!fault.empty()) {
                ADD_FAILURE() << fault;
                if (++failures >= 10) return;
            }
            previous = h;
        }
    }
}

}  // namespace
}  // namespace kelvo

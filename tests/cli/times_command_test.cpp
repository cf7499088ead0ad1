// kelvo-cli times and today as a process: the printed sun times, the day in
// force on either side of a turn, and every kind of bad argument ending with
// status 2 and a message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "config_home.h"

namespace kelvo {
namespace {

using Args = std::vector<std::string>;

// The two dates are an inclusive range, so 26 to 28 March prints three lines. The place supplies
// the zone as well as the coordinates, since no --tz is given, and the clock offset has to be
// taken for each date: one offset for the whole range would lose the hour between 17:55 and 18:55.
TEST(TimesCommand, PrintsSunsetAndNightfallInTheZone) {
    // Israel's summer time begins on the morning of 27 March 2026 (hebcal: sunset
    // 17:55, 18:55, 18:56).
    const CliResult r = RunCli({"times", "2026-03-26", "2026-03-28", "--place", "Jerusalem"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "2026-03-26 sunset 17:55 nightfall 18:31\n"
              "2026-03-27 sunset 18:55 nightfall 19:32\n"
              "2026-03-28 sunset 18:56 nightfall 19:32\n");
}

TEST(TimesCommand, NoneWhereTheSunDoesNotGoDownAndTimesPastMidnightAsTheClockShows) {
    const CliResult polar = RunCli({"times", "2026-06-21", "2026-06-21", "--lat", "69.65", "--lon",
                                    "18.95", "--tz", "Europe/Oslo"});
    EXPECT_EQ(polar.status, 0) << polar.err;
    EXPECT_EQ(polar.out, "2026-06-21 sunset none nightfall none\n");
    // In midwinter the sun stays below the horizon, so there is no sunset to print, yet it still
    // sinks to the depth that counts as nightfall at 14:43. Nightfall must therefore be worked out
    // on its own and not be dropped because sunset is none.
    const CliResult night = RunCli({"times", "2026-12-21", "2026-12-21", "--lat", "69.65", "--lon",
                                    "18.95", "--tz", "Europe/Oslo"});
    EXPECT_EQ(night.out, "2026-12-21 sunset none nightfall 14:43\n");
    // Nightfall at 00:12 falls on the clock of 22 June but stays in the row of 21 June, the
    // evening it belongs to.
    const CliResult aberdeen = RunCli({"times", "2026-06-21", "2026-06-21", "--lat", "57.15",
                                       "--lon", "-2.1", "--tz", "Europe/London"});
    EXPECT_EQ(aberdeen.out, "2026-06-21 sunset 22:08 nightfall 00:12\n");
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and underscores
// and refuses duplicates.
struct BadCase {
    const char* name;
    Args args;
    // GoogleTest finds this by argument-dependent lookup and shows the name in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadTimesArgs : public testing::TestWithParam<BadCase> {};

// Empty standard output means that the arguments are refused before a result line is printed, so a
// script never takes half an answer for a whole one.
TEST_P(BadTimesArgs, EndWithStatusTwoAndAMessage) {
    const CliResult r = RunCli(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("kelvo-cli"), std::string::npos) << r.err;
}

// Number parsers commonly accept nan and inf, and nan compares false with both bounds, so a plain
// range check can let it through. 10N begins with a valid number and must be refused for what
// follows it. 90.5 and -181 lie just beyond the ends of latitude and longitude.
const BadCase kBadCases[] = {
    {"TimesWithoutLocation", {"times", "2026-01-01", "2026-01-02"}},
    {"TimesLatitudeAlone", {"times", "2026-01-01", "2026-01-02", "--lat", "10"}},
    {"TimesLatitudeOutOfRange",
     {"times", "2026-01-01", "2026-01-01", "--lat", "90.5", "--lon", "0"}},
    {"TimesLongitudeOutOfRange",
     {"times", "2026-01-01", "2026-01-01", "--lat", "0", "--lon", "-181"}},
    {"TimesLatitudeNotANumber",
     {"times", "2026-01-01", "2026-01-01", "--lat", "nan", "--lon", "0"}},
    {"TimesLatitudeInfinite", {"times", "2026-01-01", "2026-01-01", "--lat", "inf", "--lon", "0"}},
    {"TimesLatitudeWithText", {"times", "2026-01-01", "2026-01-01", "--lat", "10N", "--lon", "0"}},
    {"TimesUnknownZone",
     {"times", "2026-01-01", "2026-01-01", "--lat", "0", "--lon", "0", "--tz", "Mars/Base"}},
    {"TimesZoneOutsideTheDatabase",
     {"times", "2026-01-01", "2026-01-01", "--lat", "0", "--lon", "0", "--tz", "../../etc/passwd"}},
    {"TimesUnknownPlace", {"times", "2026-01-01", "2026-01-01", "--place", "Atlantis"}},
    {"TimesPlaceBesideCoordinates",
     {"times", "2026-01-01", "2026-01-01", "--place", "Tokyo", "--lat", "1", "--lon", "1"}},
    {"TimesFromAfterTo", {"times", "2026-01-02", "2026-01-01", "--place", "Tokyo"}},
    {"TimesBadDate", {"times", "2026-02-30", "2026-03-01", "--place", "Tokyo"}},
    {"TimesOneDate", {"times", "2026-02-01", "--place", "Tokyo"}},
    {"TimesUnknownOption", {"times", "2026-01-01", "2026-01-01", "--place", "Tokyo", "--utc"}},
    {"TimesMissingValue", {"times", "2026-01-01", "2026-01-01", "--place"}},
    {"TimesTwice", {"times", "2026-01-01", "2026-01-01", "--place", "Tokyo", "--place", "Lima"}},
    {"TodayMinutesOutOfRange", {"today", "--starts", "121", "--place", "Tokyo"}},
    {"TodayUnknownRule", {"today", "--starts", "dawn", "--place", "Tokyo"}},
    {"TodaySunsetWithoutLocation", {"today", "--starts", "sunset"}},
    {"TodayAtWithoutTime", {"today", "--at", "2026-03-27"}},
    {"TodayAtWithSpace", {"today", "--at", "2026-03-27 19:30"}},
    {"TodayAtHour24", {"today", "--at", "2026-03-27T24:00"}},
    {"TodayAtNoSuchDay", {"today", "--at", "2026-02-30T10:00"}},
    {"TodayStray", {"today", "tomorrow"}},
};

INSTANTIATE_TEST_SUITE_P(Cli, BadTimesArgs, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                             return std::string(info.param.name);
                         });

// The expected text comes from the dates command over a range of one day, so the tests of today
// check which day is chosen and not how a day is written out.
std::string DatesLine(const std::string& date) {
    return RunCli({"dates", date, date}).out;
}

// The store file of Linux: on Windows the store is the registry, whose own
// tests are in settings_tests.
#ifndef _WIN32
// The reader's store in a folder of the test's own, empty unless a test writes it.
class TodayCommand : public OwnConfigHomeTest {
  protected:
    // Each call replaces the whole file, and values must hold complete lines, each with its own
    // line end. The folder has to be made first because a stream does not create it, and the
    // temporary stream closes at the end of the statement, so the text is on disk before a command
    // is run.
    void Store(const std::string& values) {
        std::filesystem::create_directories(dir_ / "Velmora");
        std::ofstream(dir_ / "Velmora" / "kelvo-settings.reg")
            << "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
            << values;
    }
};

TEST_F(TodayCommand, TheReadersStoredChoiceServesWhenNoneIsGiven) {
    Store(
        "\"DayStart\"=\"nightfall\"\n"
        "\"DayStartLatitude\"=\"31.783300\"\n"
        "\"DayStartLongitude\"=\"35.216700\"\n"
        "\"DayStartZone\"=\"Asia/Jerusalem\"\n");
    const CliResult evening = RunCli({"today", "--at", "2026-03-27T19:33"});
    EXPECT_EQ(evening.status, 0) << evening.err;
    EXPECT_EQ(evening.out, DatesLine("2026-03-28"));
    // Words given beat the stored ones.
    EXPECT_EQ(RunCli({"today", "--at", "2026-03-27T19:33", "--starts", "midnight"}).out,
              DatesLine("2026-03-27"));
    // With the stored nightfall of 19:32 in force again, 19:31 is still the 27th, so the 28th seen
    // above at 19:33 comes from the turn and not from a fixed shift of one day.
    EXPECT_EQ(RunCli({"today", "--at", "2026-03-27T19:31"}).out, DatesLine("2026-03-27"));
}

TEST_F(TodayCommand, ABadStoredChoiceIsToldAndMidnightServes) {
    Store("\"DayStart\"=\"dusk\"\n");
    // The location is given but no --starts, so the rule still comes from the store. On the
    // equator in late March the sun sets soon after 18:00 UTC, so at 19:33 a sunset rule would
    // already give the 28th; the 27th shows that midnight was used.
    const CliResult r =
        RunCli({"today", "--at", "2026-03-27T19:33", "--lat", "0", "--lon", "0", "--tz", "UTC"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, DatesLine("2026-03-27"));
    EXPECT_NE(r.err.find("\"dusk\" cannot be read"), std::string::npos) << r.err;
}

#else
// The registry of the test's Wine prefix holds no stored choice.
using TodayCommand = ::testing::Test;
#endif

TEST_F(TodayCommand, TheDayInForceOnEitherSideOfTheTurn) {
    const Args jerusalem = {"--place", "Jerusalem"};
    auto today = [&](const std::string& at, const std::string& starts) {
        Args args = {"today", "--at", at, "--starts", starts};
        args.insert(args.end(), jerusalem.begin(), jerusalem.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    // Nightfall on 27 March 2026 is at 19:32.
    EXPECT_EQ(today("2026-03-27T19:31", "nightfall"), DatesLine("2026-03-27"));
    EXPECT_EQ(today("2026-03-27T19:33", "nightfall"), DatesLine("2026-03-28"));
    EXPECT_EQ(today("2026-03-27T23:59", "midnight"), DatesLine("2026-03-27"));
    // A number is minutes after sunset: 18:55 plus 60 puts the turn at 19:55. The moments tried
    // lie a minute to either side, so the seconds lost in rounding do not matter.
    EXPECT_EQ(today("2026-03-27T19:54", "60"), DatesLine("2026-03-27"));
    EXPECT_EQ(today("2026-03-27T19:56", "60"), DatesLine("2026-03-28"));
    // West of the date line, in the zone given.
    const CliResult samoa =
        RunCli({"today", "--at", "2026-01-01T19:31", "--starts", "nightfall", "--lat", "-14.2667",
                "--lon", "-170.7", "--tz", "Pacific/Pago_Pago"});
    // At 19:31 there it is already 06:31 on 2 January in UTC, so the evening has to be found from
    // the local date.
    EXPECT_EQ(samoa.out, DatesLine("2026-01-02")) << samoa.err;
}

std::string UtcDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    // The Microsoft function takes the result first and the time second, the reverse of the POSIX
    // one.
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

TEST_F(TodayCommand, WithoutAMomentTellsTodayNow) {
    const std::string before = UtcDateNow();
    // The zone is set to UTC so that the command's day can be compared with UtcDateNow on a
    // machine in any zone.
    const CliResult r = RunCli({"today", "--lat", "0", "--lon", "0", "--tz", "UTC"});
    const std::string after = UtcDateNow();
    EXPECT_EQ(r.status, 0) << r.err;
    // The run may straddle midnight.
    EXPECT_TRUE(r.out == DatesLine(before) || r.out == DatesLine(after)) << r.out;
}

}  // namespace
}  // namespace kelvo

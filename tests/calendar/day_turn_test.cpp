// The turn of the day: which civil day's lesson is in force at a moment, on
// summer-time change days, south of the equator, on both sides of the date line,
// after midnight in a northern summer and where the sun does not reach the
// depression. The expected turns are the times `kelvo-cli times` prints for
// those evenings, which sun_times_test checks against hebcal and a NOAA model.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "calendar/day_turn.h"
#include "calendar/zone_places.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

AbsoluteDay Day(int year, int month, int day) {
    return AbsoluteFromGregorian(month, day, year);
}

// "YYYY-MM-DDTHH:MM" in the zone.
UnixSeconds Local(const char* text, const UtcOffsets& zone) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    EXPECT_EQ(std::sscanf(text, "%d-%d-%dT%d:%d", &y, &mo, &d, &h, &mi), 5) << text;
    const int64_t local =
        (static_cast<int64_t>(Day(y, mo, d)) - kUnixEpochDay) * kSecondsPerDay + h * 3600 + mi * 60;
    return MomentOfLocalTime(local, zone);
}

struct TurnCase {
    const char* name;
    GeoLocation location;
    const char* zone;
    AbsoluteDay evening;  // the civil day whose evening turns
    DayStart start;
    const char* turn;  // the local minute of the turn (the moment lies within it)
    DayStartRule used;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

constexpr DayStart kSunset{DayStartRule::Sunset, 0};
constexpr DayStart kNightfall{DayStartRule::Nightfall, 0};
constexpr DayStart kMidnight{DayStartRule::Midnight, 0};
constexpr GeoLocation kJerusalem{31.7833, 35.2167};
constexpr GeoLocation kSydney{-33.8667, 151.2167};

const TurnCase kTurnCases[] = {
    // Israel's summer time begins at 02:00 on the morning of 27 March 2026.
    {"JerusalemSummerTimeBegins", kJerusalem, "Asia/Jerusalem", Day(2026, 3, 27), kNightfall,
     "2026-03-27T19:32", DayStartRule::Nightfall},
    {"JerusalemBeforeSummerTimeEnds", kJerusalem, "Asia/Jerusalem", Day(2026, 10, 24), kSunset,
     "2026-10-24T17:57", DayStartRule::Sunset},
    {"JerusalemSummerTimeEnded",
     kJerusalem,
     "Asia/Jerusalem",
     Day(2026, 10, 25),
     {DayStartRule::MinutesAfterSunset, 42},
     "2026-10-25T17:38",
     DayStartRule::MinutesAfterSunset},
    {"SydneySummerTimeEnds", kSydney, "Australia/Sydney", Day(2026, 4, 5), kNightfall,
     "2026-04-05T18:22", DayStartRule::Nightfall},
    {"NewYorkSummerTimeBegins",
     {40.7167, -74.0},
     "America/New_York",
     Day(2026, 3, 8),
     {DayStartRule::MinutesAfterSunset, 30},
     "2026-03-08T19:25",
     DayStartRule::MinutesAfterSunset},
    // UTC+14, the first to see a new date, and UTC-11, among the last.
    {"KiritimatiEastOfTheDateLine",
     {1.8667, -157.3333},
     "Pacific/Kiritimati",
     Day(2026, 1, 1),
     kSunset,
     "2026-01-01T18:33",
     DayStartRule::Sunset},
    {"PagoPagoWestOfTheDateLine",
     {-14.2667, -170.7},
     "Pacific/Pago_Pago",
     Day(2026, 1, 1),
     kNightfall,
     "2026-01-01T19:30",
     DayStartRule::Nightfall},
    // A northern summer's nightfall comes after midnight.
    {"AberdeenNightfallAfterMidnight",
     {57.15, -2.1},
     "Europe/London",
     Day(2026, 6, 21),
     kNightfall,
     "2026-06-22T00:12",
     DayStartRule::Nightfall},
    // The sun does not get 8.5 degrees down at Helsinki in June: sunset instead.
    {"HelsinkiNoNightfall",
     {60.1667, 24.9667},
     "Europe/Helsinki",
     Day(2026, 6, 21),
     kNightfall,
     "2026-06-21T22:50",
     DayStartRule::Sunset},
    // The midnight sun at Tromso: no sunset, so midnight.
    {"TromsoMidnightSun",
     {69.65, 18.95},
     "Europe/Oslo",
     Day(2026, 6, 21),
     kSunset,
     "2026-06-22T00:00",
     DayStartRule::Midnight},
    // McMurdo's midsummer: the sun neither sets nor darkens, so midnight.
    {"McMurdoPolarDay",
     {-77.85, 166.6667},
     "Antarctica/McMurdo",
     Day(2026, 12, 21),
     kNightfall,
     "2026-12-22T00:00",
     DayStartRule::Midnight},
    // Santiago's clocks skip from 24:00 to 01:00 on 6 September 2026: the day
    // begins at 01:00.
    {"SantiagoMidnightSkipped",
     {-33.45, -70.6667},
     "America/Santiago",
     Day(2026, 9, 5),
     kMidnight,
     "2026-09-06T01:00",
     DayStartRule::Midnight},
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, TheNextDayBeginsAtTheTurn) {
    const TurnCase& c = GetParam();
    const auto zone = LoadZone(c.zone);
    ASSERT_NE(zone, nullptr);
    const UnixSeconds minute = Local(c.turn, *zone);
    const DayTurn turn = TurnAfter(c.evening, c.location, c.start, *zone);
    EXPECT_EQ(turn.rule, c.used);
    EXPECT_GE(turn.at, minute - 30);
    EXPECT_LE(turn.at, minute + 30);

    // A minute before: the evening's own day; a minute after: the next.
    const HebrewDay before = HebrewDayAt(minute - 60, c.location, c.start, *zone);
    EXPECT_EQ(before.day, c.evening);
    EXPECT_FALSE(before.evening);
    EXPECT_EQ(before.nextChange, turn.at);
    const HebrewDay after = HebrewDayAt(minute + 60, c.location, c.start, *zone);
    EXPECT_EQ(after.day, c.evening + 1);
    const bool turnBeforeMidnight = LocalDayOf(turn.at, *zone) == c.evening;
    EXPECT_EQ(after.evening, turnBeforeMidnight && c.used != DayStartRule::Midnight);
    if (after.evening) {
        EXPECT_EQ(after.nextChange, StartOfLocalDay(c.evening + 1, *zone));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TurnTest, testing::ValuesIn(kTurnCases),
                         [](const testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

// After a turn past midnight, the small hours still belong to the day before.
TEST(Turn, TheSmallHoursBeforeANightfallAfterMidnightKeepThePreviousDay) {
    const auto zone = LoadZone("Europe/London");
    ASSERT_NE(zone, nullptr);
    const GeoLocation aberdeen{57.15, -2.1};
    const HebrewDay day =
        HebrewDayAt(Local("2026-06-22T00:05", *zone), aberdeen, kNightfall, *zone);
    EXPECT_EQ(day.day, Day(2026, 6, 21));
    EXPECT_FALSE(day.evening);
}

// Midnight, the default, is the local date whatever the location says.
TEST(Turn, MidnightIsTheLocalDateEvenWithoutALocation) {
    const auto zone = LoadZone("Pacific/Kiritimati");
    ASSERT_NE(zone, nullptr);
    const GeoLocation nowhere{100, 400};  // out of range
    for (const DayStart start : {kMidnight, kSunset, kNightfall}) {
        const HebrewDay day = HebrewDayAt(Local("2026-01-01T23:59", *zone), nowhere, start, *zone);
        EXPECT_EQ(day.day, Day(2026, 1, 1));
        EXPECT_FALSE(day.evening);
        EXPECT_EQ(day.nextChange, Local("2026-01-02T00:00", *zone));
    }
}

// A zone with one change of offset, for the conversions around it.
class OneChange final : public UtcOffsets {
  public:
    OneChange(UnixSeconds at, int32_t before, int32_t after)
        : at_(at), before_(before), after_(after) {}
    int32_t OffsetAt(UnixSeconds moment) const override { return moment < at_ ? before_ : after_; }

  private:
    UnixSeconds at_;
    int32_t before_, after_;
};

TEST(LocalTime, SkippedAndRepeatedTimes) {
    const int64_t day = (Day(2026, 3, 29) - kUnixEpochDay) * int64_t{kSecondsPerDay};
    // Clocks go forward from 02:00 to 03:00 (UTC+1 to UTC+2, at 01:00 UTC).
    const OneChange spring(day + 3600, 3600, 7200);
    EXPECT_EQ(MomentOfLocalTime(day + 1 * 3600 + 1800, spring), day + 1800);
    EXPECT_EQ(MomentOfLocalTime(day + 2 * 3600 + 1800, spring), day + 3600 + 1800);  // 03:30
    EXPECT_EQ(MomentOfLocalTime(day + 3 * 3600 + 1800, spring), day + 3600 + 1800);
    // Clocks go back from 03:00 to 02:00: 02:30 happens twice, the first counts.
    const OneChange autumn(day + 3600, 7200, 3600);
    EXPECT_EQ(MomentOfLocalTime(day + 2 * 3600 + 1800, autumn), day + 1800);
    EXPECT_EQ(LocalDayOf(day - 1, FixedUtcOffset(0)), Day(2026, 3, 28));
    EXPECT_EQ(LocalDayOf(day - 1, FixedUtcOffset(1)), Day(2026, 3, 29));
    // Midnight skipped (24:00 at UTC-1 becomes 01:00 at UTC): the day starts at
    // the change.
    const OneChange skipMidnight(day + 3600, -3600, 0);
    EXPECT_EQ(StartOfLocalDay(Day(2026, 3, 29), skipMidnight), day + 3600);
    EXPECT_EQ(LocalDayOf(day + 3599, skipMidnight), Day(2026, 3, 28));
    EXPECT_EQ(LocalDayOf(day + 3600, skipMidnight), Day(2026, 3, 29));
    EXPECT_EQ(LocalDayOf(-1, FixedUtcOffset(0)), kUnixEpochDay - 1);
}

TEST(DayStartText, ReadsAndWritesEveryChoice) {
    const std::map<std::string, std::optional<DayStart>> cases = {
        {"midnight", DayStart{DayStartRule::Midnight, 0}},
        {"sunset", DayStart{DayStartRule::Sunset, 0}},
        {"nightfall", DayStart{DayStartRule::Nightfall, 0}},
        {"0", DayStart{DayStartRule::MinutesAfterSunset, 0}},
        {"42", DayStart{DayStartRule::MinutesAfterSunset, 42}},
        {"120", DayStart{DayStartRule::MinutesAfterSunset, 120}},
        {"121", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"0120", std::nullopt},
        {"5 ", std::nullopt},
        {"", std::nullopt},
        {"Sunset", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = ParseDayStart(text);
        EXPECT_EQ(parsed, expected);
        if (parsed) {
            EXPECT_EQ(DayStartText(*parsed), text);
        }
    }
    EXPECT_FALSE(IsValidDayStart({DayStartRule::Sunset, 5}));
    EXPECT_FALSE(IsValidDayStart({static_cast<DayStartRule>(7), 0}));
}

TEST(ZonePlaces, ReadsTheTableAndSkipsBrokenLines) {
    const std::string table =
        "# comment\n"
        "IL\t+314650+0351326\tAsia/Jerusalem\n"
        "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
        "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\n"
        "XX\t+9100+00000\tBad/Latitude\n"
        "XX\t+4060-00000\tBad/Minutes\n"
        "XX\t+40-000\tBad/Short\n"
        "XX\t+4000+00000\n"
        "IL\t+3100+03500\tAsia/Jerusalem\n"
        "\n"
        "XX";
    const auto places = ParseZonePlaces(table);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].zone, "Asia/Jerusalem");
    EXPECT_EQ(places[0].name, "Jerusalem");
    EXPECT_NEAR(places[0].location.latitude, 31 + 46 / 60.0 + 50 / 3600.0, 1e-9);
    EXPECT_NEAR(places[0].location.longitude, 35 + 13 / 60.0 + 26 / 3600.0, 1e-9);
    EXPECT_EQ(places[1].name, "New York");
    EXPECT_NEAR(places[1].location.longitude, -(74 + 23 / 3600.0), 1e-9);
    EXPECT_NEAR(places[2].location.latitude, -(34 + 36 / 60.0), 1e-9);
    for (const char* name : {"new york", "New_York", "america/new_york", "NEW YORK"}) {
        const ZonePlace* found = FindZonePlace(places, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->zone, "America/New_York");
    }
    EXPECT_EQ(FindZonePlace(places, "York"), nullptr);
    EXPECT_EQ(FindZonePlace(places, ""), nullptr);
}

TEST(ZonePlaces, TheSystemTableHasItsPlaces) {
    const auto table = ReadZonePlaceTable();
    ASSERT_TRUE(table.has_value());
    const auto places = ParseZonePlaces(*table);
    EXPECT_GT(places.size(), 300u);
    const ZonePlace* tokyo = FindZonePlace(places, "Tokyo");
    ASSERT_NE(tokyo, nullptr);
    EXPECT_NEAR(tokyo->location.latitude, 35.65, 0.1);
    EXPECT_NE(LoadZone(tokyo->zone), nullptr);
    // From zone.tab: a zone that zone1970.tab folds into Berlin's.
    const ZonePlace* copenhagen = FindZonePlace(places, "Copenhagen");
    ASSERT_NE(copenhagen, nullptr);
    EXPECT_EQ(copenhagen->zone, "Europe/Copenhagen");
    for (const char* bad : {"", "Mars/Olympus", "/etc/passwd", "../zoneinfo/UTC"}) {
        EXPECT_EQ(LoadZone(bad), nullptr) << bad;
    }
}

}  // namespace
}  // namespace kelvo

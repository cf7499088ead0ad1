// The command line's zones through the C library against CCTZ, the reader's,
// over the same zoneinfo files: every zone of the database's table of places,
// at moments from 1850 to 2200 a little over a month apart (their hours and
// minutes walk round the clock), gives the same offset from UTC. Also the
// system's own zone as TZ names it, and names that are no zone's.
#include <cctz/time_zone.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

int32_t CctzOffset(const cctz::time_zone& zone, UnixSeconds moment) {
    return zone.lookup(cctz::time_point<cctz::seconds>(cctz::seconds(moment))).offset;
}

constexpr UnixSeconds kFrom = -3786825600;  // 1850-01-01
constexpr UnixSeconds kTo = 7258118400;     // 2200-01-01
constexpr UnixSeconds kStep = 37 * 86400 + 3607;

TEST(CLibraryZone, AgreesWithCctzOnEveryZoneOfTheTable) {
    const std::optional<std::string> table = ReadZonePlaceTable();
    ASSERT_TRUE(table.has_value());
    std::istringstream lines(*table);
    int zones = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string countries;
        std::string place;
        std::string name;
        words >> countries >> place >> name;
        const auto ours = LoadZone(name);
        cctz::time_zone theirs;
        ASSERT_TRUE(cctz::load_time_zone(name, &theirs)) << name;
        ASSERT_NE(ours, nullptr) << name;
        ++zones;
        for (UnixSeconds t = kFrom; t < kTo; t += kStep) {
            ASSERT_EQ(ours->OffsetAt(t), CctzOffset(theirs, t)) << name << " at " << t;
        }
    }
    EXPECT_GT(zones, 300);
}

// TZ as the program was started with: the zones the tests ask for set it.
const std::optional<std::string> kTzAtStart = []() -> std::optional<std::string> {
    const char* tz = std::getenv("TZ");
    return tz ? std::optional<std::string>(tz) : std::nullopt;
}();

TEST(CLibraryZone, ZonesOfTwoNamesTakeTurnsAndTheSystemsIsTzAsFound) {
    // TZ as the program was started with (the system's zone) is what
    // SystemZone follows, whatever zone was asked in between.
    cctz::time_zone system;
    const std::string tz = kTzAtStart.value_or("");
    ASSERT_TRUE(cctz::load_time_zone(
        kTzAtStart ? (tz.starts_with(':') ? tz.substr(1) : tz) : "localtime", &system));
    const auto paris = LoadZone("Europe/Paris");
    const auto darwin = LoadZone("Australia/Darwin");
    const auto own = SystemZone();
    ASSERT_NE(paris, nullptr);
    ASSERT_NE(darwin, nullptr);
    const UnixSeconds summer = 1782864000;  // 2026-07-01
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(paris->OffsetAt(summer), 7200);
        EXPECT_EQ(darwin->OffsetAt(summer), 34200);
        EXPECT_EQ(own->OffsetAt(summer), CctzOffset(system, summer));
    }
}

TEST(CLibraryZone, NamesThatAreNoZonesAreRefused) {
    for (const char* bad : {"", "Mars/Olympus", "/etc/passwd", "../zoneinfo/UTC", "Europe",
                            "zone1970.tab", "Europe/../UTC"}) {
        EXPECT_EQ(LoadZone(bad), nullptr) << bad;
    }
    EXPECT_NE(LoadZone("UTC"), nullptr);
}

}  // namespace
}  // namespace kelvo

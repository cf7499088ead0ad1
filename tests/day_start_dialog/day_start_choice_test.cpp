// The dialog's note on the days the sun misses the depression, without a display.
#include <gtest/gtest.h>

#include "day_start_dialog/day_start_choice.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

const AbsoluteDay kNewYear2026 = AbsoluteFromGregorian(1, 1, 2026);

MissedEvenings MissedIn2026(GeoLocation location, const char* zoneName) {
    const auto zone = LoadZone(zoneName);
    EXPECT_NE(zone, nullptr);
    return FindMissedEvenings(location, *zone, kNewYear2026, 365);
}

TEST(DepressionNote, TromsoHasAPolarDayAndNightAndWhiteNights) {
    const MissedEvenings missed = MissedIn2026({69.65, 18.95}, "Europe/Oslo");
    // No sunset in the midnight sun of summer and the polar night of winter.
    ASSERT_EQ(missed.noSunset.size(), 3u);
    EXPECT_EQ(missed.noSunset[0].first, kNewYear2026);
    const std::string note = DepressionNote({DayStartRule::Nightfall, 0}, missed);
    EXPECT_NE(note.find("does not get 8.5 degrees below the horizon from "), std::string::npos)
        << note;
    EXPECT_NE(note.find("the day then begins at sunset."), std::string::npos) << note;
    EXPECT_NE(note.find("There is no sunset from 1 January 2026 to "), std::string::npos) << note;
    EXPECT_NE(note.find("the day then begins at midnight."), std::string::npos) << note;
    const std::string sunset = DepressionNote({DayStartRule::MinutesAfterSunset, 20}, missed);
    EXPECT_EQ(sunset.rfind("Here there is no sunset from 1 January 2026 to ", 0), 0u) << sunset;
}

TEST(DepressionNote, HelsinkiMissesOnlyNightfallAndJerusalemNothing) {
    const MissedEvenings helsinki = MissedIn2026({60.1667, 24.9667}, "Europe/Helsinki");
    EXPECT_TRUE(helsinki.noSunset.empty());
    ASSERT_EQ(helsinki.noNightfall.size(), 1u);
    EXPECT_EQ(DepressionNote({DayStartRule::Sunset, 0}, helsinki),
              "Here the sun sets on every day of the coming year.");
    const MissedEvenings jerusalem = MissedIn2026({31.7833, 35.2167}, "Asia/Jerusalem");
    EXPECT_TRUE(jerusalem.noNightfall.empty());
    EXPECT_EQ(DepressionNote({DayStartRule::Nightfall, 0}, jerusalem),
              "Here the sun gets 8.5 degrees below the horizon on every evening of the coming "
              "year.");
    EXPECT_EQ(DepressionNote({DayStartRule::Midnight, 0}, helsinki), "");
}

TEST(DepressionNote, OneDayAndSeveralRuns) {
    MissedEvenings missed;
    missed.noSunset = {{kNewYear2026, kNewYear2026},
                       {kNewYear2026 + 2, kNewYear2026 + 3},
                       {kNewYear2026 + 9, kNewYear2026 + 9}};
    EXPECT_EQ(DepressionNote({DayStartRule::Sunset, 0}, missed),
              "Here there is no sunset on 1 January 2026, from 3 January 2026 to 4 January "
              "2026 and on 10 January 2026; the day then begins at midnight.");
}

}  // namespace
}  // namespace kelvo

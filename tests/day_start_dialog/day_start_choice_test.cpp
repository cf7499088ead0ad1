// The dialog's note on the days the sun misses the depression, without a display.
#include <gtest/gtest.h>

#include "calendar/local_date_source.h"
#include "day_start_dialog/day_start_choice.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

// AbsoluteFromGregorian takes month, day, year. With 1, 1 the order cannot be seen, but the call
// with 3, 27, 2026 further down means 27 March.
const AbsoluteDay kNewYear2026 = AbsoluteFromGregorian(1, 1, 2026);

// Searches 365 days from 1 January, which is exactly 2026, a common year. The window has hard
// edges: a run already under way on the first day is reported as starting on that day.
MissedEvenings MissedIn2026(GeoLocation location, const char* zoneName) {
    const auto zone = LoadZone(zoneName);
    EXPECT_NE(zone, nullptr);
    return FindMissedEvenings(location, *zone, kNewYear2026, 365);
}

// The window opens in the middle of the polar night, so winter gives two runs, one at each end of
// the year, and the midnight sun gives a third between them.
TEST(DepressionNote, TromsoHasAPolarDayAndNightAndWhiteNights) {
    const MissedEvenings missed = MissedIn2026({69.65, 18.95}, "Europe/Oslo");
    // No sunset in the midnight sun of summer and the polar night of winter.
    ASSERT_EQ(missed.noSunset.size(), 3u);
    EXPECT_EQ(missed.noSunset[0].first, kNewYear2026);
    // Under the nightfall rule the note has two parts with different fallbacks: evenings with a
    // sunset but no 8.5 degrees start the day at sunset, and days without a sunset start it at
    // midnight.
    const std::string note = DepressionNote({DayStartRule::Nightfall, 0}, missed);
    EXPECT_NE(note.find("does not get 8.5 degrees below the horizon from "), std::string::npos)
        << note;
    EXPECT_NE(note.find("the day then begins at sunset."), std::string::npos) << note;
    EXPECT_NE(note.find("There is no sunset from 1 January 2026 to "), std::string::npos) << note;
    EXPECT_NE(note.find("the day then begins at midnight."), std::string::npos) << note;
    // A rule that counts from sunset does not depend on the depression, so the note must open
    // directly with the days without sunset. Searching with rfind at position 0 tests for a
    // prefix.
    const std::string sunset = DepressionNote({DayStartRule::MinutesAfterSunset, 20}, missed);
    EXPECT_EQ(sunset.rfind("Here there is no sunset from 1 January 2026 to ", 0), 0u) << sunset;
}

// At midsummer midnight the sun stands about 90 - 60.17 - 23.44 = 6.4 degrees below the horizon in
// Helsinki: it has set, but does not reach 8.5. That gives one run around the solstice. The same
// sum for Jerusalem gives about 34.8 degrees.
TEST(DepressionNote, HelsinkiMissesOnlyNightfallAndJerusalemNothing) {
    const MissedEvenings helsinki = MissedIn2026({60.1667, 24.9667}, "Europe/Helsinki");
    EXPECT_TRUE(helsinki.noSunset.empty());
    ASSERT_EQ(helsinki.noNightfall.size(), 1u);
    // The note looks only at what the chosen rule needs, so the run without nightfall is not
    // mentioned under the sunset rule.
    EXPECT_EQ(DepressionNote({DayStartRule::Sunset, 0}, helsinki),
              "Here the sun sets on every day of the coming year.");
    const MissedEvenings jerusalem = MissedIn2026({31.7833, 35.2167}, "Asia/Jerusalem");
    EXPECT_TRUE(jerusalem.noNightfall.empty());
    EXPECT_EQ(DepressionNote({DayStartRule::Nightfall, 0}, jerusalem),
              "Here the sun gets 8.5 degrees below the horizon on every evening of the coming "
              "year.");
    // Midnight does not depend on the sun, so there is nothing to say even where evenings are
    // missed.
    EXPECT_EQ(DepressionNote({DayStartRule::Midnight, 0}, helsinki), "");
}

// Both ends of a run belong to it: +2 to +3 reads as 3 to 4 January. A run whose ends are equal is
// written with "on" and one date.
TEST(DepressionNote, OneDayAndSeveralRuns) {
    MissedEvenings missed;
    missed.noSunset = {{kNewYear2026, kNewYear2026},
                       {kNewYear2026 + 2, kNewYear2026 + 3},
                       {kNewYear2026 + 9, kNewYear2026 + 9}};
    EXPECT_EQ(DepressionNote({DayStartRule::Sunset, 0}, missed),
              "Here there is no sunset on 1 January 2026, from 3 January 2026 to 4 January "
              "2026 and on 10 January 2026; the day then begins at midnight.");
}

TEST(StoredDayStart, SoundValuesAndEveryKindOfBadOne) {
    EXPECT_EQ(ReadStoredDayStart({}).setting, DayStartSetting{});
    EXPECT_EQ(ReadStoredDayStart({}).problem, "");
    const DayStartSetting jerusalem{
        {DayStartRule::MinutesAfterSunset, 42}, {31.78, 35.22}, "Asia/Jerusalem"};
    // The whole setting must survive the round trip, so StoredFormOf and ReadStoredDayStart have
    // to change together.
    const LoadedDayStart back = ReadStoredDayStart(StoredFormOf(jerusalem));
    EXPECT_EQ(back.problem, "");
    EXPECT_EQ(back.setting, jerusalem);
    // Southern and western coordinates are negative and must keep their sign in the stored text.
    const DayStartSetting system{{DayStartRule::Nightfall, 0}, {-33.5, -70.25}, ""};
    EXPECT_EQ(ReadStoredDayStart(StoredFormOf(system)).setting, system);

    // The stored fields are rule, latitude, longitude and zone. Each row spoils just one of them,
    // so the expected message shows which check refused it. "nan" needs its own row because a NaN
    // fails every comparison and can slip through a range test written as two "outside" checks.
    const struct {
        const char* name;
        StoredDayStart stored;
        const char* problem;
    } bad[] = {
        {"unreadable rule", {"dusk", "1", "2", ""}, "The stored day start \"dusk\" cannot be read"},
        {"too many minutes", {"121", "1", "2", ""}, "The stored day start \"121\" cannot be read"},
        {"latitude out of range", {"sunset", "90.5", "2", ""}, "The stored location (latitude"},
        {"longitude missing", {"sunset", "1", std::nullopt, ""}, "The stored location (latitude"},
        {"latitude not a number", {"sunset", "nan", "2", ""}, "The stored location (latitude"},
        {"unknown zone", {"sunset", "1", "2", "Mars/Base"}, "The stored time zone \"Mars/Base\""},
        {"zone outside the database", {"sunset", "1", "2", "/etc/passwd"}, "The stored time zone"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        const LoadedDayStart loaded = ReadStoredDayStart(c.stored);
        // One bad field discards the whole setting. In the zone rows the rule and location are
        // sound, yet they are not kept.
        EXPECT_EQ(loaded.setting, DayStartSetting{});
        EXPECT_EQ(loaded.problem.rfind(c.problem, 0), 0u) << loaded.problem;
        EXPECT_NE(loaded.problem.find("the day begins at midnight."), std::string::npos);
    }
}

// The clock of these tests, in seconds: 60 less than the turn must come out as 60000 milliseconds.
int64_t g_moment = 0;

class TodayInForceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = SetMomentSource([] { return g_moment; });
    }
    // Without this, later tests in the same program would go on reading g_moment instead of the
    // source that was set before.
    void TearDown() override { SetMomentSource(previous_); }
    MomentSource previous_ = nullptr;
};

// Israel's clocks go forward early on 27 March 2026, so both the turn and the following midnight
// have to be reckoned in summer time.
TEST_F(TodayInForceTest, FollowsTheTurnAndCountsTheTimeToTheNextChange) {
    const DayStartSetting setting{
        {DayStartRule::Nightfall, 0}, {31.7833, 35.2167}, "Asia/Jerusalem"};
    const auto zone = LoadZone("Asia/Jerusalem");
    const DayTurn turn =
        TurnAfter(AbsoluteFromGregorian(3, 27, 2026), setting.location, setting.start, *zone);
    g_moment = turn.at - 60;
    const TodayInForce before = TodayInForceNow(setting);
    EXPECT_EQ(before.day, AbsoluteFromGregorian(3, 27, 2026));
    EXPECT_FALSE(before.evening);
    EXPECT_EQ(before.msToChange, 60000);
    // A minute after the turn the civil date is still 27 March, but the day in force is already
    // the 28th, and the evening flag marks that overlap.
    g_moment = turn.at + 60;
    const TodayInForce after = TodayInForceNow(setting);
    EXPECT_EQ(after.day, AbsoluteFromGregorian(3, 28, 2026));
    EXPECT_TRUE(after.evening);
    // Until midnight, when the evening ends.
    EXPECT_EQ(after.msToChange,
              (StartOfLocalDay(AbsoluteFromGregorian(3, 28, 2026), *zone) - g_moment) * 1000);
}

// The evening mark needs two things: the flag, and that the day shown is the day in force. The
// second is what fails when the day in force is one later.
TEST(CaptionDay, MarksTheEveningOfTodayOnly) {
    DayState day;
    day.currentDay = AbsoluteFromGregorian(12, 27, 2026);
    day.hebrewDate = HebrewFromAbsolute(day.currentDay);
    CaptionDay(day, {day.currentDay, true, 1000});
    EXPECT_STREQ(day.caption, "17 Tevet, 5787 (evening)");
    // 14 characters for the date and 10 for " (evening)" with its leading blank; the terminator is
    // not counted.
    EXPECT_EQ(day.captionLength, 24);
    CaptionDay(day, {day.currentDay, false, 1000});
    EXPECT_STREQ(day.caption, "17 Tevet, 5787");
    CaptionDay(day, {day.currentDay + 1, true, 1000});
    EXPECT_STREQ(day.caption, "17 Tevet, 5787");
    day.hebrewDate = {13, 1, 5786};  // a common year has no month 13
    // A date that cannot be written must clear both the text and the length, or the caption of the
    // day before it would stay.
    CaptionDay(day, {day.currentDay, true, 1000});
    EXPECT_STREQ(day.caption, "");
    EXPECT_EQ(day.captionLength, 0);
}

}  // namespace
}  // namespace kelvo

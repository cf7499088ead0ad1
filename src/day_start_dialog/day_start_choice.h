// The rules of the "Location and Day Start" dialog, Qt-free: the setting it
// edits and the note that tells on which days of the coming year the sun does
// not reach the chosen depression at the chosen place, and what the day does
// then.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/day_state.h"
#include "calendar/day_turn.h"

namespace kelvo {

// When the day begins and where; an empty zone is the system's own.
struct DayStartSetting {
    DayStart start;
    GeoLocation location;
    std::string zone;
    friend bool operator==(const DayStartSetting&, const DayStartSetting&) = default;
};

// The setting as the store keeps it: four texts, any of them missing.
struct StoredDayStart {
    std::optional<std::string> start;      // "midnight", "sunset", "nightfall" or minutes
    std::optional<std::string> latitude;   // decimal degrees, north positive
    std::optional<std::string> longitude;  // decimal degrees, east positive
    std::optional<std::string> zone;       // a zone name; empty for the system's
};

// The setting the stored texts give. Nothing stored is midnight without a word;
// a choice, location or zone that cannot be read or is out of range gives
// midnight and the problem in words for the user.
struct LoadedDayStart {
    DayStartSetting setting;
    std::string problem;  // empty when the stored values are sound
};
LoadedDayStart ReadStoredDayStart(const StoredDayStart& stored);
StoredDayStart StoredFormOf(const DayStartSetting& setting);

// The four texts from the settings store (DayStart, DayStartLatitude,
// DayStartLongitude, DayStartZone), and the writing of all four in one replace
// of the store file (true when they are on disk).
StoredDayStart ReadDayStartFromStore();
bool WriteDayStartToStore(const DayStartSetting& setting);

// The day whose lesson is in force now under the setting, whether its evening
// has begun, and the milliseconds until either changes ([1, 90000000]).
// Midnight reads the local clock as the reader always has; the other rules ask
// the turn rule with the moment of CurrentMoment (both clocks can be replaced),
// or read the local clock too when the sun's times cannot be had.
struct TodayInForce {
    AbsoluteDay day = 0;
    bool evening = false;
    int32_t msToChange = 0;
};
TodayInForce TodayInForceNow(const DayStartSetting& setting);

// What the user is told when a rule other than midnight is chosen and the sun's
// times cannot be had (SkyProblem, platform/zone/zone_database.h): "Sunset and
// nightfall are not available: <why>. The day begins at midnight."; empty for
// midnight or when they can be had. TodayInForceNow then keeps to midnight.
std::string SkyMissingNote(const DayStart& start);

// Rewrites the day's caption: "9 Tevet, 5787", with " (evening)" after it when
// the day shown is today's in force and its evening has begun.
void CaptionDay(DayState& day, const TodayInForce& today);

// Runs of consecutive civil days, first and last included.
struct DayRun {
    AbsoluteDay first = 0;
    AbsoluteDay last = 0;
};

struct MissedEvenings {
    std::vector<DayRun> noNightfall;  // the sun does not get 8.5 degrees down
    std::vector<DayRun> noSunset;     // no sunset: the sun stays up, or never rises
};

// The evenings of `days` civil days from `from` on which the sun misses either.
MissedEvenings FindMissedEvenings(const GeoLocation& location, const UtcOffsets& zone,
                                  AbsoluteDay from, int days);

// The note for the dialog: empty for midnight; otherwise the days on which the
// rule falls back and to what, or that it never does in the coming year.
std::string DepressionNote(const DayStart& start, const MissedEvenings& missed);

}  // namespace kelvo

// The rules of the "Location and Day Start" dialog, Qt-free: the setting it
// edits and the note that tells on which days of the coming year the sun does
// not reach the chosen depression at the chosen place, and what the day does
// then.
#pragma once

#include <string>
#include <vector>

#include "calendar/day_turn.h"

namespace kelvo {

// When the day begins and where; an empty zone is the system's own.
struct DayStartSetting {
    DayStart start;
    GeoLocation location;
    std::string zone;
    friend bool operator==(const DayStartSetting&, const DayStartSetting&) = default;
};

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

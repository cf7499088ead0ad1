// When the Hebrew day begins: at local midnight (the default), at sunset, at
// nightfall, or a number of minutes after sunset, and which day's lesson is in
// force at a moment.
//
// HebrewDayAt is the one rule: the reader's today, the day that follows the
// clock and `kelvo-cli today` all ask it. The evening of civil day D belongs to
// day D + 1 from its turn on; where the sun does not reach the chosen depression
// that evening (a polar day, or a summer night too short for nightfall), the day
// turns at the next rule that exists then: nightfall falls back to sunset,
// sunset (and minutes after it) to midnight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"
#include "calendar/sun_times.h"
#include "calendar/utc_offsets.h"

namespace kelvo {

enum class DayStartRule : int32_t { Midnight, Sunset, Nightfall, MinutesAfterSunset };

inline constexpr int32_t kMaxMinutesAfterSunset = 120;

struct DayStart {
    DayStartRule rule = DayStartRule::Midnight;
    int32_t minutes = 0;  // [0, kMaxMinutesAfterSunset], for MinutesAfterSunset only
    friend bool operator==(const DayStart&, const DayStart&) = default;
};

bool IsValidDayStart(const DayStart& start);

// "midnight", "sunset", "nightfall" or a number of minutes after sunset, 0 to
// 120, in decimal digits; nothing for any other text.
std::optional<DayStart> ParseDayStart(std::string_view text);
std::string DayStartText(const DayStart& start);

// The sun's times on the evening of a civil day (after that day's solar noon;
// either may fall after the next local midnight).
struct EveningTimes {
    std::optional<UnixSeconds> sunset;
    std::optional<UnixSeconds> nightfall;
};
EveningTimes EveningOf(AbsoluteDay civilDay, const GeoLocation& location, const UtcOffsets& zone);

// The moment the day after civilDay begins, and the rule that placed it after
// any fall back.
struct DayTurn {
    UnixSeconds at = 0;
    DayStartRule rule = DayStartRule::Midnight;
};
DayTurn TurnAfter(AbsoluteDay civilDay, const GeoLocation& location, const DayStart& start,
                  const UtcOffsets& zone);

// The day whose Hebrew date and lesson are in force at a moment.
struct HebrewDay {
    AbsoluteDay day = 0;         // the civil day whose Hebrew date is in force
    bool evening = false;        // the turn has passed and the civil day `day` has not begun
    UnixSeconds nextChange = 0;  // the next moment `day` or `evening` changes
};

// The turn rule. A location that is not valid counts as midnight.
HebrewDay HebrewDayAt(UnixSeconds moment, const GeoLocation& location, const DayStart& start,
                      const UtcOffsets& zone);

}  // namespace kelvo

// The turn of the day. The day in force at a moment is found from the turns of
// the evening before and of the evening of the moment's local day: a turn after
// midnight (nightfall in a northern summer) leaves the previous day in force in
// the small hours until it comes.
#include "calendar/day_turn.h"

#include <charconv>

namespace kelvo {
namespace {

// Local noon of a civil day: the solar noon nearest it starts the day's evening.
UnixSeconds NoonOf(AbsoluteDay civilDay, const UtcOffsets& zone) {
    const int64_t localNoon =
        (static_cast<int64_t>(civilDay) - kUnixEpochDay) * kSecondsPerDay + kSecondsPerDay / 2;
    return MomentOfLocalTime(localNoon, zone);
}

}  // namespace

bool IsValidDayStart(const DayStart& start) {
    switch (start.rule) {
        case DayStartRule::Midnight:
        case DayStartRule::Sunset:
        case DayStartRule::Nightfall:
            return start.minutes == 0;
        case DayStartRule::MinutesAfterSunset:
            return start.minutes >= 0 && start.minutes <= kMaxMinutesAfterSunset;
    }
    return false;
}

std::optional<DayStart> ParseDayStart(std::string_view text) {
    if (text == "midnight") return DayStart{DayStartRule::Midnight, 0};
    if (text == "sunset") return DayStart{DayStartRule::Sunset, 0};
    if (text == "nightfall") return DayStart{DayStartRule::Nightfall, 0};
    int32_t minutes = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, minutes);
    if (text.empty() || text.size() > 3 || text[0] < '0' || text[0] > '9' || error != std::errc() ||
        stop != end || minutes > kMaxMinutesAfterSunset) {
        return std::nullopt;
    }
    return DayStart{DayStartRule::MinutesAfterSunset, minutes};
}

std::string DayStartText(const DayStart& start) {
    switch (start.rule) {
        case DayStartRule::Midnight:
            return "midnight";
        case DayStartRule::Sunset:
            return "sunset";
        case DayStartRule::Nightfall:
            return "nightfall";
        case DayStartRule::MinutesAfterSunset:
            return std::to_string(start.minutes);
    }
    return "midnight";
}

EveningTimes EveningOf(AbsoluteDay civilDay, const GeoLocation& location, const UtcOffsets& zone) {
    const SunDescents down =
        SunGoesDownThrough(NoonOf(civilDay, zone), location, kSunsetAltitude, kNightfallAltitude);
    return {down.first, down.second};
}

DayTurn TurnAfter(AbsoluteDay civilDay, const GeoLocation& location, const DayStart& start,
                  const UtcOffsets& zone) {
    const DayTurn midnight{StartOfLocalDay(civilDay + 1, zone), DayStartRule::Midnight};
    if (start.rule == DayStartRule::Midnight || !IsValidDayStart(start) ||
        !IsValidLocation(location)) {
        return midnight;
    }
    const EveningTimes evening = EveningOf(civilDay, location, zone);
    if (start.rule == DayStartRule::Nightfall && evening.nightfall) {
        return {*evening.nightfall, DayStartRule::Nightfall};
    }
    const auto& sunset = evening.sunset;
    if (!sunset) return midnight;
    if (start.rule == DayStartRule::MinutesAfterSunset) {
        return {*sunset + int64_t{60} * start.minutes, DayStartRule::MinutesAfterSunset};
    }
    return {*sunset, DayStartRule::Sunset};
}

HebrewDay HebrewDayAt(UnixSeconds moment, const GeoLocation& location, const DayStart& start,
                      const UtcOffsets& zone) {
    const AbsoluteDay today = LocalDayOf(moment, zone);
    const DayTurn tonight = TurnAfter(today, location, start, zone);
    if (moment >= tonight.at) {
        // The evening before the next civil day; it ends at that day's midnight.
        return {today + 1, tonight.rule != DayStartRule::Midnight,
                StartOfLocalDay(today + 1, zone)};
    }
    if (tonight.rule == DayStartRule::Midnight && start.rule == DayStartRule::Midnight) {
        return {today, false, tonight.at};
    }
    const DayTurn lastNight = TurnAfter(today - 1, location, start, zone);
    if (moment >= lastNight.at) return {today, false, tonight.at};
    // Last evening's turn lies after midnight and has not come yet.
    return {today - 1, false, lastNight.at};
}

}  // namespace kelvo

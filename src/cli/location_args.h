// The location words shared by "times" and "today": --lat DEG --lon DEG
// [--tz ZONE] or --place NAME, with the zone they name.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calendar/sun_times.h"
#include "calendar/utc_offsets.h"

namespace kelvo {

struct ChosenLocation {
    GeoLocation location;
    std::unique_ptr<UtcOffsets> zone;  // the zone given (or the place's, or the system's)
    bool given = false;                // --lat/--lon or --place was given
};

// Takes one location word and its value from args[at] and args[at + 1], if
// args[at] is one, into `into` and advances at past them. Returns an error
// message for a bad value, or nothing (also when args[at] is no location word,
// which leaves at unchanged).
struct LocationWords {
    std::optional<std::string> lat, lon, tz, place;
};
std::optional<std::string> TakeLocationWord(std::span<const std::string> args, size_t& at,
                                            LocationWords& into);

// The location and zone of the words taken, or why they do not name one (a
// missing half of --lat/--lon, --place beside coordinates, coordinates out of
// range, an unknown zone or place).
struct ResolvedLocation {
    ChosenLocation chosen;
    std::string error;
};
ResolvedLocation ResolveLocation(const LocationWords& words);

}  // namespace kelvo

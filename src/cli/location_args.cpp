/*
 * Collects location words and resolves them to coordinates and a time zone. A place from the
 * database's table brings both; otherwise --lat and --lon give the coordinates, and the zone is
 * that of --tz or the system's. Having no words at all is no error: given then stays false, which
 * leaves the caller to decide whether a location is needed.
 */
#include "cli/location_args.h"

#include "calendar/zone_places.h"
#include "platform/zone/zone_database.h"

namespace kelvo {

std::optional<std::string> TakeLocationWord(std::span<const std::string> args, size_t& at,
                                            LocationWords& into) {
    const std::string& word = args[at];
    std::optional<std::string>* slot = nullptr;
    if (word == "--lat") slot = &into.lat;
    if (word == "--lon") slot = &into.lon;
    if (word == "--tz") slot = &into.tz;
    if (word == "--place") slot = &into.place;
    // Returns nothing with at unchanged, so the caller can try the word elsewhere.
    if (slot == nullptr) return std::nullopt;
    if (at + 1 >= args.size()) return word + " needs a value";
    if (slot->has_value()) return word + " is given twice";
    *slot = args[at + 1];
    at += 2;
    return std::nullopt;
}

ResolvedLocation ResolveLocation(const LocationWords& words) {
    ResolvedLocation result;
    ChosenLocation& chosen = result.chosen;
    if (words.place) {
        if (words.lat || words.lon || words.tz) {
            result.error = "--place names its own coordinates and zone; give it alone";
            return result;
        }
        const auto table = ReadZonePlaceTable();
        if (!table) {
            result.error = "the time-zone database's table of places (zone1970.tab) cannot be read";
            return result;
        }
        const auto places = ParseZonePlaces(*table);
        // The pointer leads into places, so it must not be used after that list is gone.
        const ZonePlace* place = FindZonePlace(places, *words.place);
        if (place == nullptr) {
            result.error = "no place \"" + *words.place + "\" in the time-zone database";
            return result;
        }
        chosen.location = place->location;
        chosen.zone = LoadZone(place->zone);
        if (!chosen.zone) {
            result.error = "the zone " + place->zone + " of \"" + *words.place + "\" is unknown";
            return result;
        }
        // This is set only once the zone has loaded, so a place never counts without its zone.
        chosen.given = true;
        return result;
    }
    if (words.lat.has_value() != words.lon.has_value()) {
        result.error = "--lat and --lon go together";
        return result;
    }
    // The pair was checked above, so a present --lat means that --lon can be read too.
    if (words.lat) {
        const auto latitude = ParseDegrees(*words.lat, 90);
        if (!latitude) {
            result.error = "--lat \"" + *words.lat + "\": give decimal degrees from -90 to 90";
            return result;
        }
        const auto longitude = ParseDegrees(*words.lon, 180);
        if (!longitude) {
            result.error = "--lon \"" + *words.lon + "\": give decimal degrees from -180 to 180";
            return result;
        }
        chosen.location = {*latitude, *longitude};
        chosen.given = true;
    } else if (words.tz) {
        result.error = "--tz goes with --lat and --lon";
        return result;
    }
    // A --tz that gets this far has coordinates with it; without one the system's zone stands in.
    chosen.zone = words.tz ? LoadZone(*words.tz) : SystemZone();
    if (!chosen.zone) {
        result.error = "unknown time zone \"" + *words.tz + "\"";
    }
    return result;
}

}  // namespace kelvo

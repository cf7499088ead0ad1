/*
 * Settles when a day starts and where, by laying the command's words over the reader's stored
 * settings. TakeDayStartWord gathers the words one at a time without judging their values;
 * ResolveDayStart then parses them, fills the gaps from the store and checks that the rule has the
 * location it needs.
 */
#include "cli/day_start_args.h"

#include "day_start_dialog/day_start_choice.h"
#include "platform/zone/zone_database.h"

namespace kelvo {

std::optional<std::string> TakeDayStartWord(std::span<const std::string> args, size_t& at,
                                            DayStartWords& into) {
    // A word that is not known here and a word taken well both return nothing, so the caller tells
    // them apart by whether at has moved.
    if (args[at] != "--starts") return TakeLocationWord(args, at, into.location);
    if (at + 1 >= args.size()) return args[at] + " needs a value";
    if (into.starts) return args[at] + " is given twice";
    into.starts = args[at + 1];
    at += 2;
    return std::nullopt;
}

ResolvedDayStart ResolveDayStart(const DayStartWords& words) {
    ResolvedDayStart out;
    // The reader's stored choice and location, unless the words say otherwise;
    // a stored value that cannot be read is told and left as midnight.
    const StoredDayStart stored = ReadDayStartFromStore();
    const LoadedDayStart reader = ReadStoredDayStart(stored);
    out.stored = reader.problem;
    // Stored coordinates count only as a pair, and only when the stored values were read without a
    // problem.
    const bool storedLocation = reader.problem.empty() && stored.latitude && stored.longitude;
    out.start = reader.setting.start;
    if (words.starts) {
        const auto parsed = ParseDayStart(*words.starts);
        if (!parsed) {
            out.error = "--starts \"" + *words.starts +
                        "\": give midnight, sunset, nightfall or minutes after sunset, 0 to 120";
            return out;
        }
        out.start = *parsed;
    }
    // This runs even with no location words, since it then supplies the system's zone.
    ResolvedLocation resolved = ResolveLocation(words.location);
    if (!resolved.error.empty()) {
        out.error = resolved.error;
        return out;
    }
    if (!resolved.chosen.given && storedLocation) {
        // A stored zone that is no longer known leaves the place unset rather
        // than the zone empty.
        std::unique_ptr<UtcOffsets> zone =
            reader.setting.zone.empty() ? nullptr : LoadZone(reader.setting.zone);
        if (reader.setting.zone.empty() || zone) {
            resolved.chosen.location = reader.setting.location;
            if (zone) resolved.chosen.zone = std::move(zone);
            resolved.chosen.given = true;
        }
    }
    // Midnight passes without a location. On an error chosen is left unfilled, so callers must
    // look at error before using the zone.
    if (out.start.rule != DayStartRule::Midnight && !resolved.chosen.given) {
        out.error = "a day that starts at " + DayStartText(out.start) +
                    " needs a location: --lat and --lon, or --place";
        return out;
    }
    out.chosen = std::move(resolved.chosen);
    return out;
}

}  // namespace kelvo

// The day-start words shared by "today" and "ics": --starts RULE and the
// location words, with the reader's stored choice and location where none is
// given.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "calendar/day_turn.h"
#include "cli/location_args.h"

namespace kelvo {

struct DayStartWords {
    LocationWords location;
    std::optional<std::string> starts;
};

// Takes --starts or a location word and its value at args[at], advancing at
// past them. Returns an error message for a bad or repeated word, or nothing
// (also when args[at] is none of them, which leaves at unchanged).
std::optional<std::string> TakeDayStartWord(std::span<const std::string> args, size_t& at,
                                            DayStartWords& into);

struct ResolvedDayStart {
    DayStart start;
    ChosenLocation chosen;  // its zone is always set
    std::string error;      // why the words name no day start; empty when they do
    std::string stored;     // a problem with the reader's stored values, to be told
};

// The rule and place the words give, the reader's stored ones filling in what
// they leave out. A rule other than midnight needs a location.
ResolvedDayStart ResolveDayStart(const DayStartWords& words);

}  // namespace kelvo

// Each line: the date, then "sunset HH:MM nightfall HH:MM" on the evening of
// that day, in local time rounded to the nearest minute ("none" where the sun
// does not go down that far). A time after midnight is printed as the clock
// shows it then.
#include "cli/times_command.h"

#include <cstdio>
#include <vector>

#include "calendar/day_turn.h"
#include "calendar/hebrew_calendar.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "cli/location_args.h"

namespace kelvo {
namespace {

// Prints sunset and nightfall for each day of a range at one place. RunTimesCommand sorts the
// words into location words and dates, checks both, and gives WriteDayLines a function that
// appends one line per day. The moments come from EveningOf as optional Unix seconds, and
// AppendLocalTime rounds them and shifts them into the zone. The two-digit helper expects values
// from 0 to 99, which hours and minutes of a day satisfy.
void AppendTwoDigits(std::string& out, int64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

void AppendLocalTime(std::string& out, const std::optional<UnixSeconds>& moment,
                     const UtcOffsets& zone) {
    if (!moment) {
        out += "none";
        return;
    }
    // Adds half a minute, then drops to the minute below. The second remainder keeps this right
    // before 1970: -100 becomes -70, its remainder is made 50, and the result is -120.
    const UnixSeconds minute = (*moment + 30 - ((*moment + 30) % 60 + 60) % 60);
    const int64_t local = minute + zone.OffsetAt(minute);
    // Drops the date and keeps the result within the day for negative values too: -3600 becomes
    // 82800, printed as 23:00.
    const int64_t ofDay = ((local % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    AppendTwoDigits(out, ofDay / 3600);
    out += ':';
    AppendTwoDigits(out, ofDay / 60 % 60);
}

void AppendDate(std::string& out, AbsoluteDay day) {
    out += IsoDateText(day);
}

constexpr CommandUsage Usage{
    "times", "usage: kelvo-cli times FROM TO (--lat DEG --lon DEG [--tz ZONE] | --place NAME)\n"};

}  // namespace

int RunTimesCommand(std::span<const std::string> args) {
    std::vector<std::string> dates;
    LocationWords words;
    for (size_t at = 0; at < args.size();) {
        const size_t before = at;
        if (const auto error = TakeLocationWord(args, at, words)) return Usage(error->c_str());
        // An unmoved at means the word was no location word, so it is an option or a date.
        if (at != before) continue;
        if (args[at].starts_with("--")) {
            return Usage(("unknown option " + args[at]).c_str());
        }
        dates.push_back(args[at++]);
    }
    if (dates.size() != 2) return Usage("give FROM and TO as YYYY-MM-DD");
    const ParsedDate from = ParseGregorianDate(dates[0]);
    const ParsedDate to = ParseGregorianDate(dates[1]);
    for (const ParsedDate* parsed : {&from, &to}) {
        if (!parsed->date) return Usage(parsed->error.c_str());
    }
    const ResolvedLocation resolved = ResolveLocation(words);
    if (!resolved.error.empty()) return Usage(resolved.error.c_str());
    // Location words are optional to ResolveLocation, but this command cannot work without a
    // place.
    if (!resolved.chosen.given) return Usage("give --lat and --lon, or --place");
    const AbsoluteDay first =
        AbsoluteFromGregorian(from.date->month, from.date->day, from.date->year);
    const AbsoluteDay last = AbsoluteFromGregorian(to.date->month, to.date->day, to.date->year);
    // Equal dates are allowed and give a single line.
    if (first > last) return Usage("FROM is after TO");
    const UtcOffsets& zone = *resolved.chosen.zone;
    return WriteDayLines("times", first, last, [&](std::string& out, AbsoluteDay day) {
        const EveningTimes evening = EveningOf(day, resolved.chosen.location, zone);
        AppendDate(out, day);
        out += " sunset ";
        AppendLocalTime(out, evening.sunset, zone);
        out += " nightfall ";
        AppendLocalTime(out, evening.nightfall, zone);
        out += '\n';
    });
}

}  // namespace kelvo

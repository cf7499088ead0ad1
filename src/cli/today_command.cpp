// The day in force comes from the same turn rule as the reader's today. --at is
// a local time in the zone given (or the system's); without it the moment is
// now. Without --starts or a location, the reader's stored ones serve.
#include "cli/today_command.h"

#include <cstdio>

#include "calendar/day_turn.h"
#include "calendar/local_date_source.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/dates_command.h"
#include "cli/day_start_args.h"
#include "cli/exit_status.h"

namespace kelvo {
namespace {

// Turns the words after "today" into a moment, a day-start rule and a place, and prints the date
// line of the Hebrew day they give. RunTodayCommand collects all the words first, then resolves
// the day start, and only then reads the --at text, because the zone that turns local time into a
// moment comes out of that resolution.
constexpr CommandUsage Usage{
    "today",
    "usage: kelvo-cli today [--at YYYY-MM-DDTHH:MM] "
    "[--starts midnight|sunset|nightfall|MINUTES]\n"
    "                       [--lat DEG --lon DEG [--tz ZONE] | --place NAME]\n"};

// Signs and spaces fail, since both characters must be digits. value is written before the range
// test, so "24" as an hour leaves 24 there and returns false; use it only after true.
bool TwoDigits(std::string_view text, int lowest, int highest, int& value) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
        return false;
    }
    value = (text[0] - '0') * 10 + (text[1] - '0');
    return value >= lowest && value <= highest;
}

// YYYY-MM-DDTHH:MM as local seconds since the local 1970-01-01 00:00.
std::optional<int64_t> ParseLocalTime(std::string_view text, std::string& error) {
    int hour = 0;
    int minute = 0;
    const bool shaped = text.size() == 16 && text[10] == 'T' && text[13] == ':';
    const ParsedDate date = ParseGregorianDate(shaped ? text.substr(0, 10) : text);
    // The order matters: shaped guarantees 16 characters, and substr would throw on a start past
    // the end of a shorter text.
    if (!shaped || !date.date || !TwoDigits(text.substr(11, 2), 0, 23, hour) ||
        !TwoDigits(text.substr(14, 2), 0, 59, minute)) {
        error = "--at \"" + std::string(text) + "\" is not a local time of the form " +
                "YYYY-MM-DDTHH:MM" + (shaped && !date.date ? " (" + date.error + ")" : "");
        return std::nullopt;
    }
    // 1970-01-02T01:30 is day 1, so the result is 86400 + 3600 + 1800 = 91800.
    const int64_t day =
        AbsoluteFromGregorian(date.date->month, date.date->day, date.date->year) - kUnixEpochDay;
    return day * kSecondsPerDay + hour * 3600 + minute * 60;
}

}  // namespace

int RunTodayCommand(std::span<const std::string> args) {
    DayStartWords words;
    std::optional<std::string> at;
    for (size_t i = 0; i < args.size();) {
        const size_t before = i;
        if (const auto error = TakeDayStartWord(args, i, words)) return Usage(*error);
        // A moved i means the word was taken as a day-start option; an unmoved one leaves it to
        // the --at test below.
        if (i != before) continue;
        if (args[i] != "--at") return Usage("unknown argument " + args[i]);
        if (i + 1 >= args.size()) return Usage(args[i] + " needs a value");
        if (at.has_value()) return Usage(args[i] + " is given twice");
        at = args[i + 1];
        i += 2;
    }
    const ResolvedDayStart resolved = ResolveDayStart(words);
    // The note goes to stderr, so stdout carries just the date line.
    if (!resolved.stored.empty())
        std::fprintf(stderr, "kelvo-cli today: %s\n", resolved.stored.c_str());
    // This test must come before the zone pointer is dereferenced.
    if (!resolved.error.empty()) return Usage(resolved.error);
    const DayStart start = resolved.start;
    const UtcOffsets& zone = *resolved.chosen.zone;
    UnixSeconds moment = CurrentMoment();
    if (at) {
        std::string error;
        const auto local = ParseLocalTime(*at, error);
        if (!local) return Usage(error);
        moment = MomentOfLocalTime(*local, zone);
    }
    const HebrewDay today = HebrewDayAt(moment, resolved.chosen.location, start, zone);
    std::string out;
    AppendDateLine(out, today.day);
    // stdout may be buffered, so a full disk can show up only at the flush.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kelvo-cli today: could not write the output\n");
        return kExitNotWritten;
    }
    return kExitDone;
}

}  // namespace kelvo

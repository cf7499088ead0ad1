// Each line: Gregorian date, AbsoluteDay, Hebrew month, day and year, the
// LessonId that SelectDay gives, and the caption. Lines are collected in a
// buffer and written in large pieces, so a two-century range takes milliseconds.
#include "cli/dates_command.h"

#include <charconv>
#include <cstdio>

#include "calendar/day_state.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "platform/hex.h"

namespace kelvo {
namespace {

// Pads with zeros on the left up to minDigits, so 7 with 2 gives 07 and 33 with 4 gives 0033. The
// 16 characters hold any int32_t, whose longest form has 11, so to_chars cannot run out of room.
// Padding would go before a minus sign too, so padded values must not be negative.
void AppendNumber(std::string& out, int32_t value, int minDigits = 1) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    for (int n = static_cast<int>(result.ptr - digits); n < minDigits; ++n) {
        out += '0';
    }
    out.append(digits, result.ptr);
}

}  // namespace

void AppendDateLine(std::string& out, AbsoluteDay day) {
    const DateTriple g = GregorianFromAbsolute(day);
    AppendNumber(out, g.year, 4);
    out += '-';
    AppendNumber(out, g.month, 2);
    out += '-';
    AppendNumber(out, g.day, 2);
    out += ' ';
    AppendNumber(out, day);
    DayState state;
    bool chosen = false;
    // A fresh state with the day forced gives the same lesson id as LessonOfDate does for this
    // date.
    SelectDay(state, chosen, day, ForceDay::Yes);
    const DateTriple& h = state.hebrewDate;
    for (const int32_t value : {h.month, h.day, h.year}) {
        out += ' ';
        AppendNumber(out, value);
    }
    out += ' ';
    AppendHex16(out, state.lesson);
    out += ' ';
    // The caption is copied by its stated length, not up to a terminating 0.
    out.append(state.caption, static_cast<size_t>(state.captionLength));
    out += '\n';
}

int RunDatesCommand(std::span<const std::string> args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvo-cli dates FROM TO (dates as YYYY-MM-DD)\n");
        return kExitUsage;
    }
    const ParsedDate from = ParseGregorianDate(args[0]);
    const ParsedDate to = ParseGregorianDate(args[1]);
    // FROM is looked at first, so when both dates are bad only its error is told.
    for (const ParsedDate* parsed : {&from, &to}) {
        if (!parsed->date) {
            std::fprintf(stderr, "kelvo-cli dates: %s\n", parsed->error.c_str());
            return kExitUsage;
        }
    }
    const AbsoluteDay first =
        AbsoluteFromGregorian(from.date->month, from.date->day, from.date->year);
    const AbsoluteDay last = AbsoluteFromGregorian(to.date->month, to.date->day, to.date->year);
    // Equal dates pass and give a single line, since the range includes both ends.
    if (first > last) {
        std::fprintf(stderr, "kelvo-cli dates: FROM (%s) is after TO (%s)\n", args[0].c_str(),
                     args[1].c_str());
        return kExitUsage;
    }
    return WriteDayLines("dates", first, last, AppendDateLine);
}

}  // namespace kelvo

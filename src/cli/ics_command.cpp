// The calendar goes to standard output, or with --output to a file that is
// replaced whole once every event is written (a failed export leaves the old
// file as it was).
#include "cli/ics_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "calendar/local_date_source.h"
#include "cli/chosen_book.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/day_start_args.h"
#include "cli/exit_status.h"
#include "output/lesson_calendar.h"
#include "platform/files/atomic_file.h"
#include "platform/files/open_file.h"

namespace kelvo {
namespace {

// Event text is gathered to at least 64 KiB before it is written out, except for the last piece.
constexpr size_t kFlushSize = 1 << 16;

constexpr CommandUsage Usage{
    "ics",
    "usage: kelvo-cli ics FROM TO [--starts midnight|sunset|nightfall|MINUTES]\n"
    "                     [--lat DEG --lon DEG [--tz ZONE] | --place NAME]\n"
    "                     [--output FILE] [--book DIR]   (dates as YYYY-MM-DD)\n"};

int NotWritten(const std::string& why) {
    std::fprintf(stderr, "kelvo-cli ics: %s\n", why.c_str());
    return kExitNotWritten;
}

}  // namespace

// Works in three stages: sort the words, settle the dates, day start and book, then stream the
// events. Nothing goes to the output until the words have passed, so a usage error leaves standard
// output empty and opens no output file.
int RunIcsCommand(std::span<const std::string> args) {
    DayStartWords words;
    std::optional<std::string> output;
    std::optional<std::string> bookFolder;
    std::vector<std::string> dates;
    for (size_t i = 0; i < args.size();) {
        // An unmoved i means that the word is no day-start or location word and is still to be
        // sorted here.
        const size_t before = i;
        if (const auto error = TakeDayStartWord(args, i, words)) return Usage(*error);
        if (i != before) continue;
        std::optional<std::string>* slot = nullptr;
        if (args[i] == "--output") slot = &output;
        if (args[i] == "--book") slot = &bookFolder;
        // Words without a leading -- are kept as dates wherever they stand among the options;
        // their count is checked after the loop.
        if (slot == nullptr) {
            if (args[i].starts_with("--")) return Usage("unknown argument " + args[i]);
            dates.push_back(args[i]);
            ++i;
            continue;
        }
        // The next word is taken as the value even if it starts with --, so "--output --book"
        // names a file called --book.
        if (i + 1 >= args.size()) return Usage(args[i] + " needs a value");
        if (slot->has_value()) return Usage(args[i] + " is given twice");
        if (args[i + 1].empty()) return Usage(args[i] + " needs a value");
        *slot = args[i + 1];
        i += 2;
    }
    if (dates.size() != 2) return Usage("give FROM and TO");
    const ParsedDate from = ParseGregorianDate(dates[0]);
    const ParsedDate to = ParseGregorianDate(dates[1]);
    for (const ParsedDate* parsed : {&from, &to}) {
        if (!parsed->date) return Usage(parsed->error);
    }
    const AbsoluteDay first =
        AbsoluteFromGregorian(from.date->month, from.date->day, from.date->year);
    const AbsoluteDay last = AbsoluteFromGregorian(to.date->month, to.date->day, to.date->year);
    if (first > last) return Usage("FROM (" + dates[0] + ") is after TO (" + dates[1] + ")");
    // With the order already checked, testing the two ends covers every day between them.
    if (first < CalendarDays().first || last > CalendarDays().last) {
        return Usage("the calendar can hold " + CalendarDaysText());
    }

    const ResolvedDayStart resolved = ResolveDayStart(words);
    // A problem with the stored settings is told but does not stop the export; only resolved.error
    // does.
    if (!resolved.stored.empty())
        std::fprintf(stderr, "kelvo-cli ics: %s\n", resolved.stored.c_str());
    if (!resolved.error.empty()) return Usage(resolved.error);
    ChosenBook book;
    if (bookFolder) {
        if (const std::string error = book.Open(std::filesystem::path(*bookFolder));
            !error.empty()) {
            return Usage(error);
        }
    }

    AtomicFile file;
    if (output && !file.Open(PathFromUtf8(*output))) return NotWritten(file.problem());
    std::string pending;
    const auto flush = [&] {
        const bool ok =
            output ? file.Write(pending)
                   : std::fwrite(pending.data(), 1, pending.size(), stdout) == pending.size();
        pending.clear();
        return ok;
    };
    // Returns false only when a flush has failed; text that merely waits in pending counts as
    // accepted.
    const CalendarSink sink = [&](std::string_view text) {
        pending.append(text);
        return pending.size() < kFlushSize || flush();
    };
    LessonCalendarOptions options;
    options.start = resolved.start;
    options.location = resolved.chosen.location;
    // The options borrow the zone, which resolved owns and keeps alive through the call.
    options.zone = resolved.chosen.zone.get();
    options.stamp = CurrentMoment();
    const LessonCalendarResult result =
        WriteLessonCalendar(book.Source(), first, last, options, sink);
    if (!result.error.empty()) {
        std::fprintf(stderr, "kelvo-cli ics: %s\n", result.error.c_str());
        return kExitContent;
    }
    // Text below kFlushSize may still sit in pending, so it has to be flushed before the commit.
    if (!result.complete || !flush()) {
        return NotWritten(output ? file.problem() : "could not write the output");
    }
    // Only now is the file put in place. Standard output needs fflush instead, since fwrite may
    // have left text in the stream's buffer.
    if (output) {
        if (!file.Commit()) return NotWritten(file.problem());
    } else if (std::fflush(stdout) != 0) {
        return NotWritten("could not write the output");
    }
    return kExitDone;
}

}  // namespace kelvo

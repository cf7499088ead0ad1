// Fetches a lesson from the built-in book or a directory of block files and
// writes its plain-text form as UTF-8; the table of contents is listed instead.
#include "cli/lesson_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "calendar/day_state.h"
#include "cli/chosen_book.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "cli/lesson_utf8.h"
#include "cli/toc_listing.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "output/citation.h"
#include "platform/files/open_file.h"
#include "platform/utf8.h"
#include "search/hit_day.h"

namespace kelvo {
namespace {

// id and date exclude each other: ParseOptions lets exactly one of them through, and the rest of
// the command relies on that.
struct LessonOptions {
    std::optional<uint32_t> id;
    std::optional<DateTriple> date;
    std::optional<std::filesystem::path> book;
    LineEnds lineEnds = LineEnds::Lf;
    bool cite = false;  // the citation line first
};

constexpr CommandUsage Usage{
    "lesson",
    "usage: kelvo-cli lesson (--id ID | --date YYYY-MM-DD) [--book DIR] [--crlf] [--cite]\n"};

// Fills options from args; returns an error text, empty when they are sound.
std::string ParseOptions(std::span<const std::string> args, LessonOptions& options) {
    // The two flags may be repeated without harm; the options that take a value are refused the
    // second time.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--crlf") {
            options.lineEnds = LineEnds::CrLf;
            continue;
        }
        if (word == "--cite") {
            options.cite = true;
            continue;
        }
        if (word != "--id" && word != "--date" && word != "--book") {
            return "unknown argument \"" + std::string(word) + "\"";
        }
        if (i + 1 == args.size()) {
            return std::string(word) + " needs a value";
        }
        // word is a view of the option itself, so it still names the option after i has moved on
        // to the value.
        const std::string& value = args[++i];
        if (word == "--book") {
            if (options.book) {
                return "--book given twice";
            }
            options.book = PathFromUtf8(value);
        } else if (options.id || options.date) {
            // Either field being set refuses both options, so "--id 5 --id 6" ends here just as
            // --id with --date does.
            return "give one of --id and --date, once";
        } else if (word == "--id") {
            options.id = ParseLessonNumber(value);
            if (!options.id) {
                return "\"" + value + "\" is not a lesson id (decimal or 0x-hex, up to 0xFFFF)";
            }
        } else {
            const ParsedDate parsed = ParseGregorianDate(value);
            if (!parsed.date) {
                return parsed.error;
            }
            options.date = parsed.date;
        }
    }
    if (!options.id && !options.date) {
        return "give --id or --date";
    }
    // The comparison uses the parsed number, so the decimal and the hexadecimal spelling are both
    // caught.
    if (options.cite && options.id == kTocId) {
        return "--cite names a lesson, not the table of contents";
    }
    return {};
}

// The flush makes a full disk show here, while the command can still choose its status and
// message, rather than when the stream is closed.
bool WriteAll(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// The citation line in UTF-8 with its line end. The day is the one given, or
// for --id the day the reader's search would select for the lesson from today.
std::string CitationText(std::span<const uint8_t> lesson, const LessonOptions& options,
                         uint32_t id) {
    AbsoluteDay day = 0;
    if (options.date) {
        day = AbsoluteFromGregorian(options.date->month, options.date->day, options.date->year);
    } else {
        // DayOfHit is given a Hebrew date, so today goes from the local Gregorian date to an
        // absolute day and from there to the Hebrew calendar.
        const DateTriple today = LocalDate();
        day =
            DayOfHit(static_cast<LessonId>(id),
                     HebrewFromAbsolute(AbsoluteFromGregorian(today.month, today.day, today.year)));
    }
    std::string out;
    // Each character of the line is taken as a number from 0 to 255. Without the cast a byte such
    // as 0xE9 would be negative where char is signed, instead of 233.
    for (const char c : CitationLine(CitationOf(lesson, day))) {
        AppendUtf8(out, static_cast<uint8_t>(c));
    }
    // The line end follows the one chosen for the lesson, so that the joined text does not mix the
    // two kinds.
    out += options.lineEnds == LineEnds::CrLf ? "\r\n" : "\n";
    return out;
}

}  // namespace

// Goes from options to an id, then to the fetched bytes, then to text, and returns as soon as a
// stage fails. Standard output receives nothing until there is text to show, so earlier failures
// leave only a message; a cut-off table of contents and a malformed lesson still print what could
// be read.
int RunLessonCommand(std::span<const std::string> args) {
    LessonOptions options;
    if (const std::string error = ParseOptions(args, options); !error.empty()) {
        return Usage(error);
    }
    ChosenBook book;
    if (const std::string error = book.Open(options.book); !error.empty()) {
        return Usage(error);
    }
    const uint32_t id = options.date ? LessonOfDate(*options.date) : options.id.value_or(0);
    if (!NamesALesson(id)) {
        std::fprintf(stderr,
                     "kelvo-cli lesson: 0x%04X names no lesson of either schedule (nor the "
                     "table of contents, 31767)\n",
                     static_cast<unsigned>(id));
        return kExitContent;
    }

    // SetContentSource changes a setting that outlasts this call. The old source is put back
    // before the result is checked, so no return path leaves the setting pointing at the source of
    // book, which ends with this function.
    const BlockSource* previousSource = SetContentSource(&book.Source());
    int32_t error = 0;
    const ContentBuffer content = FetchContent(id, &error);
    SetContentSource(previousSource);
    if (!content) {
        const ContainerAddress address = AddressOfLesson(id);
        std::fprintf(stderr,
                     "kelvo-cli lesson: cannot fetch lesson 0x%04X (block %u, entry %d): "
                     "%s (error %d)\n",
                     static_cast<unsigned>(id), static_cast<unsigned>(address.container),
                     static_cast<int>(address.index), ContentErrorText(error),
                     static_cast<int>(error));
        return kExitContent;
    }

    std::string text;
    if (id == kTocId) {
        TocListing listing = ListTableOfContents(content.span());
        if (!listing.complete) {
            WriteAll(listing.text);
            std::fprintf(stderr,
                         "kelvo-cli lesson: the table of contents is cut off after %d records\n",
                         static_cast<int>(listing.records));
            return kExitContent;
        }
        // The listing is taken to use LF alone, so only CR LF needs a conversion; a lesson gets
        // its line ends from LessonAsUtf8 instead.
        text = options.lineEnds == LineEnds::CrLf ? ToCrLfLineEnds(listing.text)
                                                  : std::move(listing.text);
    } else {
        Utf8LessonText lesson = LessonAsUtf8(content.span(), options.lineEnds);
        if (!lesson.ok) {
            std::fprintf(stderr, "kelvo-cli lesson: lesson 0x%04X: %s\n", static_cast<unsigned>(id),
                         lesson.error.c_str());
            return kExitContent;
        }
        text = std::move(lesson.text);
        // The citation goes in front before the faults are looked for, so a malformed lesson is
        // shown with it too.
        if (options.cite) text = CitationText(content.span(), options, id) + text;
        // A malformed lesson is shown as far as it can be read, and the book is
        // at fault: the same faults make book check fail.
        const std::vector<std::string> faults = LessonStreamFaults(content.span());
        if (!faults.empty()) {
            // WriteAll flushes, so the text is sent before the faults are told. The status stays
            // kExitContent even if that write fails.
            const bool written = WriteAll(text);
            for (const std::string& fault : faults) {
                std::fprintf(stderr, "kelvo-cli lesson: lesson 0x%04X%s\n",
                             static_cast<unsigned>(id), fault.c_str());
            }
            if (!written) std::fprintf(stderr, "kelvo-cli lesson: could not write the output\n");
            return kExitContent;
        }
    }
    if (!WriteAll(text)) {
        std::fprintf(stderr, "kelvo-cli lesson: could not write the output\n");
        return kExitNotWritten;
    }
    return kExitDone;
}

}  // namespace kelvo

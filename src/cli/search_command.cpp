// The search command prints the reader's Find All list (FindAllHits), which
// steps the reader's own search (FindNextHit) the way the reader does: every
// hit once, in the order Search Again shows them, each with its day.
#include "cli/search_command.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "calendar/lesson_id.h"
#include "cli/chosen_book.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "platform/files/open_file.h"
#include "platform/utf8.h"
#include "search/hit_list.h"
#include "search/search_text.h"
#include "search/search_walk.h"

namespace kelvo {
namespace {

// Parses the search words, opens the chosen book, and prints each hit from the starting day with
// its date, lesson id, offset and excerpt. The search text is turned from UTF-8 into the book's
// 8-bit characters on the way in, and excerpts are turned back on the way out. RunSearchCommand
// builds a starting position from the day's lesson and gives it to FindAllHits. Failed fetches
// from that first lesson and from the walk are gathered in one map, which decides the exit status
// ahead of the number of hits.
constexpr CommandUsage Usage{
    "search", "usage: kelvo-cli search [--case] [--from YYYY-MM-DD] [--book DIR] TEXT\n"};

// After ParseOptions succeeds, text is set, not empty, and shorter than kSearchTextCapacity. An
// unset from means today, and an unset book leaves the choice to ChosenBook.
struct SearchOptions {
    MatchCase matchCase = MatchCase::No;
    std::optional<DateTriple> from;
    std::optional<std::filesystem::path> book;
    std::optional<std::string> text;  // 8-bit, as the reader holds it
};

// UTF-8 to the book's 8-bit characters (ISO 8859-1); nullopt for text that is
// not UTF-8 or holds a character outside U+0001..U+00FF.
std::optional<std::string> Latin1FromUtf8(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // TakeUtf8 moves i past the character it reads, which is why the loop has no step of its
        // own.
        const std::optional<char32_t> c = TakeUtf8(text, i);
        if (!c || *c == 0 || *c > 0xFF) return std::nullopt;
        // The first 256 code points match ISO 8859-1, so the number is the byte: U+00E9 comes in
        // as two UTF-8 bytes and goes out as the single byte 0xE9.
        out += static_cast<char>(*c);
    }
    return out;
}

// Returns the message for the first fault, or an empty string. --case may be repeated without
// harm, while --from, --book and the text are taken once.
std::string ParseOptions(std::span<const std::string> args, SearchOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--case") {
            options.matchCase = MatchCase::Yes;
        } else if (word == "--from" || word == "--book") {
            if (i + 1 == args.size()) return std::string(word) + " needs a value";
            const std::string& value = args[++i];
            if (word == "--book") {
                if (options.book) return "--book given twice";
                options.book = PathFromUtf8(value);
            } else {
                if (options.from) return "--from given twice";
                const ParsedDate parsed = ParseGregorianDate(value);
                if (!parsed.date) return parsed.error;
                options.from = parsed.date;
            }
        } else if (word.starts_with("--")) {
            // Any other word with two leading dashes is treated as an option, so a search text
            // cannot begin with them; one leading dash is accepted.
            return "unknown argument \"" + std::string(word) + "\"";
        } else if (options.text) {
            return "give one search text (quote it when it holds spaces)";
        } else {
            options.text = Latin1FromUtf8(word);
            if (!options.text) {
                return "the search text must be UTF-8 of characters U+0001 to U+00FF, as the "
                       "book's text is 8-bit";
            }
            if (options.text->empty()) return "the search text is empty";
            // Measured after conversion, so an accented letter counts as one character although it
            // took two bytes in UTF-8.
            if (options.text->size() >= kSearchTextCapacity) {
                return "the search text is longer than the reader's " +
                       std::to_string(kSearchTextCapacity - 1) + " characters";
            }
        }
    }
    if (!options.text) return "give a search text";
    return {};
}

std::string Utf8FromLatin1(std::string_view text) {
    std::string out;
    // The cast to uint8_t matters where char is signed: byte 0xE9 would otherwise be widened as a
    // negative number instead of U+00E9.
    for (const char c : text) AppendUtf8(out, static_cast<uint8_t>(c));
    return out;
}

// The hit's excerpt in UTF-8, with "..." where its record's text goes on.
std::string ExcerptText(const HitList& list, const ListedHit& hit) {
    std::string out = hit.cutBefore ? "..." : "";
    out += Utf8FromLatin1(list.Excerpt(hit));
    if (hit.cutAfter) out += "...";
    return out;
}

// Names the lessons that could not be fetched, the first ones in full.
void ReportUnreadable(const std::map<LessonId, int32_t>& unreadable) {
    constexpr size_t kNamed = 10;
    std::fprintf(stderr,
                 "kelvo-cli search: %zu lesson%s of the schedule could not be fetched, so the "
                 "search is incomplete:\n",
                 unreadable.size(), unreadable.size() == 1 ? "" : "s");
    size_t named = 0;
    for (const auto& [id, error] : unreadable) {
        // The counter is compared before it is raised, so ten lessons are named and the eleventh
        // entry prints the rest as a number. With 13 lessons that is ten lines and "and 3 more".
        // The map keeps them in order of id.
        if (named++ == kNamed) {
            std::fprintf(stderr, "  and %zu more\n", unreadable.size() - kNamed);
            break;
        }
        const ContainerAddress address = AddressOfLesson(id);
        std::fprintf(stderr, "  lesson 0x%04X (block %u, entry %d): %s\n",
                     static_cast<unsigned>(id), static_cast<unsigned>(address.container),
                     static_cast<int>(address.index), ContentErrorText(error));
    }
}

}  // namespace

int RunSearchCommand(std::span<const std::string> args) {
    SearchOptions options;
    if (const std::string error = ParseOptions(args, options); !error.empty()) {
        return Usage(error);
    }
    // Must stay alive for the whole search, since book below is a reference obtained from it.
    ChosenBook chosen;
    if (const std::string error = chosen.Open(options.book); !error.empty()) {
        return Usage(error);
    }
    const BlockSource& book = chosen.Source();

    const DateTriple start = options.from.value_or(LocalDate());
    const AbsoluteDay day = AbsoluteFromGregorian(start.month, start.day, start.year);
    SearchPosition position;
    position.hebrewDate = HebrewFromAbsolute(day);
    // The position needs the Hebrew date, the lesson of that date and the lesson's text, all for
    // the same day.
    position.lessonId = LessonOfHebrewDate(position.hebrewDate);
    // Lessons of the schedule that could not be fetched, by id: the search is
    // then incomplete, and the book at fault.
    std::map<LessonId, int32_t> unreadable;
    int32_t error = 0;
    ContentBuffer shown = FetchContent(book, position.lessonId, &error);
    // A day whose id is not a scheduled lesson has nothing to fetch, so a failure there does not
    // make the search incomplete.
    if (!shown && IsScheduledLesson(position.lessonId)) unreadable[position.lessonId] = error;
    // shown owns this text and has to outlive the FindAllHits call that reads it through position.
    position.lesson = shown.span();

    const SearchPattern pattern(*options.text, options.matchCase);
    const HitList list = FindAllHits(book, pattern, position);
    // Keyed by id, so the starting lesson is counted once even if the walk fails on it again.
    for (const UnreadableLesson& lesson : list.unreadable) unreadable[lesson.id] = lesson.error;
    for (const ListedHit& hit : list.hits) {
        const HitLesson& lesson = list.LessonOf(hit);
        std::printf("%s 0x%04X %u %s\n", IsoDateText(lesson.day).c_str(),
                    static_cast<unsigned>(lesson.lessonId), static_cast<unsigned>(hit.offset),
                    ExcerptText(list, hit).c_str());
    }
    // Tested after the hits are printed but before the empty list: hits that were found still
    // reach the output, and "Not Found!" is not claimed for a search that skipped lessons.
    if (!unreadable.empty()) {
        ReportUnreadable(unreadable);
        return kExitContent;
    }
    if (list.hits.empty()) {
        std::fprintf(stderr, "Not Found!\n");
        return kExitNothingFound;
    }
    return kExitDone;
}

}  // namespace kelvo

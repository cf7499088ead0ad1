// Parses the print command's words, fetches the lesson, and prints it into the
// PDF through PrintLessonPages on a Qt print job.
#include "cli/print_command.h"

#include <QGuiApplication>
#include <QString>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "calendar/day_state.h"
#include "cli/cli_args.h"
#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "output/print_lesson.h"
#include "platform/print/qt_printer.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Turns the print words into a checked PrintOptions, then runs one lesson through fetching, a room
// check and a PDF print job. ParseOptions hands margins and font to their own parsers, which both
// lean on ParseCount for numbers, and an empty string from it means the options are complete.
// RunPrintCommand then works in a fixed order: choose the lesson, fetch it from the built-in
// blocks, bring up Qt, measure, and only then start the document. Each stage that fails prints its
// reason to the error stream and returns its own exit status.
constexpr int32_t kDefaultMargin = 1000;  // one inch
constexpr int32_t kMaxMargin = 100000;    // 100 inches
constexpr int32_t kMaxPointSize = 1000;

// After ParseOptions succeeds, exactly one of id and date is set and pdf is set and not empty.
// Margins and font keep their defaults unless their words were given.
struct PrintOptions {
    std::optional<uint32_t> id;
    std::optional<DateTriple> date;
    std::optional<std::string> pdf;
    PrintMargins margins{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    FontSpec font;
};

constexpr CommandUsage Usage{"print",
                             "usage: kelvo-cli print (--id ID | --date YYYY-MM-DD) --pdf FILE "
                             "[--margins LEFT,TOP,RIGHT,BOTTOM] [--font FACE,SIZE]\n"};

// Reads a whole number from 0 to max and nothing else. from_chars takes no leading space or plus
// sign, and it reports an empty text or an int32_t overflow as an error.
std::optional<int32_t> ParseCount(std::string_view text, int32_t max) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops before the x. "-1"
    // parses too and is refused by the sign test.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

// Writes margins only when all four numbers are good, so a refused value leaves the caller's
// margins as they were.
bool ParseMargins(std::string_view text, PrintMargins& margins) {
    std::vector<int32_t> values;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // Without a further comma the part runs to the end of the text. A trailing comma leaves
        // one more, empty part, so "1,2,3,4," fails in ParseCount.
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        const std::optional<int32_t> value = ParseCount(part, kMaxMargin);
        if (!value) return false;
        values.push_back(*value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (values.size() != 4) return false;
    margins = {values[0], values[1], values[2], values[3]};
    return true;
}

// FACE,SIZE: the face is everything before the last comma (at most 31 UTF-16 units).
bool ParseFont(std::string_view text, FontSpec& font) {
    // Splitting at the last comma lets a face hold commas itself: "A,B,12" gives the face "A,B"
    // and the size 12. A comma at position 0 would mean an empty face and is refused.
    const size_t comma = text.rfind(',');
    if (comma == std::string_view::npos || comma == 0) return false;
    const std::optional<int32_t> size = ParseCount(text.substr(comma + 1), kMaxPointSize);
    if (!size || *size == 0) return false;
    const std::u16string face =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(comma)).toStdU16String();
    // The length is counted in UTF-16 units after conversion, not in UTF-8 bytes, and must stay
    // below the capacity.
    if (face.size() >= static_cast<size_t>(kFaceNameCapacity)) return false;
    font = FontSpec{};
    face.copy(font.faceName, face.size());
    font.pointSize = *size;
    return true;
}

// Returns the message for the first fault found, or an empty string. The rule that a lesson and a
// file are required can only be tested after the loop, since the words come in any order.
std::string ParseOptions(std::span<const std::string> args, PrintOptions& options) {
    // The views point into args, which outlives the set.
    std::set<std::string_view> given;  // --pdf, --margins and --font are taken once
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word != "--id" && word != "--date" && word != "--pdf" && word != "--margins" &&
            word != "--font") {
            return "unknown argument \"" + std::string(word) + "\"";
        }
        if (i + 1 == args.size()) return std::string(word) + " needs a value";
        // Takes the next word as the value whatever it looks like and steps past it, so the loop
        // continues at the word after.
        const std::string& value = args[++i];
        // --id and --date are left out here because they exclude each other as well as themselves;
        // the branch below covers both cases with one message.
        if (word != "--id" && word != "--date" && !given.insert(word).second)
            return std::string(word) + " given twice";
        if (word == "--pdf") {
            if (value.empty()) return "--pdf needs a file name";
            options.pdf = value;
        } else if (word == "--margins") {
            if (!ParseMargins(value, options.margins))
                return "\"" + value + "\" is not LEFT,TOP,RIGHT,BOTTOM (thousandths of an inch, " +
                       "0 to 100000)";
        } else if (word == "--font") {
            if (!ParseFont(value, options.font))
                return "\"" + value + "\" is not FACE,SIZE (a face of up to 31 characters, " +
                       "a size of 1 to 1000 points)";
        } else if (options.id || options.date) {
            return "give one of --id and --date, once";
        } else if (word == "--id") {
            options.id = ParseLessonNumber(value);
            if (!options.id)
                return "\"" + value + "\" is not a lesson id (decimal or 0x-hex, up to 0xFFFF)";
        } else {
            const ParsedDate parsed = ParseGregorianDate(value);
            if (!parsed.date) return parsed.error;
            options.date = parsed.date;
        }
    }
    if (!options.id && !options.date) return "give --id or --date";
    if (!options.pdf) return "give --pdf FILE";
    return {};
}

}  // namespace

int RunPrintCommand(std::span<const std::string> args) {
    PrintOptions options;
    if (const std::string error = ParseOptions(args, options); !error.empty()) return Usage(error);

    // ParseOptions has made sure that one of the two is set, so the 0 is not reached.
    const uint32_t id = options.date ? LessonOfDate(*options.date) : options.id.value_or(0);
    // The table of contents has an id but is no lesson to print, so it is refused by name before
    // the general test.
    if (id == kTocId || !NamesALesson(id)) {
        std::fprintf(stderr, "kelvo-cli print: 0x%04X names no lesson of either schedule%s\n",
                     static_cast<unsigned>(id),
                     id == kTocId ? " (31767 is the table of contents)" : "");
        return kExitContent;
    }
    int32_t error = 0;
    // The content source is shared state. It is put back before the result is looked at, so the
    // failure return leaves it as found too.
    const BlockSource* previousSource = SetContentSource(&BuiltInBlocks());
    const ContentBuffer content = FetchContent(id, &error);
    SetContentSource(previousSource);
    if (!content) {
        std::fprintf(stderr, "kelvo-cli print: cannot fetch lesson 0x%04X: %s\n",
                     static_cast<unsigned>(id), ContentErrorText(error));
        return kExitContent;
    }

    // Qt draws without a display here, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv for as long as the application object lives, so they
    // are declared before app and destroyed after it.
    int argc = 1;
    char name[] = "kelvo-cli";
    char* argv[] = {name, nullptr};
    std::optional<QGuiApplication> app;
    // Qt allows one application object per process, so one that already exists is used instead.
    if (!QGuiApplication::instance()) app.emplace(argc, argv);

    const QString file = QString::fromStdString(*options.pdf);
    const std::unique_ptr<PrintJob> job = MakePdfPrintJob(file, kPdfDotsPerInch);
    TextView view;
    view.font = options.font;
    // The text belongs to content, which must outlive its use here. Every return below clears the
    // view's text first.
    view.text = content.span();
    // Margins or a font that leave no room for a line are refused before
    // anything is written.
    if (Canvas* measure = job->measuringCanvas()) {
        // An empty fault means the text fits. The room depends on the margins and font given, so a
        // fault counts as bad arguments.
        const std::u16string fault = PrintRoomFault(view, *measure, options.margins);
        if (!fault.empty()) {
            view.text = {};
            std::fprintf(stderr, "kelvo-cli print: %s\n",
                         QString::fromStdU16String(fault).toUtf8().constData());
            return kExitUsage;
        }
    }
    // StartPage is tried only once StartDoc has succeeded.
    if (!job->StartDoc(kPrintDocumentName) || !job->StartPage()) {
        view.text = {};
        const std::u16string why = job->FailureText();
        std::fprintf(stderr, "kelvo-cli print: %s\n",
                     why.empty() ? ("cannot write \"" + *options.pdf + "\"").c_str()
                                 : QString::fromStdU16String(why).toUtf8().constData());
        return kExitNotWritten;
    }
    PrintLessonPages(view, *job, options.margins);
    view.text = {};
    // Some write errors may show only when the document is finished, so success is not reported
    // before this returns true.
    if (!job->EndDoc()) {
        const std::u16string why = job->FailureText();
        std::fprintf(stderr, "kelvo-cli print: %s\n",
                     why.empty() ? ("could not finish writing \"" + *options.pdf + "\"").c_str()
                                 : QString::fromStdU16String(why).toUtf8().constData());
        return kExitNotWritten;
    }
    return kExitDone;
}

}  // namespace kelvo

// kelvo-cli ics read back by an independent parser (python's icalendar): every
// day of a common and of a leap Hebrew year as one all-day event with the
// lesson's title, Hebrew date and first verse; UIDs that stay the same from one
// export to the next; and a file that cannot be written.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "book/lesson_builder.h"
#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "cli_runner.h"
#include "config_home.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"

namespace kelvo {
namespace {

// Turns "2027-01-01" into "20270101", the form of the date in a UID.
std::string Compact(std::string iso) {
    std::erase(iso, '-');
    return iso;
}

// What the reader shows on a day: its caption, its lesson's title and the first
// line of text after the title lines.
struct ShownDay {
    std::string caption, title, firstLine;
};
// Builds the expected values from the library itself, without running the command. If the lesson
// has no content the title stays empty, which the year test refuses before it compares anything.
ShownDay Shown(AbsoluteDay day) {
    DayState state;
    bool chosen = false;
    SelectDay(state, chosen, day, ForceDay::Yes);
    ShownDay out;
    out.caption.assign(state.caption, static_cast<size_t>(state.captionLength));
    const ContentBuffer content = FetchContent(BuiltInBlocks(), state.lesson);
    if (!content) return out;
    const TitleRecords titles = FindTitleRecords(content.span());
    if (titles.hasTitle) out.title = titles.title.text;
    // Paragraphs come in the lesson's order, so the first one in the verse style is the one
    // wanted. Without any, firstLine stays empty.
    LessonWalker walker(content.span());
    ParagraphRecord record;
    while (walker.Next(record)) {
        if (record.style == kVerseStyle) {
            out.firstLine = record.text;
            break;
        }
    }
    return out;
}

// An empty part between two separators is kept, but a separator at the very end adds none:
// "a\n\nb\n" gives "a", "" and "b". The line counts checked below depend on this.
std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

// The status stays -1 when the pipe cannot be opened or the parser does not exit by itself, so it
// cannot be taken for success.
struct ReadBack {
    int status = -1;
    std::vector<std::string> lines;
};

// The events of an iCalendar file as the independent parser reads them.
ReadBack ParseWithPython(const std::filesystem::path& file) {
    // The quotes keep a path with spaces in one piece, and 2>&1 brings the parser's error text
    // into the same pipe as its output.
    const std::string command =
        std::string(KELVO_PYTHON3) + " " + KELVO_READ_ICS + " '" + file.string() + "' 2>&1";
    ReadBack out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::string text;
    char buffer[65536];
    // The pipe is read to its end before pclose, which waits for the process; a parser still
    // writing into a closed pipe would be cut off. The result of pclose is a wait status, so the
    // exit code has to be unpacked from it.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.lines = Split(text, '\n');
    // On failure the whole output goes in front as one entry, so that a test can show
    // lines.front() as the reason.
    if (out.status != 0) out.lines.insert(out.lines.begin(), "parser failed: " + text);
    return out;
}

// The same for a command's output, first written to the file.
ReadBack ParseWithPython(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the parser opens it.
    std::ofstream(file, std::ios::binary) << text;
    return ParseWithPython(file);
}

// No stored day start: the store is in a folder of the test's own.
using IcsCommand = OwnConfigHomeTest;

struct HebrewYearCase {
    const char* name;
    int32_t year;
    bool leap;
};

class IcsYear : public IcsCommand, public ::testing::WithParamInterface<HebrewYearCase> {};

TEST_P(IcsYear, EveryDayReadsBackAsAnAllDayEventWithItsLesson) {
    const HebrewYearCase& c = GetParam();
    // Guards the table of years. A Hebrew year is a leap year when (7 * year + 1) mod 19 is below
    // 7: 5786 gives 14 and 5787 gives 2.
    ASSERT_EQ(HebrewLeapYear(c.year), c.leap);
    // Months count from Nisan, so month 7 is Tishrei, where the year number changes. The last day
    // is the one before the next 1 Tishrei.
    const AbsoluteDay first = AbsoluteFromHebrew(7, 1, c.year);
    const AbsoluteDay last = AbsoluteFromHebrew(7, 1, c.year + 1) - 1;
    const std::filesystem::path file = dir_ / "year.ics";
    const CliResult r =
        RunCli({"ics", IsoDateText(first), IsoDateText(last), "--output", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());

    const ReadBack back = ParseWithPython(file);
    ASSERT_EQ(back.status, 0) << back.lines.front();
    // One line for the calendar and one for each day: last - first + 1 days, plus 1. The 354 days
    // of 5786 make 355 lines, the 385 of 5787 make 386.
    ASSERT_EQ(back.lines.size(), static_cast<size_t>(last - first + 2));
    EXPECT_EQ(back.lines[0], "VERSION\t2.0\tPRODID\t-//Velmora//Kelvo//EN");
    for (AbsoluteDay day = first; day <= last; ++day) {
        SCOPED_TRACE(IsoDateText(day));
        const std::vector<std::string> fields = Split(back.lines[day - first + 1], '\t');
        ASSERT_EQ(fields.size(), 5u);
        const ShownDay shown = Shown(day);
        // Without this, a missing title on both sides would pass as equal.
        ASSERT_FALSE(shown.title.empty());
        EXPECT_EQ(fields[0], IsoDateText(day));
        // The end date of an all-day event in iCalendar is exclusive, so a single day ends on the
        // day after it.
        EXPECT_EQ(fields[1], IsoDateText(day + 1));
        EXPECT_EQ(fields[2], Compact(IsoDateText(day)) + "-lesson@kelvo");
        EXPECT_EQ(fields[3], shown.title);
        EXPECT_EQ(fields[4], shown.caption + " | " + shown.firstLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, IcsYear,
                         ::testing::Values(HebrewYearCase{"CommonYear5786", 5786, false},
                                           HebrewYearCase{"LeapYear5787", 5787, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first export has 1 January in the middle and the second has it alone, so a UID made from an
// event's place in the file would differ. The line end in the search text makes sure nothing
// follows the UID.
TEST_F(IcsCommand, TheSameDayHasTheSameUidInEveryExport) {
    const CliResult whole = RunCli({"ics", "2026-12-30", "2027-01-03"});
    const CliResult part = RunCli({"ics", "2027-01-01", "2027-01-01"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(part.status, 0) << part.err;
    EXPECT_NE(whole.out.find("UID:20270101-lesson@kelvo\r\n"), std::string::npos);
    EXPECT_NE(part.out.find("UID:20270101-lesson@kelvo\r\n"), std::string::npos);
    EXPECT_EQ(part.out.find("UID:20261230"), std::string::npos);
}

TEST_F(IcsCommand, TheFirstAndLastDaysTheLibraryCanWriteAreAllDayDates) {
    // These are the two ends of the range the command accepts. Each needs a neighbour outside it:
    // the event of 3000-12-30 ends on 3000-12-31, and the evening that opens 0001-01-02 falls on
    // 0001-01-01.
    for (const char* day : {"0001-01-02", "3000-12-30"}) {
        SCOPED_TRACE(day);
        const CliResult r = RunCli({"ics", day, day, "--starts", "sunset", "--place", "Jerusalem"});
        ASSERT_EQ(r.status, 0) << r.err;
        const ReadBack back = ParseWithPython(dir_ / "edge.ics", r.out);
        ASSERT_EQ(back.status, 0) << back.lines.front();
        ASSERT_EQ(back.lines.size(), 2u);
        EXPECT_TRUE(back.lines[1].starts_with(std::string(day) + "\t")) << back.lines[1];
        EXPECT_EQ(back.lines[1].find("not-a-date"), std::string::npos) << back.lines[1];
    }
}

// The event stays an all-day event on 1 January, while its text tells that the lesson begins at
// sunset on 31 December. Only the hour is compared, so the exact minute is left open.
TEST_F(IcsCommand, AnEveningStartTellsWhenTheLessonBegins) {
    const CliResult r =
        RunCli({"ics", "2027-01-01", "2027-01-01", "--starts", "sunset", "--place", "Jerusalem"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ReadBack back = ParseWithPython(dir_ / "evening.ics", r.out);
    ASSERT_EQ(back.status, 0) << back.lines.front();
    ASSERT_EQ(back.lines.size(), 2u);
    EXPECT_NE(back.lines[1].find("2027-01-01\t2027-01-02\t"), std::string::npos);
    EXPECT_NE(back.lines[1].find(" | The day begins on 2026-12-31 at 16:"), std::string::npos)
        << back.lines[1];
    EXPECT_NE(back.lines[1].find("(sunset)."), std::string::npos);
}

TEST_F(IcsCommand, AFileThatCannotBeWrittenEndsWithStatusFourAndKeepsTheOldOne) {
    const std::filesystem::path missing = dir_ / "no-such-folder" / "out.ics";
    const CliResult r = RunCli({"ics", "2027-01-01", "2027-01-02", "--output", missing.string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;

    // A full disk: the write fails part way and the file there before stays whole.
    const std::filesystem::path kept = dir_ / "kept.ics";
    // The stream closes at the end of the statement, so "old" is on disk before the command
    // starts.
    std::ofstream(kept) << "old";
    CliLimits limits;
    // A year cannot fit in this: the UID lines alone take 27 bytes each, and 365 of them make
    // 9855.
    limits.fileSizeLimit = 4096;
    const CliResult full =
        RunCliLimited({"ics", "2026-01-01", "2026-12-31", "--output", kept.string()}, limits);
    EXPECT_EQ(full.status, 4) << full.err;
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // The one entry is kept.ics. The count also shows that the first attempt did not create the
    // folder it was missing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
        << "no temporary file is left behind";

    // Without --output the calendar goes to standard output, here /dev/full, where writes fail for
    // lack of space. That must end with the same status as a file that cannot be written.
    EXPECT_EQ(RunCli({"ics", "2027-01-01", "2027-01-02"}, "/dev/full").status, 4);
}

// The arguments begin with the command's own name, and message is a part of the error text, not
// all of it. The name becomes the end of the test's name, so it has to be unique and made of
// letters and digits.
struct BadIcsCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class BadIcsArgs : public IcsCommand, public ::testing::WithParamInterface<BadIcsCase> {};

// Status 2 stands for bad arguments, apart from the 4 of a failed write. Standard output must stay
// empty, so that a refused command leaves no partial calendar there.
TEST_P(BadIcsArgs, EndWithStatusTwoAndAMessage) {
    const CliResult r = RunCli(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// The dates fail in different ways: 2027-02-30 has the right form but does not exist, while
// 0001-01-01 and 3000-12-31 are real dates one day outside the range. In those two cases the other
// end is within it, so both FROM and TO have to be checked.
const BadIcsCase kBadIcsCases[] = {
    {"NoDates", {"ics"}, "give FROM and TO"},
    {"OneDate", {"ics", "2027-01-01"}, "give FROM and TO"},
    {"ThreeDates", {"ics", "2027-01-01", "2027-01-02", "2027-01-03"}, "give FROM and TO"},
    {"NotADate", {"ics", "2027-02-30", "2027-03-01"}, "2027-02-30"},
    {"Backwards", {"ics", "2027-01-02", "2027-01-01"}, "is after"},
    {"UnknownWord", {"ics", "2027-01-01", "2027-01-02", "--cal"}, "unknown argument --cal"},
    {"OutputWithoutFile", {"ics", "2027-01-01", "2027-01-02", "--output"}, "needs a value"},
    {"OutputTwice",
     {"ics", "2027-01-01", "2027-01-02", "--output", "a", "--output", "b"},
     "given twice"},
    {"BeforeTheLibrarysFirstDay", {"ics", "0001-01-01", "0001-01-03"}, "0001-01-02 to 3000-12-30"},
    {"AfterTheLibrarysLastDay", {"ics", "3000-12-30", "3000-12-31"}, "0001-01-02 to 3000-12-30"},
    {"BadStart", {"ics", "2027-01-01", "2027-01-02", "--starts", "dawn"}, "--starts \"dawn\""},
    {"EveningWithoutPlace",
     {"ics", "2027-01-01", "2027-01-02", "--starts", "sunset"},
     "needs a location"},
    {"BookNotAFolder",
     {"ics", "2027-01-01", "2027-01-02", "--book", "/dev/null"},
     "is not a directory"},
};

INSTANTIATE_TEST_SUITE_P(Cli, BadIcsArgs, ::testing::ValuesIn(kBadIcsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo

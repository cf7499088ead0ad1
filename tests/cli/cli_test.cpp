// kelvo-cli run as a process: the dates listing, lessons and the table of
// contents from a small block directory written here, and every kind of bad
// argument or bad block ending with its exit status rather than a crash.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "config_home.h"
#include "content/container_writer.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "lesson_generator.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

void PutBigEndian16(Bytes& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// PalmDOC data made only of raw runs (a count 1..8, then the bytes): valid for
// any input and independent of the encoder under test elsewhere.
Bytes RawRuns(const Bytes& data) {
    Bytes out;
    for (size_t i = 0; i < data.size(); i += 8) {
        const size_t n = std::min<size_t>(8, data.size() - i);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(i),
                   data.begin() + static_cast<ptrdiff_t>(i + n));
    }
    return out;
}

// A container block whose entries are the given streams, in order.
Bytes Container(const std::vector<Bytes>& streams) {
    std::vector<Bytes> compressed;
    size_t length = 4;
    for (const Bytes& s : streams) {
        compressed.push_back(RawRuns(s));
        length += 4 + compressed.back().size();
    }
    Bytes out;
    PutBigEndian16(out, length);
    PutBigEndian16(out, 1);
    PutBigEndian16(out, 11);
    for (size_t i = 0; i < streams.size(); ++i) {
        PutBigEndian16(out, compressed[i].size());
        PutBigEndian16(out, streams[i].size());
        out.insert(out.end(), compressed[i].begin(), compressed[i].end());
    }
    PutBigEndian16(out, 0);
    PutBigEndian16(out, 0);
    if (out.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

// Title "T", body "ab" and "caf\xE9" (Latin-1), a rule of 24 hyphens, then the end.
Bytes SampleLesson() {
    Bytes s;
    AppendLessonRecord(s, 0xCC, 0x00, "T");
    AppendLessonRecord(s, 0x81, 0x02, "ab");
    AppendLessonRecord(s, 0x01, 0x00, "caf\xE9");
    AppendLessonRecord(s, 0xC7, 0xAC, "");
    s.push_back(0);
    return s;
}

void AddTocRecord(Bytes& toc, uint16_t id, uint8_t style, uint8_t level, const std::string& title) {
    toc.push_back(static_cast<uint8_t>(id));
    toc.push_back(static_cast<uint8_t>(id >> 8));
    toc.push_back(style);
    toc.push_back(level);
    toc.insert(toc.end(), title.begin(), title.end());
    toc.push_back(0);
}

Bytes SampleToc() {
    Bytes toc;
    AddTocRecord(toc, 0xBFFE, 0x8C, 1, "Part One");
    AddTocRecord(toc, 0x4701, 0x01, 2, "Tishrei");
    AddTocRecord(toc, 0x4702, 0x01, 3, "Second day");
    toc.insert(toc.end(), 5, 0);
    return toc;
}

// Each call is refused as a usage error: status 2, nothing on standard output,
// a reason on standard error.
void ExpectUsageErrors(const std::vector<std::vector<std::string>>& cases) {
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

const char kSampleLf[] = "T\n\nab\n\ncaf\xC3\xA9\n------------------------\n\n";
const char kSampleCrLf[] = "T\r\n\r\nab\r\n\r\ncaf\xC3\xA9\r\n------------------------\r\n\r\n";

// A block directory of its own for each test (also its configuration folder),
// removed afterwards.
class LessonCommand : public OwnConfigHomeTest {
  protected:
    void SetUp() override {
        OwnConfigHomeTest::SetUp();
        if (HasFatalFailure()) return;
        // Lesson 0x0701 is entry 0 of its block; 0x0702 (entry 1) is left out.
        WriteBlock(AddressOfLesson(0x0701).container, Container({SampleLesson()}));
        WriteBlock(32767, Container({SampleToc()}));
    }

    void WriteBlock(uint16_t number, const Bytes& bytes) {
        std::ofstream out(dir_ / (std::to_string(number) + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    CliResult Run(std::vector<std::string> args) {
        args.push_back("--book");
        args.push_back(dir_.string());
        return RunCli(args);
    }
};

TEST(DatesCommand, ExampleLines) {
    const struct {
        const char* date;
        const char* line;
    } cases[] = {
        {"2007-09-13", "2007-09-13 732932 7 1 5768 0x0701 1 Tishrei, 5768"},
        {"0001-01-01", "0001-01-01 1 10 18 3761 0x0A12 18 Tevet, 3761"},
        {"2000-02-29", "2000-02-29 730179 12 23 5760 0x1C17 23 Adar I, 5760"},
        {"2007-11-10", "2007-11-10 732990 8 29 5768 0x081F 29 Cheshvan, 5768"},
        {"2007-12-09", "2007-12-09 733019 9 29 5768 0x191F 29 Kislev, 5768"},
        {"2008-03-14", "2008-03-14 733115 13 7 5768 0x1D07 7 Adar II, 5768"},
        {"9999-12-31", "9999-12-31 3652059 8 28 13760 0x181C 28 Cheshvan, 13760"},
        // Far from the present, where the Hebrew year starts in another season.
        {"0007-08-30", "0007-08-30 2433 7 1 3768 0x0701 1 Tishrei, 3768"},
        {"6774-05-01", "6774-05-01 2473908 13 29 10534 0x1D1D 29 Adar II, 10534"},
        {"9999-12-01", "9999-12-01 3652029 7 28 13760 0x171C 28 Tishrei, 13760"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const CliResult r = RunCli({"dates", c.date, c.date});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, std::string(c.line) + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(DatesCommand, TwoCenturiesOneLinePerDay) {
    const CliResult r = RunCli({"dates", "1900-01-01", "2100-12-31"});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::string lastLine;
    int count = 0;
    long previous = 0;
    while (std::getline(lines, line)) {
        lastLine = line;
        std::istringstream fields(line);
        std::string date;
        long absolute = 0;
        fields >> date >> absolute;
        if (count > 0 && absolute != previous + 1) {
            ADD_FAILURE() << "line " << count << ": " << line;
            break;
        }
        previous = absolute;
        ++count;
    }
    EXPECT_EQ(count, 73414);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "1900-01-01 693596 11 1 5660 0x1B01 1 Shevat, 5660");
    EXPECT_EQ(lastLine, "2100-12-31 767009 9 29 5861 0x091D 29 Kislev, 5861");
}

// The first and last years the command accepts, and the years where far dates
// once went wrong: every line holds a real Hebrew day that follows the line before.
TEST(DatesCommand, FarYearsGiveOnlyRealDates) {
    const std::pair<const char*, const char*> ranges[] = {
        {"0001-01-01", "0012-12-31"},
        {"6773-01-01", "6775-12-31"},
        {"9990-01-01", "9999-12-31"},
    };
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(from);
        const CliResult r = RunCli({"dates", from, to});
        ASSERT_EQ(r.status, 0);
        std::istringstream lines(r.out);
        std::string line;
        int month = 0, day = 0, year = 0;
        int faults = 0;
        for (int n = 0; std::getline(lines, line) && faults < 10; ++n) {
            std::istringstream fields(line);
            std::string date;
            long absolute = 0;
            int m = 0, d = 0, y = 0;
            fields >> date >> absolute >> m >> d >> y;
            const bool next = n == 0 || (d == day + 1 && m == month && y == year) || d == 1;
            if (!fields || m < 1 || m > 13 || d < 1 || d > 30 || !next) {
                ADD_FAILURE() << line;
                ++faults;
            }
            month = m;
            day = d;
            year = y;
        }
    }
}

TEST(DatesCommand, BadInputExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"dates"},
        {"dates", "2007-09-13"},
        {"dates", "2007-09-13", "2007-09-14", "2007-09-15"},
        {"dates", "2008-01-02", "2008-01-01"},  // FROM after TO
        {"dates", "2007-02-29", "2007-03-01"},  // not a leap year
        {"dates", "2007-04-31", "2007-05-01"},
        {"dates", "2007-00-10", "2007-05-01"},
        {"dates", "2007-13-10", "2007-05-01"},
        {"dates", "0000-01-01", "0001-01-01"},  // year 0
        {"dates", "2007-9-13", "2007-09-14"},
        {"dates", "-007-09-13", "2007-09-14"},
        {"dates", "2007-09-13x", "2007-09-14"},
        {"dates", "", "2007-09-14"},
        {"nonsense"},
        {},
    };
    ExpectUsageErrors(cases);
}

TEST_F(LessonCommand, PlainTextWithLfOrCrLf) {
    for (const char* id : {"0x0701", "1793", "0X701"}) {
        SCOPED_TRACE(id);
        const CliResult lf = Run({"lesson", "--id", id});
        EXPECT_EQ(lf.status, 0);
        EXPECT_EQ(lf.out, kSampleLf);
        EXPECT_EQ(lf.err, "");
    }
    const CliResult crlf = Run({"lesson", "--crlf", "--id", "0x0701"});
    EXPECT_EQ(crlf.status, 0);
    EXPECT_EQ(crlf.out, kSampleCrLf);
}

TEST_F(LessonCommand, DateReadsTheLessonOfThatDay) {
    const CliResult r = Run({"lesson", "--date", "2007-09-13"});  // 1 Tishrei 5768
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kSampleLf);
}

TEST_F(LessonCommand, TableOfContentsIsListed) {
    const char expected[] =
        "0xBFFE 0x8C   Part One\n"
        "0x4701 0x01     Tishrei\n"
        "0x4702 0x01       Second day\n";
    for (const char* id : {"31767", "0x7C17"}) {
        const CliResult r = Run({"lesson", "--id", id});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, expected);
    }
    const CliResult crlf = Run({"lesson", "--id", "31767", "--crlf"});
    EXPECT_EQ(crlf.out.substr(0, 24), "0xBFFE 0x8C   Part One\r\n");
}

// Eleven generated lessons in one block built by the container writer: each
// comes out whole, and --crlf differs from LF only in its line ends.
TEST_F(LessonCommand, GeneratedLessonsThroughTheContainerWriter) {
    const std::vector<Bytes> lessons = GenerateLessonSet(7, 11, 300, 4000);
    const ContainerBlock block = WriteContainer(lessons, 1, 11);
    ASSERT_FALSE(block.bytes.empty()) << block.error;
    WriteBlock(AddressOfLesson(0x0701).container, block.bytes);
    for (int day = 1; day <= 11; ++day) {
        SCOPED_TRACE(day);
        const std::string id = std::to_string(0x0700 + day);
        const CliResult lf = Run({"lesson", "--id", id});
        const CliResult crlf = Run({"lesson", "--id", id, "--crlf"});
        ASSERT_EQ(lf.status, 0) << lf.err;
        ASSERT_EQ(crlf.status, 0) << crlf.err;
        EXPECT_EQ(lf.out.find('\r'), std::string::npos);
        std::string widened;
        for (const char c : lf.out) {
            widened += c == '\n' ? "\r\n" : std::string(1, c);
        }
        EXPECT_EQ(crlf.out, widened);
        // The title record is the first line.
        const Bytes& stream = lessons[static_cast<size_t>(day - 1)];
        const std::string title(reinterpret_cast<const char*>(stream.data()) + 2);
        EXPECT_EQ(lf.out.substr(0, lf.out.find('\n')), title);
    }
}

TEST_F(LessonCommand, FailedFetchesExitWithThree) {
    const struct {
        const char* id;
        const char* reason;  // the meaning of the error code, as ContentErrorText gives it
    } cases[] = {
        {"0x0801", ContentErrorText(kContentNoContainer)},
        {"0x0702", ContentErrorText(kContentNoEntry)},
        {"0", "no lesson"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CliResult r = Run({"lesson", "--id", c.id});
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST_F(LessonCommand, GarbageBlocksExitWithThree) {
    Bytes truncated = Container({SampleLesson()});
    truncated[8] = 0x01;  // the entry claims 0x1xx bytes more than its data gives
    Bytes badToc = SampleToc();
    badToc.resize(badToc.size() - 8);  // the last title loses its end
    const std::vector<Bytes> blocks = {
        {},
        {0x00},
        Bytes(100, 0xFF),
        Bytes(7, 0x00),
        {0x00, 0x40, 0x00, 0x01, 0x00, 0x0B, 0x00, 0x30, 0x00, 0x20, 0x01},
        truncated,
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        WriteBlock(AddressOfLesson(0x0701).container, blocks[i]);
        const CliResult r = Run({"lesson", "--id", "0x0701"});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err, "");
    }
    WriteBlock(32767, Container({badToc}));
    const CliResult toc = Run({"lesson", "--id", "31767"});
    EXPECT_EQ(toc.status, 3);
    EXPECT_EQ(toc.out, "0xBFFE 0x8C   Part One\n0x4701 0x01     Tishrei\n");
    EXPECT_NE(toc.err.find("cut off"), std::string::npos);
}

// A block file longer than any container is not read, and the fetch fails as
// for a block that cannot be loaded.
TEST_F(LessonCommand, OversizedBlockCannotBeLoaded) {
    WriteBlock(AddressOfLesson(0x0701).container, Bytes(6 + 65535 + 2, 0));
    const CliResult r = Run({"lesson", "--id", "0x0701"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(ContentErrorText(kContentNotLoadable)), std::string::npos) << r.err;
}

// A lesson that book check rejects is the book's fault here too: what can be
// read of it is written, and each fault is named.
TEST_F(LessonCommand, MalformedLessonsArePrintedAsFarAsTheyGoAndExitWithThree) {
    Bytes open;
    AppendLessonRecord(open, 0x01, 0x00, "one");
    AppendLessonRecord(open, 0x01, 0x00, "two");  // no closing style byte 0
    Bytes unended;
    AppendLessonRecord(unended, 0x01, 0x00, "one");
    unended.insert(unended.end(), {0x01, 0x00, 't', 'w', 'o'});  // no terminating 0
    Bytes ruleFirst;
    AppendLessonRecord(ruleFirst, 0xC7, 0xAC, "");
    AppendLessonRecord(ruleFirst, 0x01, 0x00, "one");
    ruleFirst.insert(ruleFirst.end(), 3, 0);
    Bytes emptyFirst;
    AppendLessonRecord(emptyFirst, 0x01, 0x00, "");
    AppendLessonRecord(emptyFirst, 0x01, 0x00, "one");
    emptyFirst.insert(emptyFirst.end(), 3, 0);
    const struct {
        const char* name;
        Bytes stream;
        const char* out;
        const char* fault;
    } cases[] = {
        {"NoEndRecord", open, "one\ntwo\n", "lesson 0x0701 has no end record"},
        {"RecordWithoutEnd", unended, "", "the record at offset 6 has no end"},
        {"NoRecords", Bytes(3, 0), "", "lesson 0x0701 holds no records"},
        {"RuleFirst", ruleFirst, "", "its first record is not a line of text"},
        {"EmptyFirst", emptyFirst, "", "its first record is not a line of text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBlock(AddressOfLesson(0x0701).container, Container({c.stream}));
        const CliResult r = Run({"lesson", "--id", "0x0701"});
        EXPECT_EQ(r.status, 3);
        if (*c.out) {
            EXPECT_EQ(r.out, c.out);
        }
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("kelvo-cli lesson: lesson 0x0701"), std::string::npos) << r.err;
    }
}

TEST(LessonArguments, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"lesson"},
        {"lesson", "--id"},
        {"lesson", "--id", "0x10000"},
        {"lesson", "--id", "-1"},
        {"lesson", "--id", "12ab"},
        {"lesson", "--id", "0x"},
        {"lesson", "--id", "1", "--date", "2007-09-13"},
        {"lesson", "--date", "2007-02-30"},
        {"lesson", "--id", "1", "--book", "/nonexistent/kelvo"},
        {"lesson", "--id", "1", "--frobnicate"},
    };
    ExpectUsageErrors(cases);
}

// Ids that name no lesson of either schedule would otherwise read a neighbouring
// lesson of the built-in book; they are refused like a failed fetch.
TEST(LessonIds, IdsOfNoLessonAreRefused) {
    const char* const refused[] = {
        "0x0700",  // day 0
        "0x0001",  // month 0
        "0x0E01",  // month 14
        "0x1F01",  // month 15 of the leap schedule
        "0x0D01",  // month 13 has no common-schedule lessons
        "0x021E",  // Iyyar has 29 days
        "0x071F",  // only Cheshvan and Kislev have the extra slot 31
        "0x0820",  // day 32
        "0x2701",  // a bit above the leap-schedule bit
        "0xFFFF",
    };
    for (const char* id : refused) {
        SCOPED_TRACE(id);
        const CliResult r = RunCli({"lesson", "--id", id});
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("names no lesson"), std::string::npos) << r.err;
    }
    for (const char* id : {"0x0701", "0x081F", "0x191F", "0x1D1D", "0x0C1D", "31767"}) {
        SCOPED_TRACE(id);
        const CliResult r = RunCli({"lesson", "--id", id});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out, "");
    }
}

// One convention for every command: 0 done, 1 a search found nothing, 2 bad
// arguments, 3 the book's content is at fault, 4 the output could not be written.
// Linux's full device; Windows has none.
#ifndef _WIN32
TEST_F(LessonCommand, OutputThatCannotBeWrittenExitsWithFour) {
    const std::filesystem::path packed = dir_ / "packed";
    const std::vector<std::vector<std::string>> commands = {
        {"dates", "2007-09-13", "2007-09-13"},
        {"dates", "1900-01-01", "2100-12-31"},
        {"lesson", "--id", "0x0701", "--book", dir_.string()},
        {"lesson", "--id", "31767"},
        {"book", "check"},
        {"book", "pack", packed.string()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliResult r = RunCli(args, "/dev/full");
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(r.err.find("could not write the output"), std::string::npos) << r.err;
    }
}
#endif

TEST_F(LessonCommand, AMissingBookFolderIsABadArgumentForEveryCommand) {
    const std::string missing = (dir_ / "none").string();
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"lesson", "--id", "0x0701", "--book", missing},
             {"book", "check", "--book", missing},
         }) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("is not a directory"), std::string::npos) << r.err;
    }
}

TEST_F(LessonCommand, ABookWithFaultsExitsWithThree) {
    WriteBlock(AddressOfLesson(0x0701).container, Bytes(100, 0xFF));
    const CliResult r = RunCli({"book", "check", "--book", dir_.string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err, "");
}

}  // namespace
}  // namespace kelvo

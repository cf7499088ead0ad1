// kelvo-cli search on a small crafted book and on the built-in book: the hits
// in the order the reader shows them, each once, with the day it selects.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "config_home.h"
#include "crafted_book.h"

namespace kelvo {
namespace {

// The crafted book's blocks in the test's own folder.
class SearchCommand : public OwnConfigHomeTest {
  protected:
    void SetUp() override {
        OwnConfigHomeTest::SetUp();
        const auto blocks = CraftedBlocks(WholeSchedules({
            {Lesson(5, 10), TextLesson("the river and the river")},
            {Lesson(5, 12), TextLesson("a River")},
            {Lesson(8, 31), TextLesson("river slot \xE9t\xE9")},
        }));
        for (const auto& [number, bytes] : blocks) Write(number, bytes);
    }
    void Write(uint16_t number, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir_ / (std::to_string(number) + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"search", "--book", dir_.string()});
        return RunCli(args);
    }
};

// 2010-07-21 is 10 Av 5770. The hit in the extra slot of Cheshvan goes to the
// first year whose 29 Cheshvan reads it (5773); from there the search comes
// round to the first hit again and stops.
TEST_F(SearchCommand, EveryHitOnceInReaderOrder) {
    const CliResult r = Run({"--from", "2010-07-21", "river"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "2010-07-21 0x050A 6 the river and the river\n"
              "2010-07-21 0x050A 20 the river and the river\n"
              "2010-07-23 0x050C 4 a River\n"
              "2012-11-14 0x081F 2 river slot \xC3\xA9t\xC3\xA9\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(SearchCommand, MatchCaseAndEightBitText) {
    CliResult r = Run({"--case", "--from", "2010-07-21", "River"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2010-07-23 0x050C 4 a River\n");
    r = Run({"--from", "2010-07-21", "\xC3\xA9t\xC3\xA9"});  // "été" as UTF-8
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2012-11-14 0x081F 13 river slot \xC3\xA9t\xC3\xA9\n");
}

TEST_F(SearchCommand, NothingFound) {
    for (const char* text : {"ocean", "\xC3\x89T\xC3\x89"}) {  // 0xC9 does not fold to 0xE9
        const CliResult r = Run({"--from", "2010-07-21", text});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Not Found!\n");
    }
}

TEST_F(SearchCommand, BadArgumentsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--from", "2010-02-30", "river"},
        {"--from"},
        {"river", "sea"},
        {"--wide", "river"},
        {""},
        {std::string(34, 'a')},
        {"\xC5\x82"},   // U+0142 has no 8-bit form
        {"\xE9t\xE9"},  // not UTF-8
    };
    for (const auto& args : cases) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err.find("usage: kelvo-cli search"), std::string::npos);
    }
    EXPECT_EQ(Run({std::string(33, 'a')}).status, 1);  // the reader's longest text
}

// A lesson that cannot be fetched makes the search incomplete: the hits in the
// rest of the book are printed, the lessons named, and the status is 3. An
// empty folder is a book without lessons, not a search that found nothing.
TEST_F(SearchCommand, LessonsThatCannotBeFetchedAreNamedAndExitWithThree) {
    // The block of 1 to 11 Av of the common schedule is lost: 10 Av's two hits
    // with it, while 12 Av's is in the next block.
    std::filesystem::remove(dir_ /
                            (std::to_string(AddressOfLesson(Lesson(5, 10)).container) + ".bin"));
    CliResult r = Run({"--from", "2010-07-21", "river"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out,
              "2010-07-23 0x050C 4 a River\n"
              "2012-11-14 0x081F 2 river slot \xC3\xA9t\xC3\xA9\n");
    EXPECT_NE(r.err.find("11 lessons of the schedule could not be fetched"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("  lesson 0x0501 (block "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("  lesson 0x050A (block "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("  and 1 more"), std::string::npos) << r.err;
    // A text found nowhere else is not "Not Found!" either.
    r = Run({"--from", "2010-07-21", "the river"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("Not Found!"), std::string::npos) << r.err;

    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        std::filesystem::remove(entry.path());
    r = Run({"--from", "2010-07-21", "river"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("357 lessons of the schedule could not be fetched"), std::string::npos)
        << r.err;
}

// The built-in book with one block cut in half, as a damaged copy would be.
TEST(SearchCommandBuiltIn, ABlockCutInHalfIsNamed) {
    std::string pattern = ::testing::TempDir() + "kelvo_cutXXXXXX";
    ASSERT_NE(MakeTempFolder(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    ASSERT_EQ(RunCli({"book", "pack", dir.string()}).status, 0);
    const std::vector<std::string> whole = {"search", "--book",     dir.string(),
                                            "--from", "2026-12-18", "Jezebel"};
    const CliResult before = RunCli(whole);
    ASSERT_EQ(before.status, 0) << before.err;
    // The block of the first hit's lesson.
    const LessonId first = static_cast<LessonId>(std::stoul(before.out.substr(11, 6), nullptr, 16));
    const std::filesystem::path block =
        dir / (std::to_string(AddressOfLesson(first).container) + ".bin");
    std::filesystem::resize_file(block, std::filesystem::file_size(block) / 2);
    const CliResult after = RunCli(whole);
    EXPECT_EQ(after.status, 3);
    EXPECT_LT(after.out.size(), before.out.size());
    EXPECT_NE(after.err.find("could not be fetched, so the search is incomplete"),
              std::string::npos)
        << after.err;
    EXPECT_NE(after.err.find("(block " + std::to_string(AddressOfLesson(first).container)),
              std::string::npos)
        << after.err;
    std::filesystem::remove_all(dir);
}

TEST(SearchCommandBuiltIn, FindsTheDayThatReadsAPassage) {
    const CliResult r = RunCli({"search", "--from", "2026-12-18", "Methuselah"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "2027-11-18 0x1812 7338 3 Henoch, Methuselah, Lamech,");
    EXPECT_NE(r.out.find(" 25 And Methuselah lived an hundred eighty"), std::string::npos);
}

}  // namespace
}  // namespace kelvo

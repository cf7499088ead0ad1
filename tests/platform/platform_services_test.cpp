// The Qt-free platform services on each system (Linux, and Windows under
// Wine): files by paths that ASCII cannot spell, the replacement of a file by a
// finished one, files written whole or not at all, the local clock, and the
// command line's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/clock/local_clock.h"
#include "platform/files/atomic_file.h"
#include "platform/files/open_file.h"
#include "platform/process/program_arguments.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the system's temporary one, and removes it
// afterwards. Files are written through OpenFile or AtomicFile and read back through a plain
// std::ifstream, so the result is checked by a reader that shares no code with them. Several tests
// compare the folder's whole listing, so a test must put nothing there that it does not expect to
// find.
class PlatformFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            PathFromUtf8("kelvo-files-" +
                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, so what it left under the same name goes
        // first; remove_all does not mind a folder that is not there.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps Windows from changing line ends. A file that cannot be opened reads as an
    // empty string, so the tests compare with texts that are not empty.
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::FILE* out = OpenFile(file, "wb");
        ASSERT_NE(out, nullptr) << PathToUtf8(file);
        std::fwrite(text.data(), 1, text.size(), out);
        // Buffered bytes may reach the file only at the close, so a failed write can show up here.
        // ASSERT_EQ leaves this helper only, not the test that called it.
        ASSERT_EQ(std::fclose(out), 0);
    }

    fs::path folder_;
};

// Hebrew, Latin with a diacritic and a character outside the BMP: no ANSI code
// page holds all of them, so a narrow path would lose them on Windows.
TEST_F(PlatformFilesTest, ANameBeyondAsciiIsWrittenReadAndListedAsGiven) {
    const std::string name = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d-\xc3\xbc-\xf0\x9f\x93\x96.txt";
    const fs::path file = folder_ / PathFromUtf8(name);
    Write(file, "lesson");
    EXPECT_EQ(Contents(file), "lesson");
    std::FILE* in = OpenFile(file, "rb");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    std::vector<std::string> listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
        listed.push_back(PathToUtf8(entry.path().filename()));
    EXPECT_EQ(listed, std::vector<std::string>{name});
}

TEST_F(PlatformFilesTest, AFinishedFileTakesTheTargetsPlaceWhetherOrNotItExists) {
    for (const bool targetExists : {false, true}) {
        const fs::path target = folder_ / "store.reg";
        const fs::path fresh = folder_ / "store.reg.new";
        fs::remove(target);
        if (targetExists) Write(target, "old");
        Write(fresh, "new");
        EXPECT_EQ(ReplaceFileWith(fresh, target), "") << targetExists;
        EXPECT_EQ(Contents(target), "new") << targetExists;
        EXPECT_FALSE(fs::exists(fresh)) << targetExists;
    }
}

TEST_F(PlatformFilesTest, AMissingFreshFileLeavesTheTargetAndSaysWhy) {
    const fs::path target = folder_ / "store.reg";
    Write(target, "old");
    const std::string problem = ReplaceFileWith(folder_ / "missing.new", target);
    EXPECT_NE(problem.find("missing.new"), std::string::npos) << problem;
    EXPECT_EQ(Contents(target), "old");
}

std::vector<std::string> Listed(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(PathToUtf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// A name no ANSI code page holds, so that Windows must take the UTF-16 path.
const std::string kWholeName = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d.ics";

TEST_F(PlatformFilesTest, AWholeWriteReplacesTheTargetOrMakesItAndLeavesNothingElse) {
    for (const bool targetExists : {false, true}) {
        const fs::path target = folder_ / PathFromUtf8(kWholeName);
        fs::remove(target);
        if (targetExists) Write(target, "old");
        AtomicFile file;
        ASSERT_TRUE(file.Open(target)) << file.problem();
        // Until the commit the target is as it was, and the text sits in a
        // temporary beside it under the mark its owner looks for.
        EXPECT_TRUE(file.Write("new ") && file.Write("text"));
        EXPECT_EQ(fs::exists(target), targetExists);
        const std::vector<std::string> during = Listed(folder_);
        ASSERT_EQ(during.size(), targetExists ? 2u : 1u);
        const std::string prefix = kWholeName + std::string(kUnfinishedWriteMark);
        // With one entry, front and back are the same name. With two, the temporary's longer name
        // sorts after the target's, which it begins with, so back is the temporary; the choice
        // works for either order.
        const std::string& temporary = during.back() == kWholeName ? during.front() : during.back();
        EXPECT_TRUE(temporary.starts_with(prefix)) << temporary;
        EXPECT_EQ(temporary.size(), prefix.size() + kUnfinishedWriteRandom) << temporary;
        ASSERT_TRUE(file.Commit()) << file.problem();
        EXPECT_EQ(Contents(target), "new text");
        EXPECT_EQ(Listed(folder_), std::vector<std::string>{kWholeName});
    }
}

// A write is given up in two ways here: by the destructor, and by Abandon, after which a late
// Commit must fail rather than put half a text in place.
TEST_F(PlatformFilesTest, AnAbandonedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path target = folder_ / PathFromUtf8(kWholeName);
    Write(target, "old");
    {
        AtomicFile file;
        ASSERT_TRUE(file.Open(target));
        ASSERT_TRUE(file.Write("half"));
    }  // dropped uncommitted
    AtomicFile file;
    ASSERT_TRUE(file.Open(target));
    ASSERT_TRUE(file.Write("other half"));
    file.Abandon();
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(Listed(folder_), std::vector<std::string>{kWholeName});
}

TEST_F(PlatformFilesTest, AWholeWriteWhereNoFileCanBeMadeSaysWhereAndWhy) {
    struct Case {
        const char* what;
        fs::path target;
        const char* says;
    };
    fs::create_directories(folder_ / "a folder");
    const Case cases[] = {
        {"in a missing folder", folder_ / "missing" / "x.ics", "cannot write \""},
        {"over a folder", folder_ / "a folder", "is a directory"},
    };
    for (const Case& c : cases) {
        AtomicFile file;
        EXPECT_FALSE(file.Open(c.target)) << c.what;
        // Both cases must fail at Open, before any text is written, even the folder in the
        // target's place, which a rename would only meet at the commit.
        EXPECT_EQ(file.failedAt(), AtomicFile::Stage::Create) << c.what;
        EXPECT_TRUE(file.error()) << c.what;
        EXPECT_NE(file.problem().find(c.says), std::string::npos)
            << c.what << ": " << file.problem();
        EXPECT_NE(file.problem().find(PathToUtf8(c.target)), std::string::npos) << file.problem();
        EXPECT_FALSE(file.Write("text")) << c.what;
        EXPECT_FALSE(file.Commit()) << c.what;
    }
    // Neither a temporary nor the missing folder has been made on the way.
    EXPECT_EQ(Listed(folder_), std::vector<std::string>{"a folder"});
}

#ifndef _WIN32
TEST_F(PlatformFilesTest, AWholeWriteGetsThePermissionsAskedForOrTheUmasks) {
    // The umask belongs to the whole process, so it is set to a known value here and the old one
    // is put back at the end. With 022, a file made without permissions asked for gets 0666 less
    // 022, that is 0644.
    const mode_t mask = ::umask(022);
    const fs::path target = folder_ / "x.ics";
    // The second round replaces the first one's 0644 file, so 0600 there shows that the
    // permissions come from the request and not from the file replaced.
    for (const auto& [asked, expected] :
         {std::pair{std::optional<fs::perms>{}, fs::perms(0644)},
          std::pair{std::optional<fs::perms>{fs::perms(0600)}, fs::perms(0600)}}) {
        AtomicFile file;
        ASSERT_TRUE(file.Open(target, asked) && file.Write("x") && file.Commit());
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, expected);
    }
    ::umask(mask);
}
#endif

TEST(LocalClock, GivesADateAndTheTimeToMidnight) {
    const std::optional<LocalCivilTime> now = ReadLocalCivilTime();
    ASSERT_TRUE(now);
    EXPECT_GE(now->year, 2024);
    EXPECT_LT(now->year, 2100);
    EXPECT_GE(now->month, 1);
    EXPECT_LE(now->month, 12);
    EXPECT_GE(now->day, 1);
    EXPECT_LE(now->day, 31);
    ASSERT_TRUE(now->msToMidnight);
    EXPECT_GT(*now->msToMidnight, 0);
    // A day on which the clocks go back an hour has 25 hours, so 24 would be too tight: the bound
    // is 90,000,000 ms.
    EXPECT_LE(*now->msToMidnight, 25LL * 60 * 60 * 1000);
}

TEST(LocalClock, GivesTheZonesOffsetAtAMoment) {
    const std::optional<int32_t> offset = LocalUtcOffsetAt(1798761600);  // 2027-01-01 00:00 UTC
    ASSERT_TRUE(offset);
    EXPECT_GE(*offset, -14 * 3600);
    EXPECT_LE(*offset, 14 * 3600);
}

#ifndef _WIN32
// The offset follows the zone as TZ names it at each call, summer time and all.
TEST(LocalClock, TheOffsetFollowsTheZoneAtEachCall) {
    const char* saved = std::getenv("TZ");
    // A later setenv may invalidate the text that getenv returned, so it is copied first; after
    // that, saved is only compared with null.
    const std::string before = saved != nullptr ? saved : "";
    const int64_t january = 1798761600;  // 2027-01-01 00:00 UTC
    // January to June of 2027 have 31+28+31+30+31+30 = 181 days, so this is 1 July.
    const int64_t july = january + 181 * 86400;
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(LocalUtcOffsetAt(january), 0);
    setenv("TZ", "XXX-2", 1);  // two hours east, in POSIX's own sign
    EXPECT_EQ(LocalUtcOffsetAt(january), 7200);
    // Summer time runs from the last Sunday of March to the last Sunday of October, so January
    // gets one hour, 3600, and July two, 7200.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    EXPECT_EQ(LocalUtcOffsetAt(january), 3600);
    EXPECT_EQ(LocalUtcOffsetAt(july), 7200);
    // An unset TZ and an empty one can mean different zones, so an unset one is removed again
    // instead of being set to an empty text.
    if (saved != nullptr) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}
#endif

TEST(ProgramArguments, AreTheWordsAfterTheProgramsName) {
    char program[] = "kelvo-cli";
    char word[] = "dates";
    char* argv[] = {program, word, nullptr};
    // On Windows the words come from the process's own command line instead,
    // which starts with this test program's name.
    const std::vector<std::string> args = ProgramArguments(2, argv);
#ifdef _WIN32
    // googletest keeps the whole command line, and the program's name in it is not counted.
    EXPECT_EQ(args.size(), static_cast<size_t>(::testing::internal::GetArgvs().size() - 1));
#else
    EXPECT_EQ(args, std::vector<std::string>{"dates"});
#endif
}

}  // namespace
}  // namespace kelvo

// kelvo-cli progress over a store written here: the exact lines of a past
// common year and of a leap year, the streak up to today or yesterday in the
// current year, status 3 for a store or a year's value that cannot be read, and
// the store file left exactly as it was.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/hebrew_calendar.h"
#include "cli_runner.h"
#include "config_home.h"
#include "progress/mark_book.h"
#include "progress/marks_store.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

class ProgressCommand : public OwnConfigHomeTest {
  protected:
    void SetUp() override {
        OwnConfigHomeTest::SetUp();
        if (HasFatalFailure()) return;
        // The command finds the store where the reader keeps it.
        file_ = dir_ / "Velmora" / "kelvo-settings.reg";
        SetSettingsFilePath(file_);
    }
    void TearDown() override {
        SetSettingsFilePath({});
        OwnConfigHomeTest::TearDown();
    }
    void MarkRead(const std::vector<AbsoluteDay>& days) {
        MarkBook book(ReadYearMarksSetting);
        for (AbsoluteDay day : days) ASSERT_EQ(book.SetRead(day, true), MarkChange::Changed);
        ASSERT_TRUE(SaveMarkBook(book));
    }
    std::string StoreText() const {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::filesystem::path file_;
};

std::vector<AbsoluteDay> Range(AbsoluteDay from, AbsoluteDay to) {
    std::vector<AbsoluteDay> days;
    for (AbsoluteDay d = from; d <= to; ++d) days.push_back(d);
    return days;
}

std::string Line(const std::string& label, std::initializer_list<int> numbers) {
    std::string line = label;
    for (int n : numbers) line += " " + std::to_string(n);
    return line + "\n";
}

TEST_F(ProgressCommand, APastCommonYearLineByLine) {
    const int32_t y = 5780;  // a common year, long past
    ASSERT_FALSE(HebrewLeapYear(y));
    std::vector<AbsoluteDay> read = Range(AbsoluteFromHebrew(7, 1, y), AbsoluteFromHebrew(7, 3, y));
    for (AbsoluteDay d : Range(AbsoluteFromHebrew(12, 1, y), AbsoluteFromHebrew(12, 29, y))) {
        read.push_back(d);
    }
    read.push_back(AbsoluteFromHebrew(6, 29, y));
    MarkRead(read);
    const std::string before = StoreText();

    const CliResult result = RunCli({"progress", "--year", "5780"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto month = [&](const char* name, int32_t m, int read) {
        const int days = LastDayOfHebrewMonth(m, y);
        return Line(name, {days, read, days - read});
    };
    const int days = DaysInHebrewYear(y);
    const std::string expected =
        month("Tishrei", 7, 3) + month("Cheshvan", 8, 0) + month("Kislev", 9, 0) +
        month("Tevet", 10, 0) + month("Shevat", 11, 0) + month("Adar", 12, 29) +
        month("Nisan", 1, 0) + month("Iyyar", 2, 0) + month("Sivan", 3, 0) + month("Tamuz", 4, 0) +
        month("Av", 5, 0) + month("Elul", 6, 1) + Line("total", {days, 33, days - 33}) +
        "streak 1\nlongest 29\n";
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(StoreText(), before) << "the command must not write the store";
}

TEST_F(ProgressCommand, ALeapYearHasBothAdars) {
    MarkRead({AbsoluteFromHebrew(13, 1, 5784)});
    const CliResult result = RunCli({"progress", "--year", "5784"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\nAdar I 30 0 30\nAdar II 29 1 28\nNisan 30 0 30\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find(Line("total", {DaysInHebrewYear(5784), 1, DaysInHebrewYear(5784) - 1})),
        std::string::npos)
        << result.out;
}

TEST_F(ProgressCommand, TheCurrentYearCountsUpToToday) {
    // No day start is stored: the day turns at midnight, on the local date.
    const DateTriple local = LocalDate();
    const AbsoluteDay today = AbsoluteFromGregorian(local.month, local.day, local.year);
    const int32_t year = HebrewFromAbsolute(today).year;
    const AbsoluteDay first = AbsoluteFromHebrew(7, 1, year);
    // Yesterday and the two days before are read, today not yet; an earlier
    // run of five days is the longest. Near the new year the runs reach back
    // into the year before, which is counted as the reader counts it.
    MarkRead({today - 3, today - 2, today - 1, today - 20, today - 19, today - 18, today - 17,
              today - 16});
    const CliResult result = RunCli({"progress"});
    ASSERT_EQ(result.status, 0) << result.err;
    const int before = today - first;
    int readBefore = 0;
    for (int back : {1, 2, 3, 16, 17, 18, 19, 20}) readBefore += back <= before ? 1 : 0;
    EXPECT_NE(
        result.out.find(Line("total", {DaysInHebrewYear(year), readBefore, before - readBefore})),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nstreak 3\n"), std::string::npos) << result.out;
    if (before >= 20) {
        EXPECT_NE(result.out.find("\nlongest 5\n"), std::string::npos) << result.out;
    }
    // No store at all: nothing read, status 0.
    std::filesystem::remove(file_);
    const CliResult empty = RunCli({"progress"});
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_NE(empty.out.find(Line("total", {DaysInHebrewYear(year), 0, before})), std::string::npos)
        << empty.out;
    EXPECT_FALSE(std::filesystem::exists(file_)) << "the command must not create the store";
}

TEST_F(ProgressCommand, AStoreOrAYearThatCannotBeReadEndsWithStatus3) {
    std::filesystem::create_directories(file_.parent_path());
    std::ofstream(file_) << "Windows Registry Editor Version 5.00\n\n"
                            "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
                            "\"ReadDays5786\"=hex:01,02\n";
    const std::string before = StoreText();
    const CliResult damaged = RunCli({"progress", "--year", "5786"});
    EXPECT_EQ(damaged.status, 3);
    EXPECT_EQ(damaged.out, "");
    EXPECT_NE(damaged.err.find("5786"), std::string::npos) << damaged.err;
    EXPECT_EQ(StoreText(), before);
    // Another year of the same store reads as usual.
    EXPECT_EQ(RunCli({"progress", "--year", "5780"}).status, 0);

    std::filesystem::remove(file_);
    std::filesystem::create_directories(file_);  // a folder where the file should be
    const CliResult folder = RunCli({"progress"});
    EXPECT_EQ(folder.status, 3);
    EXPECT_EQ(folder.out, "");
    EXPECT_NE(folder.err.find("folder"), std::string::npos) << folder.err;
    if (getuid() != 0) {
        std::filesystem::remove(file_);
        std::ofstream(file_) << "x";
        chmod(file_.c_str(), 0);
        EXPECT_EQ(RunCli({"progress"}).status, 3);
    }
}

TEST_F(ProgressCommand, BadArgumentsEndWithStatus2) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"progress", "--year"},
             {"progress", "--year", "0"},
             {"progress", "--year", "57x"},
             {"progress", "--year", "-5"},
             {"progress", "--year", "5786", "--year", "5787"},
             {"progress", "5786"},
             {"progress", "--month", "1"},
         }) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace kelvo

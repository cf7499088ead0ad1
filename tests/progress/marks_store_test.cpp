// The marks in the store file: years of both kinds saved and read back by a
// fresh book, a damaged year's value reported once and kept byte for byte while
// other years are saved, a store that cannot be written keeping the marks
// unsaved, and a saver killed at many moments leaving every year's value
// entirely old or entirely new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "kill_support.h"
#include "progress/mark_book.h"
#include "progress/marks_store.h"
#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "store_fixture.h"

namespace kelvo {
namespace {

using testing::KillSaver;
using testing::kKills;
using testing::StoreTest;

MarkBook StoreBook() {
    return MarkBook(ReadYearMarksSetting);
}

AbsoluteDay Hebrew(int32_t month, int32_t day, int32_t year) {
    return AbsoluteFromHebrew(month, day, year);
}

const StoreValue* StoredYear(const StoreDocument& document, int32_t year) {
    return FindStoreValue(document, kProductKeyPath, YearMarksSettingName(year));
}

using MarksStoreTest = StoreTest;

TEST_F(MarksStoreTest, MarksOfSeveralYearsComeBackInAFreshBook) {
    const std::vector<AbsoluteDay> days = {
        Hebrew(7, 1, 5786),   Hebrew(6, 29, 5786),   // a common year's first and last day
        Hebrew(13, 29, 5787), Hebrew(12, 30, 5787),  // Adar II and the 30th of Adar I
        Hebrew(1, 1, 5000),                          // any year at all
    };
    {
        MarkBook book = StoreBook();
        for (AbsoluteDay day : days) ASSERT_EQ(book.SetRead(day, true), MarkChange::Changed);
        EXPECT_EQ(book.SetRead(days[0], true), MarkChange::Unchanged);
        EXPECT_EQ(book.UnsavedYears(), (std::vector<int32_t>{5000, 5786, 5787}));
        ASSERT_TRUE(SaveMarkBook(book));
        EXPECT_TRUE(book.UnsavedYears().empty());
    }
    const StoreDocument document = ParseStore(ReadFile());
    for (int32_t year : {5000, 5786, 5787}) {
        const StoreValue* value = StoredYear(document, year);
        ASSERT_NE(value, nullptr) << year;
        EXPECT_EQ(value->kind, kKindBytes);
        EXPECT_EQ(value->data.size(), 1u + static_cast<size_t>((DaysInHebrewYear(year) + 7) / 8));
    }
    MarkBook again = StoreBook();
    for (AbsoluteDay day : days) EXPECT_TRUE(again.IsRead(day)) << day;
    EXPECT_FALSE(again.IsRead(days[0] + 1));
    // Unmarking is stored too.
    ASSERT_EQ(again.Toggle(days[0]), MarkChange::Changed);
    ASSERT_TRUE(SaveMarkBook(again));
    EXPECT_FALSE(StoreBook().IsRead(days[0]));
}

TEST_F(MarksStoreTest, ADamagedYearIsReportedOnceAndKeptAsItIs) {
    const std::string damagedLine = "\"ReadDays5787\"=hex:01,ff,ff";
    WriteFile(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n" +
        damagedLine + "\n\"Flags\"=dword:d1140040\n");
    const std::vector<uint8_t> damagedBytes = {0x01, 0xff, 0xff};
    ::testing::internal::CaptureStderr();
    MarkBook book = StoreBook();
    EXPECT_TRUE(book.IsDamaged(5787));
    EXPECT_EQ(book.Year(5787), nullptr);
    EXPECT_FALSE(book.IsRead(Hebrew(7, 1, 5787)));
    EXPECT_EQ(book.SetRead(Hebrew(7, 1, 5787), true), MarkChange::Damaged);
    EXPECT_NE(book.DamageOf(5787).find("3 bytes"), std::string::npos) << book.DamageOf(5787);
    // Other years go on as usual, and saving them leaves the damaged value alone.
    ASSERT_EQ(book.SetRead(Hebrew(7, 1, 5786), true), MarkChange::Changed);
    ASSERT_TRUE(SaveMarkBook(book));
    MarkBook second = StoreBook();
    EXPECT_TRUE(second.IsDamaged(5787));
    EXPECT_TRUE(second.IsRead(Hebrew(7, 1, 5786)));
    const std::string reported = ::testing::internal::GetCapturedStderr();
    const std::string words = "marks of the Hebrew year 5787";
    const size_t at = reported.find(words);
    ASSERT_NE(at, std::string::npos) << reported;
    EXPECT_EQ(reported.find(words, at + 1), std::string::npos) << "reported twice: " << reported;
    EXPECT_NE(reported.find("kept as they are"), std::string::npos);

    const std::string text = ReadFile();
    const StoreDocument document = ParseStore(text);
    const StoreValue* kept = StoredYear(document, 5787);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->data, damagedBytes);
    EXPECT_NE(text.find(damagedLine), std::string::npos) << text;
}

TEST_F(MarksStoreTest, MarksThatCannotBeWrittenStayUnsaved) {
    // A folder where the store file should be: it can be neither read nor written.
    std::filesystem::create_directories(file_);
    ::testing::internal::CaptureStderr();
    MarkBook book = StoreBook();
    ASSERT_EQ(book.SetRead(Hebrew(7, 1, 5786), true), MarkChange::Changed);
    EXPECT_FALSE(SaveMarkBook(book));
    EXPECT_EQ(book.UnsavedYears(), (std::vector<int32_t>{5786}));
    EXPECT_FALSE(SettingsFileReadable());
    ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(file_);
    EXPECT_TRUE(SettingsFileReadable());
    EXPECT_TRUE(SaveMarkBook(book));
    EXPECT_TRUE(StoreBook().IsRead(Hebrew(7, 1, 5786)));
}

// Two sets of marks over three years; every year differs between them.
const int32_t kKillYears[] = {5785, 5786, 5787};

void MarkState(MarkBook& book, bool second) {
    for (int32_t year : kKillYears) {
        const AbsoluteDay first = FirstDayOfHebrewYear(year);
        for (int32_t i = 0; i < DaysInHebrewYear(year); ++i) {
            book.SetRead(first + i, (i % 3 == 0) != second);
        }
    }
}

TEST_F(MarksStoreTest, ASaverKilledAnywhereLeavesEveryYearEntirelyOldOrNew) {
    ASSERT_TRUE(std::filesystem::exists("/proc/self/fd")) << "the test looks into /proc";
    const auto valuesOf = [&](bool second) {
        MarkBook book = StoreBook();
        MarkState(book, second);
        std::vector<std::vector<uint8_t>> values;
        for (int32_t year : kKillYears) values.push_back(EncodeYearMarks(*book.Year(year)));
        return values;
    };
    const auto valuesA = valuesOf(false);
    const auto valuesB = valuesOf(true);
    {
        MarkBook book = StoreBook();
        MarkState(book, false);
        ASSERT_TRUE(SaveMarkBook(book));
    }
    // How long a save takes here sets the range of the random pauses only.
    const auto start = std::chrono::steady_clock::now();
    {
        MarkBook book = StoreBook();
        MarkState(book, true);
        ASSERT_TRUE(SaveMarkBook(book));
        MarkState(book, false);
        ASSERT_TRUE(SaveMarkBook(book));
    }
    const auto saveTime = (std::chrono::steady_clock::now() - start) / 2;

    std::mt19937 random(20261218);
    int changes = 0;
    bool onDiskA = true;
    for (int round = 0; round < kKills; ++round) {
        ASSERT_NO_FATAL_FAILURE(KillSaver(round % 2 == 1, file_, random, saveTime, onDiskA, [] {
            return [book = std::make_shared<MarkBook>(StoreBook())](bool second) {
                MarkState(*book, second);
                if (!SaveMarkBook(*book)) _exit(2);
            };
        }));

        const StoreDocument document = ParseStore(ReadFile());
        ASSERT_TRUE(document.problems.empty()) << "round " << round;
        int newYears = 0;
        for (size_t i = 0; i < std::size(kKillYears); ++i) {
            const StoreValue* value = StoredYear(document, kKillYears[i]);
            ASSERT_NE(value, nullptr) << "round " << round << ": year " << kKillYears[i] << " lost";
            const bool isA = value->data == valuesA[i];
            ASSERT_TRUE(isA || value->data == valuesB[i])
                << "round " << round << ": year " << kKillYears[i] << " is neither old nor new";
            if (isA != onDiskA) ++newYears;
        }
        // One save writes all three years in one replace of the file.
        ASSERT_TRUE(newYears == 0 || newYears == 3) << "round " << round;
        if (newYears == 3) {
            ++changes;
            onDiskA = !onDiskA;
        }
    }
    EXPECT_GT(changes, 0);
}

}  // namespace
}  // namespace kelvo

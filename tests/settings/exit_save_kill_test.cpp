// The exit save killed at many points leaves the store file entirely as it was
// before the save or entirely as the save makes it: every value of the product
// key is compared with both states, so a mixture (a new Day beside an old
// Lesson) fails.
//
// A child process saves two program states in turn through the exit path: the
// window placement and SaveSettingsAtExit inside one batch, as the reader does
// when its window is destroyed. The parent kills it after a random pause, or at
// a random moment while it holds the new file open for writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "calendar/day_state.h"
#include "index/bookmarks.h"
#include "kill_support.h"
#include "platform/message_box.h"
#include "program_values.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "store_fixture.h"
#include "textview/font_spec.h"

namespace kelvo {
namespace {

using testing::KillSaver;
using testing::kKills;
using testing::StoreTest;

// The values in memory and the window's placement.
struct ProgramState {
    testing::ProgramValues memory;
    uint16_t firstLine;
    int32_t top, left, width, height, showCmd;
};

const ProgramState kStateA{
    {"first search", u"DejaVu Serif", 12, 97, 0xd1140044u, 733000, 0x0912, {0x0912, 0x0101}},
    17,
    40,
    60,
    800,
    600,
    1};
const ProgramState kStateB{
    {"second", u"DejaVu Sans Mono", 15, 65, 0xd1140064u, 733420, 0x1c03, {0x0301}},
    250,
    10,
    20,
    1024,
    700,
    3};

void ExitSave(const ProgramState& state) {
    testing::PutInMemory(state.memory);

    SettingsWriteBatch save;
    WriteIntSetting(kTopSetting, state.top);
    WriteIntSetting(kLeftSetting, state.left);
    WriteIntSetting(kWidthSetting, state.width);
    WriteIntSetting(kHeightSetting, state.height);
    WriteIntSetting(kShowCmdSetting, state.showCmd);
    SaveSettingsAtExit(Reader(), state.firstLine);
}

// The product key's values in file order.
std::vector<StoreValue> ProductValues(const std::string& text) {
    std::vector<StoreValue> values;
    const StoreDocument document = ParseStore(text);
    for (const auto& section : document.sections) {
        if (!SameStoreName(section.keyPath, kProductKeyPath)) continue;
        for (const auto& entry : section.entries) {
            if (entry.value) values.push_back(*entry.value);
        }
    }
    return values;
}

// The names of the values in which found differs from expected.
std::string Differences(const std::vector<StoreValue>& found,
                        const std::vector<StoreValue>& expected) {
    if (found.size() != expected.size()) {
        return std::to_string(found.size()) + " values instead of " +
               std::to_string(expected.size());
    }
    std::string names;
    for (size_t i = 0; i < found.size(); ++i) {
        if (found[i] != expected[i]) names += ToUtf8(found[i].name) + " ";
    }
    return names;
}

class ExitSaveKillTest : public StoreTest {
  protected:
    void TearDown() override {
        Reader() = ReaderState{};
        StoreTest::TearDown();
    }
};

TEST_F(ExitSaveKillTest, AKilledExitSaveLeavesAllOldOrAllNewValues) {
    ASSERT_TRUE(std::filesystem::exists("/proc/self/fd")) << "the test looks into /proc";
    // Values the exit save does not write must come through every kill too.
    WriteFile(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
        "; edited by hand\n"
        "\"PrintTop\"=dword:000003e8\n"
        "\"DevMode\"=hex:01,02,03,04\n");
    ExitSave(kStateA);
    const std::vector<StoreValue> valuesA = ProductValues(ReadFile());
    const auto start = std::chrono::steady_clock::now();
    ExitSave(kStateB);
    // How long one save takes here sets the range of the random pauses only.
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const std::vector<StoreValue> valuesB = ProductValues(ReadFile());
    ExitSave(kStateA);
    ASSERT_EQ(ProductValues(ReadFile()), valuesA) << "saving a state again must give its file";
    ASSERT_EQ(valuesA.size(), 16u);
    ASSERT_NE(valuesA, valuesB);
    // Every value the exit save writes differs between the two states.
    for (size_t i = 2; i < valuesA.size(); ++i) {
        EXPECT_NE(valuesA[i], valuesB[i]) << ToUtf8(valuesA[i].name);
    }

    std::mt19937 random(20261218);
    int changes = 0;
    bool onDiskA = true;
    for (int round = 0; round < kKills; ++round) {
        ASSERT_NO_FATAL_FAILURE(KillSaver(round % 2 == 1, file_, random, saveTime, !onDiskA, [] {
            return [](bool a) { ExitSave(a ? kStateA : kStateB); };
        }));

        const std::vector<StoreValue> found = ProductValues(ReadFile());
        const bool isA = found == valuesA;
        ASSERT_TRUE(isA || found == valuesB)
            << "round " << round << ": a mixture; differs from the first state in "
            << Differences(found, valuesA) << "and from the second in "
            << Differences(found, valuesB);
        ASSERT_TRUE(ParseStore(ReadFile()).problems.empty()) << "round " << round;
        if (isA != onDiskA) ++changes;
        onDiskA = isA;
    }
    // The kills must have fallen among finished saves too, not only before the first.
    // How many do depends on the machine's load, which stretches every save.
    EXPECT_GT(changes, 0);
}

}  // namespace
}  // namespace kelvo

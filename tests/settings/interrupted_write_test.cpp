// A writer killed at random moments leaves the store file whole: either the file
// before the interrupted write or the one after it, with every value intact.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "store_fixture.h"

namespace kelvo {
namespace {

using testing::StoreTest;

// Forking is slow under AddressSanitizer; fewer kills keep the test short there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 40;
#else
constexpr int kKills = 120;
#endif

// Signals that it runs, then writes Counter = first, first + 1, ... and reports
// each finished write on fd.
[[noreturn]] void RunWriter(int32_t first, int fd) {
    const int32_t ready = -1;
    if (write(fd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(3);
    for (int32_t n = first; n < first + 1000000; ++n) {
        if (!WriteIntSetting(u"Counter", n)) _exit(2);
        if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
    _exit(0);
}

// The last number the writer reported, or fallback when it reported none.
int32_t LastReported(int fd, int32_t fallback) {
    int32_t n = 0;
    int32_t last = fallback;
    while (read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
        if (n >= 0) last = n;
    }
    return last;
}

TEST_F(StoreTest, AWriterKilledAtRandomLeavesTheOldOrTheNewFileAndLosesNothing) {
    // Values of every kind that the interrupted writes must carry along.
    std::vector<StoreValue> kept;
    for (int i = 0; i < 30; ++i) {
        const std::u16string name = u"Value" + std::u16string(1, char16_t(u'A' + i));
        std::vector<uint8_t> bytes(static_cast<size_t>(i * 9), static_cast<uint8_t>(i));
        switch (i % 3) {
            case 0:
                ASSERT_TRUE(WriteIntSetting(name, i * 1000003));
                break;
            case 1:
                ASSERT_TRUE(WriteStringSetting(name, u"text \u00e9 " + name));
                break;
            default:
                ASSERT_TRUE(WriteBinarySetting(name, bytes));
                break;
        }
    }
    ASSERT_TRUE(WriteIntSetting(u"Counter", 0));
    const StoreDocument before = ParseStore(ReadFile());
    ASSERT_TRUE(before.problems.empty());
    ASSERT_EQ(before.sections.size(), 1u);
    for (const auto& entry : before.sections[0].entries) {
        if (entry.value->name != u"Counter") kept.push_back(*entry.value);
    }

    // Kill within the time of a few writes, so that kills land before, inside and
    // between writes.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WriteIntSetting(u"Counter", 0));
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(
        0, static_cast<int>(std::clamp<int64_t>(oneWrite.count() * 3, 1000, 200000)));
    int32_t committed = 0;
    int interruptedAfterAWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(committed + 1, fds[1]);
        }
        close(fds[1]);
        int32_t ready = 0;
        ASSERT_EQ(read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        const int32_t reported = LastReported(fds[0], committed);
        close(fds[0]);

        const StoreDocument after = ParseStore(ReadFile());
        ASSERT_TRUE(after.problems.empty()) << "torn file after kill " << kill;
        const StoreValue* counter = FindStoreValue(after, kProductKeyPath, u"Counter");
        ASSERT_NE(counter, nullptr);
        ASSERT_EQ(counter->data.size(), 4u);
        const int32_t found = ReadIntSetting(u"Counter", -1);
        // The last reported write is on disk; the one in flight may be too.
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "found " << found << ", last reported " << reported;
        for (const auto& value : kept) {
            const StoreValue* now = FindStoreValue(after, kProductKeyPath, value.name);
            ASSERT_NE(now, nullptr);
            ASSERT_EQ(*now, value);
        }
        if (found > committed) ++interruptedAfterAWrite;
        committed = found;
    }
    // Temporary files of killed writes do not pile up: the next write clears them.
    ASSERT_TRUE(WriteIntSetting(u"Counter", committed + 1));
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
        EXPECT_EQ(entry.path(), file_);
    }
    // Some kills must have come after finished writes.
    EXPECT_GT(interruptedAfterAWrite, 0);
}

}  // namespace
}  // namespace kelvo

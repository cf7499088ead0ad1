// A writer killed at many moments leaves the store file whole: either the file
// before the interrupted write or the one after it, byte for byte.
//
// The kills are placed by what the writer has done, never by how long it takes:
// right after it reports finished writes, while it holds the next file open for
// writing (stopped there first, so the moment is certain), or after a random
// pause. A busy machine makes the rounds slower, not different.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "kill_support.h"
#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "store_fixture.h"

namespace kelvo {
namespace {

using testing::ForkWriter;
using testing::HoldsFileOpenForWriting;
using testing::KillAndReap;
using testing::kKills;
using testing::StoreTest;
using testing::WriterGuard;

enum class KillAt {
    AfterFinishedWrites,  // as soon as the writer has reported one to three more writes
    InsideAWrite,         // while the writer holds the next file open for writing
    AtRandom,             // after a pause of up to a few milliseconds
};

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

// The writer's reports as they arrive on a non-blocking pipe. Each report is one
// 4-byte write, so reads of 4 bytes never split one.
struct Reports {
    int fd = -1;
    int32_t last = 0;  // the last finished write reported
    int count = 0;     // finished writes reported by this writer

    // Takes what has arrived; false once the writer has closed its end.
    bool Drain() {
        int32_t n = 0;
        for (;;) {
            const ssize_t got = read(fd, &n, sizeof n);
            if (got == static_cast<ssize_t>(sizeof n)) {
                if (n >= 0) {
                    last = n;
                    ++count;
                }
                continue;
            }
            return got < 0;  // EAGAIN: open but empty; 0: closed
        }
    }
    // Waits until at least `wanted` finished writes were reported.
    bool WaitFor(int wanted) {
        while (count < wanted) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, -1) < 0 || !Drain()) return count >= wanted;
        }
        return true;
    }
};

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stops the writer in the middle of a write: it holds a file open for writing
// and the store file is not yet the one its write makes (that file's text is
// fileWith(n) for Counter = n). Looks as often as it can; false if the writer
// ended first.
bool StopInsideAWrite(pid_t child, const std::filesystem::path& file, Reports& reports,
                      const std::function<std::string(int32_t)>& fileWith) {
    for (;;) {
        reports.Drain();  // keeps the pipe from filling while we look
        int status = 0;
        if (waitpid(child, &status, WNOHANG) != 0) return false;
        if (!HoldsFileOpenForWriting(child, file)) continue;
        ::kill(child, SIGSTOP);
        if (waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return false;
        reports.Drain();  // the write in flight is reports.last + 1
        if (HoldsFileOpenForWriting(child, file) && ReadWhole(file) != fileWith(reports.last + 1)) {
            return true;
        }
        ::kill(child, SIGCONT);  // it got past that write before it stopped
    }
}

StoreValue Counter(int32_t n) {
    const auto u = static_cast<uint32_t>(n);
    return StoreValue{u"Counter",
                      kKindDword,
                      {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                       static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)}};
}

TEST_F(StoreTest, AWriterKilledAnywhereLeavesTheOldOrTheNewFileExactly) {
    ASSERT_TRUE(std::filesystem::exists("/proc/self/fd")) << "the test looks into /proc";
    // Values of every kind that the interrupted writes must carry along.
    for (int i = 0; i < 30; ++i) {
        const std::u16string name = u"Value" + std::u16string(1, char16_t(u'A' + i));
        switch (i % 3) {
            case 0:
                ASSERT_TRUE(WriteIntSetting(name, i * 1000003));
                break;
            case 1:
                ASSERT_TRUE(WriteStringSetting(name, u"text \u00e9 " + name));
                break;
            default:
                ASSERT_TRUE(WriteBinarySetting(
                    name, std::vector<uint8_t>(static_cast<size_t>(i * 9), uint8_t(i))));
                break;
        }
    }
    ASSERT_TRUE(WriteIntSetting(u"Counter", 0));
    const StoreDocument before = ParseStore(ReadFile());
    ASSERT_TRUE(before.problems.empty());
    // The whole file as a write of Counter = n leaves it.
    const auto fileWith = [&](int32_t n) -> std::string {
        StoreDocument document = before;
        SetStoreValue(document, kProductKeyPath, Counter(n));
        return SerializeStore(document);
    };
    ASSERT_EQ(ReadFile(), fileWith(0));

    std::mt19937 random(20240601);
    int32_t committed = 0;
    for (int round = 0; round < kKills; ++round) {
        const auto at = static_cast<KillAt>(round % 3);
        WriterGuard guard;
        int fromWriter = -1;
        ASSERT_NO_FATAL_FAILURE(ForkWriter(
            [&](int toParent) { RunWriter(committed + 1, toParent); }, guard, fromWriter));
        const pid_t child = guard.pid;
        int32_t ready = 0;
        ASSERT_EQ(read(fromWriter, &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(fcntl(fromWriter, F_SETFL, O_NONBLOCK), 0);
        Reports reports{fromWriter, committed, 0};

        int finishedBefore = 0;  // writes known to be finished when the kill is sent
        switch (at) {
            case KillAt::AfterFinishedWrites:
                finishedBefore = 1 + static_cast<int>(random() % 3);
                ASSERT_TRUE(reports.WaitFor(finishedBefore)) << "the writer ended, round " << round;
                break;
            case KillAt::InsideAWrite:
                ASSERT_TRUE(reports.WaitFor(static_cast<int>(random() % 3)));
                ASSERT_TRUE(StopInsideAWrite(child, file_, reports, fileWith))
                    << "the writer ended, round " << round;
                break;
            case KillAt::AtRandom:
                usleep(static_cast<useconds_t>(random() % 3000));
                break;
        }
        ASSERT_NO_FATAL_FAILURE(KillAndReap(guard));
        while (reports.Drain()) {
        }
        close(fromWriter);

        const int32_t found = ReadIntSetting(u"Counter", -1);
        // The last reported write is on disk; the one in flight may be too, unless
        // the writer was stopped before it could replace the file.
        if (at == KillAt::InsideAWrite) {
            ASSERT_EQ(found, reports.last) << "round " << round;
        } else {
            ASSERT_TRUE(found == reports.last || found == reports.last + 1)
                << "round " << round << ": found " << found << ", last reported " << reports.last;
        }
        ASSERT_GE(found, committed + finishedBefore);
        ASSERT_EQ(ReadFile(), fileWith(found)) << "torn file after round " << round;
        committed = found;
    }
}

}  // namespace
}  // namespace kelvo

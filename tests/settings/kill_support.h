// Helpers for tests that kill a writing child process: a look at which files the
// child holds open for writing, a guard that ends a child an assertion left
// running, and one round of forking a saver and killing it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <system_error>

namespace kelvo::testing {

// Kills per test; forking is slow under AddressSanitizer, so fewer there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kKills = 45;
#else
inline constexpr int kKills = 120;
#endif

// Whether the process has a file in the store's folder open for writing: the
// new file's temporary, which exists only inside a write. Reads open the store
// file and the folder read-only.
inline bool HoldsFileOpenForWriting(pid_t pid, const std::filesystem::path& file) {
    const std::string folder = file.parent_path().string() + "/";
    const std::string process = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (std::filesystem::directory_iterator it(process + "/fd", error), end; !error && it != end;
         it.increment(error)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(it->path(), linkError).string();
        if (linkError || !target.starts_with(folder)) continue;
        std::ifstream info(process + "/fdinfo/" + it->path().filename().string());
        std::string field;
        unsigned flags = 0;
        while (info >> field && field != "flags:") {
        }
        if (info >> std::oct >> flags && (flags & O_ACCMODE) != O_RDONLY) return true;
    }
    return false;
}

// Ends a writer that an assertion left running.
struct WriterGuard {
    pid_t pid = 0;
    ~WriterGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Forks a child that runs inChild with the write end of a new pipe; inChild
// ends the child and never returns. The parent keeps the read end in readEnd,
// and guard ends the child should the test stop before it does.
inline void ForkWriter(const std::function<void(int writeEnd)>& inChild, WriterGuard& guard,
                       int& readEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        inChild(fds[1]);
        _exit(4);  // not reached
    }
    guard.pid = child;
    close(fds[1]);
    readEnd = fds[0];
}

// Kills the guarded child and waits for it; fails the test unless it ended by
// the signal (and not by itself before).
inline void KillAndReap(WriterGuard& guard) {
    const pid_t child = guard.pid;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
}

// A saver for KillSaver: made in the child before it tells it is ready, then
// called with the state to write, alternating, until the child is killed.
using MakeSaver = std::function<std::function<void(bool state)>()>;

// One round of a kill test: forks a child that saves first, !first, first ...
// without end, and kills it. whileWriting: once a write is in flight (a file in
// file's folder open for writing) and a random little while after; otherwise
// after a random pause below three times saveTime (how long one save takes
// here). Fails the test unless the child ended by the signal.
inline void KillSaver(bool whileWriting, const std::filesystem::path& file, std::mt19937& random,
                      std::chrono::steady_clock::duration saveTime, bool first,
                      const MakeSaver& makeSaver) {
    const int64_t pauseRangeUs = std::max<int64_t>(
        1, 3 * std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());
    WriterGuard guard;
    int ready = -1;
    ASSERT_NO_FATAL_FAILURE(ForkWriter(
        [&](int tellReady) {
            const std::function<void(bool)> save = makeSaver();
            if (write(tellReady, "r", 1) != 1) _exit(3);
            for (bool state = first;; state = !state) save(state);
        },
        guard, ready));
    const pid_t child = guard.pid;
    char byte = 0;
    ASSERT_EQ(read(ready, &byte, 1), 1);
    close(ready);
    if (whileWriting) {
        while (!HoldsFileOpenForWriting(child, file)) {
        }
        usleep(static_cast<useconds_t>(random() % 200));
    } else {
        usleep(static_cast<useconds_t>(random() % pauseRangeUs));
    }
    KillAndReap(guard);
}

}  // namespace kelvo::testing

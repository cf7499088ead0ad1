// Helpers for tests that kill a writing child process: a look at which files the
// child holds open for writing, and a guard that ends a child an assertion left
// running.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

}  // namespace kelvo::testing

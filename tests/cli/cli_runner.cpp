// Starts the program through the platform's RunProgram (posix_spawn on Linux,
// CreateProcessW on Windows), its output and error streams going to temporary
// files that are read back once it has ended. RunCliLimited forks, so it is
// Linux's alone.
#include "cli_runner.h"

#ifdef _WIN32
#include <process.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/process/sibling_program.h"

#ifndef _WIN32
// Runs kelvo-cli as a child process and gathers what it did into a CliResult. Each run takes fresh
// paths from TempPath, and ReadAndRemove collects and deletes those files after the child has
// ended. RunCli leaves the starting to RunProgram, while RunCliLimited forks by itself because its
// limits and pipe must be set up in the child before exec.
extern char** environ;
#endif

namespace kelvo {
namespace {

// A file that cannot be opened reads as empty text.
std::string ReadAndRemove(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

std::string TempPath(const char* stem) {
#ifdef _WIN32
    // A name of this test process alone; RunProgram makes the file.
    static std::atomic<int> counter{0};
    return ::testing::TempDir() + stem + std::to_string(_getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
#else
    std::string path = ::testing::TempDir() + stem + "XXXXXX";
    // mkstemp fills in the X's in place and creates the file, so RunCliLimited can open it without
    // O_CREAT.
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
    }
    return path;
#endif
}

}  // namespace

char* MakeTempFolder(char* pattern) {
#ifdef _WIN32
    const size_t length = std::strlen(pattern);
    if (length < 6) return nullptr;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned seed = static_cast<unsigned>(_getpid()) * 7919u + counter.fetch_add(1) * 104729u;
        for (size_t i = length - 6; i < length; ++i) {
            // Writes the seed in base 36, lowest digit first: seed 37 gives "bbaaaa".
            pattern[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[seed % 36];
            seed /= 36;
        }
        std::error_code error;
        // An existing folder makes create_directory return false, so the next attempt tries
        // another name.
        if (std::filesystem::create_directory(pattern, error)) return pattern;
    }
    return nullptr;
#else
    return mkdtemp(pattern);
#endif
}

CliResult RunCli(const std::vector<std::string>& args) {
    const std::string outPath = TempPath("cli_out");
    CliResult result = RunCli(args, outPath);
    result.out = ReadAndRemove(outPath);
    return result;
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& outPath) {
    const std::string errPath = TempPath("cli_err");
    CliResult result;
    const ProgramEnd end = RunProgram(KELVO_CLI_PATH, args, outPath, errPath);
    // Without a status the result keeps its default of -1.
    if (end.status) result.status = *end.status;
    if (!end.started) ADD_FAILURE() << end.problem;
    result.err = ReadAndRemove(errPath);
    return result;
}

#ifndef _WIN32
CliResult RunCliLimited(const std::vector<std::string>& args, const CliLimits& limits) {
    const std::string outPath = TempPath("cli_out");
    const std::string errPath = TempPath("cli_err");
    std::vector<std::string> words = {KELVO_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into words, which must not change or go away before execve.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (limits.outputToPipe && pipe(pipeEnds) != 0) return {};
    const int outFd = open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int errFd = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    CliResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (limits.fileSizeLimit > 0) {
            // An ignored signal stays ignored across execve, and so does the resource limit below.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {static_cast<rlim_t>(limits.fileSizeLimit),
                                   static_cast<rlim_t>(limits.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        dup2(limits.outputToPipe ? pipeEnds[1] : outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        if (limits.outputToPipe) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        execve(argv[0], argv.data(), environ);
        // If execve fails, the child must leave without running the test process's exit handlers
        // or flushing its copied stdio buffers; the caller sees status 127.
        _exit(127);
    }
    close(outFd);
    close(errFd);
    if (limits.outputToPipe) {
        // While the parent holds a write end, read would never report the end of the output.
        close(pipeEnds[1]);
        char buffer[65536];
        // The pipe is drained before waitpid, as a child blocked on a full pipe would never exit.
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            result.out.append(buffer, static_cast<size_t>(n));
        close(pipeEnds[0]);
    }
    int status = 0;
    // A failed fork or a child killed by a signal leaves status at -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    // Read even when a pipe was used, because this call also deletes the file.
    const std::string out = ReadAndRemove(outPath);
    if (!limits.outputToPipe) result.out = out;
    result.err = ReadAndRemove(errPath);
    return result;
}
#endif

}  // namespace kelvo

// Starts the program with posix_spawn, its output and error streams going to
// temporary files that are read back once it has ended.
#include "cli_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

extern char** environ;

namespace kelvo {
namespace {

std::string ReadAndRemove(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

std::string TempPath(const char* stem) {
    std::string path = ::testing::TempDir() + stem + "XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
    }
    return path;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) {
    const std::string outPath = TempPath("cli_out");
    CliResult result = RunCli(args, outPath);
    result.out = ReadAndRemove(outPath);
    return result;
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& outPath) {
    const std::string errPath = TempPath("cli_err");
    std::vector<std::string> words = {KELVO_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    CliResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    result.err = ReadAndRemove(errPath);
    return result;
}

CliResult RunCliLimited(const std::vector<std::string>& args, const CliLimits& limits) {
    const std::string outPath = TempPath("cli_out");
    const std::string errPath = TempPath("cli_err");
    std::vector<std::string> words = {KELVO_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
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
        _exit(127);
    }
    close(outFd);
    close(errFd);
    if (limits.outputToPipe) {
        close(pipeEnds[1]);
        char buffer[65536];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            result.out.append(buffer, static_cast<size_t>(n));
        close(pipeEnds[0]);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    const std::string out = ReadAndRemove(outPath);
    if (!limits.outputToPipe) result.out = out;
    result.err = ReadAndRemove(errPath);
    return result;
}

}  // namespace kelvo

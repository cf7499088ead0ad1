// Starts the program with posix_spawn, its output and error streams going to
// temporary files that are read back once it has ended.
#include "cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

// Runs the command-line program as a child process and collects its exit status and text. The
// one-argument call makes a temporary file for standard output, passes it to the two-argument
// call, which does the spawning and waiting, and then fills in out. Temporary files are deleted
// once read.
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
    // mkstemp replaces the six X's in place and creates the file, so runs side by side get
    // different names. Only the name is kept, for the child to open again.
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
    // The pointers lead into words, which must stay unchanged until the spawn; the null ends the
    // list.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without O_CREAT the file must already exist, as those from TempPath and /dev/full do.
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

}  // namespace kelvo

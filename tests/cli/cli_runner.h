// Running kelvo-cli from a test: its exit status and everything it wrote.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

struct CliResult {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

CliResult RunCli(const std::vector<std::string>& args);

// mkdtemp on each system: makes a new folder named by pattern, whose last six
// characters (XXXXXX) it replaces; pattern itself, or nullptr on failure.
char* MakeTempFolder(char* pattern);
// The same with standard output going to the given file (such as /dev/full);
// out is then left empty. A program that cannot be started fails the test.
CliResult RunCli(const std::vector<std::string>& args, const std::string& outputPath);

#ifndef _WIN32
// How RunCliLimited starts the program: with RLIMIT_FSIZE set to fileSizeLimit
// bytes (and SIGXFSZ ignored, so a write past it fails with EFBIG as on a full
// disk) when it is not 0, and with standard output a pipe read into out.
struct CliLimits {
    long fileSizeLimit = 0;
    bool outputToPipe = false;
};
CliResult RunCliLimited(const std::vector<std::string>& args, const CliLimits& limits);
#endif

}  // namespace kelvo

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
// The same with standard output going to the given file (such as /dev/full);
// out is then left empty.
CliResult RunCli(const std::vector<std::string>& args, const std::string& outputPath);

}  // namespace kelvo

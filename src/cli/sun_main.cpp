// kelvo-cli-sun: "kelvo-cli times", "today" and "progress" in an executable of
// their own, the part of the command line that needs the sun's position
// (libnova) and the zone database (CCTZ). kelvo-cli runs it from its own folder
// with the command and its words, so that its other commands load neither; the
// output, error stream and exit status are the command's.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "cli/progress_command.h"
#include "cli/times_command.h"
#include "cli/today_command.h"
#include "platform/process/program_arguments.h"

int main(int argc, char** argv) {
    // As kelvo-cli reads them: UTF-8 words, and streams that carry bytes.
    kelvo::UseBinaryStandardStreams();
    std::vector<std::string> args = kelvo::ProgramArguments(argc, argv);
    const std::string command = args.empty() ? "" : args.front();
    if (!args.empty()) args.erase(args.begin());
    int status = kelvo::kExitUsage;
    if (command == "times") {
        status = kelvo::RunTimesCommand(args);
    } else if (command == "today") {
        status = kelvo::RunTodayCommand(args);
    } else if (command == "progress") {
        status = kelvo::RunProgressCommand(args);
    } else {
        std::fprintf(stderr, "usage: kelvo-cli-sun (times | today | progress) ...\n");
        return kelvo::kExitUsage;
    }
    return kelvo::CheckOutputWritten(status);
}

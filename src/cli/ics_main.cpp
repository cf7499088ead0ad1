// kelvo-cli-ics: "kelvo-cli ics" in an executable of its own, the one command
// that writes iCalendar through libical (which brings ICU with it), so that
// kelvo-cli's other commands map neither. kelvo-cli runs it from its own folder
// with "ics" and its words; the output, error stream and exit status are the
// command's.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/exit_status.h"
#include "cli/ics_command.h"
#include "platform/process/program_arguments.h"

int main(int argc, char** argv) {
    // As kelvo-cli reads them: UTF-8 words, and streams that carry bytes.
    kelvo::UseBinaryStandardStreams();
    std::vector<std::string> args = kelvo::ProgramArguments(argc, argv);
    if (args.empty() || args.front() != "ics") {
        std::fprintf(stderr, "usage: kelvo-cli-ics ics ...\n");
        return kelvo::kExitUsage;
    }
    args.erase(args.begin());
    return kelvo::CheckOutputWritten(kelvo::RunIcsCommand(args));
}

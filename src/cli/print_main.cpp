// kelvo-cli-print: "kelvo-cli print" in an executable of its own, the only part
// of the command line that loads Qt. kelvo-cli runs it from its own folder with
// the words after "print"; its output, error stream and exit status are the
// command's.
#include <string>
#include <vector>

#include "cli/print_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kelvo::RunPrintCommand(args);
}

// kelvo-cli search: every hit that pressing Search Again over and over would
// show in the reader, from a given day, each with the day the reader selects.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// Exit status (cli/exit_status.h): kExitDone when something was found,
// kExitNothingFound, or kExitUsage for bad arguments.
int RunSearchCommand(std::span<const std::string> args);

}  // namespace kelvo

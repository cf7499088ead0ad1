// kelvo-cli search: every hit that pressing Search Again over and over would
// show in the reader, from a given day, each with the day the reader selects.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// Exit status: 0 something found, 1 nothing found, 2 bad arguments, 4 the
// output could not be written.
int RunSearchCommand(std::span<const std::string> args);

}  // namespace kelvo

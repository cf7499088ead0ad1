// "kelvo-cli times FROM TO (--lat DEG --lon DEG [--tz ZONE] | --place NAME)":
// sunset and nightfall of each day, in the zone's local time.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// args are the words after "times". Returns the process exit status.
int RunTimesCommand(std::span<const std::string> args);

}  // namespace kelvo

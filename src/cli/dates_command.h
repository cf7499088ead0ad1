// "kelvo-cli dates FROM TO": the calendar and the lesson schedule, one line a day.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// args are the words after "dates". Returns the process exit status.
int RunDatesCommand(std::span<const std::string> args);

}  // namespace kelvo

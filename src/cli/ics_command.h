// "kelvo-cli ics FROM TO [--starts RULE] [location as for times] [--output FILE]
// [--book DIR]": the lesson schedule of a range of days as an iCalendar file.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// args are the words after "ics". Returns the process exit status.
int RunIcsCommand(std::span<const std::string> args);

}  // namespace kelvo

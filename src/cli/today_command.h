// "kelvo-cli today [--at YYYY-MM-DDTHH:MM] [--starts midnight|sunset|nightfall|MINUTES]
// [--lat DEG --lon DEG [--tz ZONE] | --place NAME]": the "dates" line of the
// Hebrew day in force at a moment.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// args are the words after "today". Returns the process exit status.
int RunTodayCommand(std::span<const std::string> args);

}  // namespace kelvo

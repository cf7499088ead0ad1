// "kelvo-cli dates FROM TO": the calendar and the lesson schedule, one line a day.
#pragma once

#include <span>
#include <string>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

// Appends the line that "dates" prints for a day.
void AppendDateLine(std::string& out, AbsoluteDay day);

// args are the words after "dates". Returns the process exit status.
int RunDatesCommand(std::span<const std::string> args);

}  // namespace kelvo

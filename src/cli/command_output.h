// What the commands of kelvo-cli write in common: the message for words a
// command cannot use, its lines of one or more days, and the last check that
// its output was written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

// A command's name and usage lines. Called with what is wrong with the
// command's words, it says so on standard error as "kelvo-cli COMMAND: WHY",
// then the usage lines, and returns kExitUsage.
struct CommandUsage {
    std::string_view command;
    std::string_view usage;
    int operator()(std::string_view why) const;
};

// Writes what appendDay appends for each day from first to last to standard
// output, collected in large pieces. Returns kExitDone, or kExitNotWritten once
// it has said that the command's output could not be written.
int WriteDayLines(std::string_view command, AbsoluteDay first, AbsoluteDay last,
                  const std::function<void(std::string&, AbsoluteDay)>& appendDay);

// What a command printed may still sit in the stream's buffer, and a write error
// (a full disk, /dev/full) may show only when it is flushed or closed: a command
// whose output was lost has not succeeded. Closes standard output and returns
// status, or kExitNotWritten once it has said that the output was lost.
int CheckOutputWritten(int status);

}  // namespace kelvo

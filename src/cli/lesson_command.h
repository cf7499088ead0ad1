// "kelvo-cli lesson": one lesson (or the table of contents) as plain text.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// args are the words after "lesson". Returns the process exit status: 0, 2 for
// bad arguments, 3 when the id names no lesson or the lesson cannot be fetched or
// is malformed, 4 when the output cannot be written.
int RunLessonCommand(std::span<const std::string> args);

}  // namespace kelvo

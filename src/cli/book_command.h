// The "book" commands of kelvo-cli: pack the built-in book's blocks to files and
// check a book's every entry.
#pragma once

#include <span>
#include <string>

namespace kelvo {

// args are the words after "book" ("pack OUTDIR", "check [--book DIR]").
// Writes to standard output and error and returns the process exit status
// (kExitDone, kExitNotWritten, kExitUsage or kExitContent of cli/exit_status.h).
int RunBookCommand(std::span<const std::string> args);

}  // namespace kelvo

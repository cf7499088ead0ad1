// The exit statuses of every kelvo-cli command, one convention for all of them.
#pragma once

namespace kelvo {

enum CliExitStatus : int {
    // The command did its work and wrote all its output.
    kExitDone = 0,
    // A search ran and found nothing.
    kExitNothingFound = 1,
    // Bad arguments, including a book folder that is not a folder.
    kExitUsage = 2,
    // The book is at fault: a lesson that cannot be fetched, is malformed or does
    // not exist, or faults found by book check; for progress, a settings store
    // (or the year's marks in it) that cannot be read.
    kExitContent = 3,
    // The output (standard output, or the files the command makes) could not be
    // written.
    kExitNotWritten = 4,
};

}  // namespace kelvo

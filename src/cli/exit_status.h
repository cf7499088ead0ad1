// The exit statuses of every kelvo-cli command, one convention for all of them.
#pragma once

namespace kelvo {

enum CliExitStatus : int {
    kExitDone = 0,  // the command did its work and wrote all its output
    kExitNotWritten =
        1,             // its output (standard output, or the files it makes) could not be written
    kExitUsage = 2,    // bad arguments, including a book folder that is not a folder
    kExitContent = 3,  // the book is at fault: a lesson that cannot be fetched, is
                       // malformed or does not exist, or faults found by book check
};

}  // namespace kelvo

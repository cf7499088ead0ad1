// The command line as UTF-8 words, and standard streams that carry bytes as
// they are. On Windows the narrow argv is in the ANSI code page, which loses
// what it cannot hold, so the words come from the UTF-16 command line; and the
// C runtime's text mode would turn every LF written into CR LF.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

// The words after the program's name, as UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and error write their bytes unchanged (a no-op on Linux).
void UseBinaryStandardStreams();

}  // namespace kelvo

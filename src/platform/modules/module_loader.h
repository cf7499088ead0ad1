// The program's modules (the print platform, the iCalendar writer, the speech
// engine, the sun's times and zones), loaded on first use with QLibrary. A
// module is looked for beside the running program (the build tree) and then in
// the installation's library folder for the program's modules. Once loaded it
// stays loaded for the life of the process.
#pragma once

#include <string>

namespace kelvo {

// The address of the module fileName's function entry, or null with problem
// saying why the module or its entry could not be loaded.
void* LoadModuleEntry(const char* fileName, const char* entry, std::string& problem);

}  // namespace kelvo

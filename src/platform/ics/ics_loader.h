// The iCalendar writer on first use: the writer over libical lives in a module of
// its own (ics_module.cpp, kelvo-ics.so), loaded the first time the reader
// exports a calendar, so that libical is not mapped at start. Found and kept
// loaded like the print module (platform/modules/module_loader.h).
#pragma once

#include <memory>
#include <string>

#include "platform/ics/ics_writer.h"

namespace kelvo {

inline constexpr char kIcsModuleFile[] = "kelvo-ics.so";
inline constexpr char kIcsModuleEntry[] = "kelvo_ics_writer_new";

// The writer, or null with problem saying why the module could not be loaded.
std::unique_ptr<IcsWriter> LoadIcsWriter(std::string& problem);

}  // namespace kelvo

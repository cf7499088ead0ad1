/*
 * Gets the module's entry point by name, calls it and gives the caller ownership of the writer it
 * makes.
 */
#include "platform/ics/ics_loader.h"

#include "platform/modules/module_loader.h"

namespace kelvo {

std::unique_ptr<IcsWriter> LoadIcsWriter(std::string& problem) {
    using MakeWriter = IcsWriter* (*)();
    // The cast is unchecked: MakeWriter must match kelvo_ics_writer_new.
    const auto make =
        reinterpret_cast<MakeWriter>(LoadModuleEntry(kIcsModuleFile, kIcsModuleEntry, problem));
    if (!make) return nullptr;
    return std::unique_ptr<IcsWriter>(make());
}

}  // namespace kelvo

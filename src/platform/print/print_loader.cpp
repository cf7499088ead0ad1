/*
 * Resolves the module's factory by name, calls it and hands the new platform to the caller as
 * owner.
 */
#include "platform/print/print_loader.h"

#include "platform/modules/module_loader.h"

namespace kelvo {

std::unique_ptr<PrintPlatform> LoadPrintPlatform(QWidget* owner, std::string& problem) {
    using MakePlatform = PrintPlatform* (*)(QWidget*);
    // The looked-up address carries no type, so MakePlatform must match the entry's signature
    // exactly.
    const auto make = reinterpret_cast<MakePlatform>(
        LoadModuleEntry(kPrintModuleFile, kPrintModuleEntry, problem));
    if (!make) return nullptr;
    return std::unique_ptr<PrintPlatform>(make(owner));
}

}  // namespace kelvo

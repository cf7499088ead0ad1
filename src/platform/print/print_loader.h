// Printing on first use: the print platform lives in a module of its own
// (print_module.cpp, kelvo-print.so), loaded the first time the reader prints
// or sets up a page, so that Qt's print support is not mapped at start.
//
// It is found and kept loaded as platform/modules/module_loader.h says.
#pragma once

#include <memory>
#include <string>

#include "platform/print/print_device.h"

class QWidget;

namespace kelvo {

inline constexpr char kPrintModuleFile[] = "kelvo-print.so";
inline constexpr char kPrintModuleEntry[] = "kelvo_print_platform_new";

// The print platform for dialogs owned by owner (may be null), or null with
// problem saying why the module could not be loaded.
std::unique_ptr<PrintPlatform> LoadPrintPlatform(QWidget* owner, std::string& problem);

}  // namespace kelvo

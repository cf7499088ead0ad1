/*
 * Keeps one process-wide platform pointer without owning it; the installer keeps the object alive
 * until it is replaced.
 */
#include "platform/print/print_device.h"

#include <utility>

namespace kelvo {
namespace {

PrintPlatform* installed = nullptr;

}  // namespace

PrintPlatform* SetPrintPlatform(PrintPlatform* platform) {
    return std::exchange(installed, platform);
}

PrintPlatform* CurrentPrintPlatform() {
    return installed;
}

}  // namespace kelvo

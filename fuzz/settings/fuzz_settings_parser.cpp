// Parses any bytes as a settings file, writes the document back and parses that
// again: the second parse must give the same document and the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/store_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo;
    const StoreDocument first =
        ParseStore(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = SerializeStore(first);
    const StoreDocument second = ParseStore(text);
    if (second.sections != first.sections || second.keptPreamble != first.keptPreamble ||
        second.problems.size() != first.problems.size() || SerializeStore(second) != text) {
        std::abort();
    }
    for (const auto& section : first.sections) {
        for (const auto& entry : section.entries) {
            if (entry.value) (void)FindStoreValue(first, section.keyPath, entry.value->name);
        }
    }
    return 0;
}

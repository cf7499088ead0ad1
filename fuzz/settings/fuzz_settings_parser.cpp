// Parses any bytes as a settings file, writes the document back and parses that
// again: the second parse must give the same document and the same text. Then,
// for any starting file, a value set under the product key, under the key of the
// file's first section and under the name of its first value must be read back by
// a fresh parse of the written file, and setting it again must not change it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/store_format.h"

namespace {

using namespace kelvo;

void SetAndReadBack(const StoreDocument& start, std::u16string_view keyPath, StoreValue value) {
    StoreDocument document = start;
    if (!SetStoreValue(document, keyPath, value)) return;
    const std::string text = SerializeStore(document);
    StoreDocument again = ParseStore(text);
    const StoreValue* back = FindStoreValue(again, keyPath, value.name);
    if (!back || back->kind != value.kind || back->data != value.data) std::abort();
    if (!SetStoreValue(again, keyPath, value) || SerializeStore(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const StoreDocument first =
        ParseStore(std::string_view(reinterpret_cast<const char*>(data), size));
    // A file that is no text of ours is never written back.
    if (first.encoding == StoreEncoding::Unknown) {
        if (!first.sections.empty() || !first.keptPreamble.empty()) std::abort();
        return 0;
    }
    const std::string text = SerializeStore(first);
    const StoreDocument second = ParseStore(text);
    if (second.sections != first.sections || second.keptPreamble != first.keptPreamble ||
        second.encoding != first.encoding || second.byteOrderMark != first.byteOrderMark ||
        second.lineEnd != first.lineEnd || second.problems.size() != first.problems.size() ||
        SerializeStore(second) != text) {
        std::abort();
    }
    for (const auto& section : first.sections) {
        for (const auto& entry : section.entries) {
            if (entry.value) (void)FindStoreValue(first, section.keyPath, entry.value->name);
        }
    }

    const auto n = static_cast<uint8_t>(size);
    SetAndReadBack(first, u"Velmora\\Kelvo-English", {u"Day", kKindDword, {n, 1, 2, 3}});
    SetAndReadBack(first, u"Velmora\\Kelvo-English", {u"FontName", kKindText, {'A', 0, 0, 0}});
    if (!first.sections.empty()) {
        const StoreSection& section = first.sections.front();
        SetAndReadBack(first, section.keyPath, {u"Bookmarks", kKindBytes, {n, 0, 0}});
        for (const auto& entry : section.entries) {
            if (!entry.value) continue;
            SetAndReadBack(first, section.keyPath, {entry.value->name, kKindDword, {0, 0, 0, n}});
            break;
        }
    }
    return 0;
}

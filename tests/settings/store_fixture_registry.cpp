// The store fixture's registry side on Windows: each test's keys under a key of
// its own, filled from and read back as the store file's text.
#include <windows.h>

#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "store_fixture.h"

namespace kelvo::testing {
namespace {

// Carries store text into the current user's part of the registry and back out as text. Writing
// clears the root, parses the text and makes one key for a section's path below that root; reading
// opens two known paths, enumerates their values into a document and serialises it. Both
// directions share WidePath, so a path written by one is found by the other.
std::wstring WidePath(const std::u16string& root, std::u16string_view path) {
    std::wstring wide(root.begin(), root.end());
    wide += L'\\';
    wide.append(path.begin(), path.end());
    return wide;
}

}  // namespace

// Test processes running at the same time have different process IDs, so names built from this
// number do not clash.
int StoreTest::RunNumber() {
    return static_cast<int>(GetCurrentProcessId());
}

void DeleteRegistryTree(const std::u16string& root) {
    const std::wstring wide(root.begin(), root.end());
    // The result is ignored, so a root that does not exist yet is no failure.
    RegDeleteTreeW(HKEY_CURRENT_USER, wide.c_str());
}

void WriteStoreToRegistry(const std::u16string& root, std::string_view text) {
    // Without this, values left from an earlier write would show up in the next read.
    DeleteRegistryTree(root);
    const StoreDocument document = ParseStore(text);
    for (const StoreSection& section : document.sections) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, WidePath(root, section.keyPath).c_str(), 0, nullptr,
                            0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot create a test key";
            continue;
        }
        for (const StoreEntry& entry : section.entries) {
            // A kept line has no value and no registry form, so it is passed over.
            if (!entry.value) continue;
            const StoreValue& v = *entry.value;
            const std::wstring name(v.name.begin(), v.name.end());
            RegSetValueExW(key, name.c_str(), 0, v.kind, v.data.data(),
                           static_cast<DWORD>(v.data.size()));
        }
        RegCloseKey(key);
    }
}

std::string ReadStoreFromRegistry(const std::u16string& root) {
    StoreDocument document;
    for (const std::u16string_view path : {kProductKeyPath, kGutterKeyPath}) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, WidePath(root, path).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS) {
            continue;
        }
        StoreSection section;
        section.keyPath = std::u16string(path);
        for (DWORD i = 0;; ++i) {
            // Registry value names have at most 16383 characters, which leaves room for the
            // terminator.
            std::wstring name(16384, L'\0');
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD kind = 0;
            DWORD size = 0;
            // With no data buffer this call reports the kind and size, and it overwrites
            // nameLength, which must be reset before the second call.
            if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &kind, nullptr, &size) !=
                ERROR_SUCCESS) {
                break;
            }
            std::vector<uint8_t> data(size);
            nameLength = static_cast<DWORD>(name.size());
            RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &kind, data.data(), &size);
            StoreEntry entry;
            entry.value =
                StoreValue{std::u16string(name.begin(), name.begin() + nameLength), kind, data};
            section.entries.push_back(entry);
        }
        RegCloseKey(key);
        document.sections.push_back(section);
    }
    // Absent keys give an empty string instead of a lone file header.
    if (document.sections.empty()) return {};
    return SerializeStore(document);
}

}  // namespace kelvo::testing

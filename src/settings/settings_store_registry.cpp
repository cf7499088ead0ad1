// The settings routines over the Windows registry: the same two keys under
// HKEY_CURRENT_USER, the same value names and kinds (REG_DWORD, REG_SZ,
// REG_BINARY) as the store file holds on Linux. Each routine opens the key,
// does one value and closes it; reads never create a key.
//
// A single value write is atomic in the registry itself. A SettingsWriteBatch
// must land whole, and the registry's transactions (RegCreateKeyTransacted) are
// not available everywhere (Wine does not implement them), so the outermost
// batch is written as one key then renamed:
//   1. the product key is copied into a staging key beside it, the batch's
//      values are written there, and a completion mark is set last;
//   2. the product key is deleted and the staging key renamed to its name;
//   3. the mark is removed.
// Every routine first finishes or discards what an interrupted batch left
// (RecoverUnfinishedWrite): a marked staging key takes the product key's place;
// an unmarked one is deleted, and the product key is untouched.
// So the stored values are always all those before the batch or all those after.
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "settings/settings_store.h"
#include "settings/store_backend.h"
#include "settings/store_format.h"

namespace kelvo {
namespace {

constexpr std::u16string_view kStagingSuffix = u".kelvo-unfinished-write";
constexpr std::u16string_view kCompleteMark = u"kelvo-write-complete";

// The batch's values in the order of their first writes; names compare
// without regard to case, as the registry compares them.
struct Batch {
    std::vector<StoreValue> values;

    StoreValue* Find(std::u16string_view name) {
        for (StoreValue& value : values)
            if (SameStoreName(value.name, name)) return &value;
        return nullptr;
    }
};

// All the store keeps from one call to the next during a run, in one place: the
// routines below reach it through Store(), the shared ones (settings_values.cpp)
// its common part through CommonStoreState().
struct StoreContext {
    std::u16string root;  // the keys' place under HKEY_CURRENT_USER; empty: there
    Batch batch;          // the open batch, when common.batchDepth > 0
    StoreCommon common;
};

StoreContext& Store() {
    static StoreContext context;
    return context;
}

using store_backend::WriteFailed;

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string FullPath(std::u16string_view keyPath) {
    std::u16string path = Store().root;
    if (!path.empty()) path += u'\\';
    path += keyPath;
    return path;
}

std::u16string KeyPath(SettingsKey key) {
    return FullPath(key == SettingsKey::Gutter ? kGutterKeyPath : kProductKeyPath);
}

std::u16string StagingPath() {
    return FullPath(kProductKeyPath) + std::u16string(kStagingSuffix);
}

// The parent of a key path and the key's own name in it.
std::pair<std::u16string, std::u16string> SplitPath(const std::u16string& path) {
    const size_t slash = path.rfind(u'\\');
    if (slash == std::u16string::npos) return {u"", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string ErrorWords(LONG error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words = "error " + std::to_string(error);
    if (length > 0 && text != nullptr) {
        std::wstring wide(text, length);
        while (!wide.empty() &&
               (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
            wide.pop_back();
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            size, nullptr, nullptr);
        words += ": " + utf8;
    }
    if (text != nullptr) LocalFree(text);
    return words;
}

bool WriteFailed(LONG error) {
    std::string words =
        "The settings could not be written to the registry (" + ErrorWords(error) + ").";
    return WriteFailed(std::move(words));
}

class Key {
  public:
    Key() = default;
    ~Key() {
        if (handle_ != nullptr) RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    LONG Open(const std::u16string& path, REGSAM access) {
        return RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, access, &handle_);
    }
    LONG Create(const std::u16string& path) {
        return RegCreateKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle_, nullptr);
    }
    HKEY get() const { return handle_; }

  private:
    HKEY handle_ = nullptr;
};

bool KeyExists(const std::u16string& path) {
    Key key;
    return key.Open(path, KEY_READ) == ERROR_SUCCESS;
}

LONG SetValue(HKEY key, std::u16string_view name, uint32_t kind, const std::vector<uint8_t>& data) {
    return RegSetValueExW(key, Wide(name).c_str(), 0, kind, data.empty() ? nullptr : data.data(),
                          static_cast<DWORD>(data.size()));
}

// The kind and bytes of a stored value, or nothing.
std::optional<StoreValue> QueryValue(const std::u16string& path, std::u16string_view name) {
    Key key;
    if (key.Open(path, KEY_READ) != ERROR_SUCCESS) return std::nullopt;
    const std::wstring wideName = Wide(name);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD kind = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &kind, nullptr, &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        StoreValue value{std::u16string(name), kind, std::vector<uint8_t>(size)};
        const LONG read = RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &kind,
                                           value.data.empty() ? nullptr : value.data.data(), &size);
        if (read == ERROR_MORE_DATA) continue;  // it grew in between: ask again
        if (read != ERROR_SUCCESS) return std::nullopt;
        value.kind = kind;
        value.data.resize(size);
        return value;
    }
    return std::nullopt;
}

// Step 2 and 3 of a batch: the complete staging key takes the product key's place.
LONG MoveStagingIntoPlace() {
    const auto [parent, productName] = SplitPath(FullPath(kProductKeyPath));
    LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, Wide(FullPath(kProductKeyPath)).c_str());
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) return result;
    Key parentKey;
    result = parentKey.Open(parent, KEY_ALL_ACCESS);
    if (result != ERROR_SUCCESS) return result;
    const std::u16string stagingName = SplitPath(StagingPath()).second;
    result = RegRenameKey(parentKey.get(), Wide(stagingName).c_str(), Wide(productName).c_str());
    if (result != ERROR_SUCCESS) return result;
    Key product;
    if (product.Open(FullPath(kProductKeyPath), KEY_ALL_ACCESS) == ERROR_SUCCESS)
        RegDeleteValueW(product.get(), Wide(kCompleteMark).c_str());
    return ERROR_SUCCESS;
}

// Finishes a batch that was interrupted once its staging key was complete, and
// removes one that was interrupted before (the product key is then untouched).
void RecoverUnfinishedWrite() {
    if (!KeyExists(StagingPath())) return;
    if (QueryValue(StagingPath(), kCompleteMark)) {
        MoveStagingIntoPlace();
        return;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(StagingPath()).c_str());
}

// Step 1 of a batch, then steps 2 and 3.
bool WriteBatch(const Batch& batch) {
    if (batch.values.empty()) return true;
    RecoverUnfinishedWrite();
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(StagingPath()).c_str());
    LONG result = ERROR_SUCCESS;
    {
        Key staging;
        result = staging.Create(StagingPath());
        if (result == ERROR_SUCCESS) {
            Key product;
            if (product.Open(FullPath(kProductKeyPath), KEY_READ) == ERROR_SUCCESS)
                result = RegCopyTreeW(product.get(), nullptr, staging.get());
        }
        for (const StoreValue& value : batch.values) {
            if (result != ERROR_SUCCESS) break;
            result = SetValue(staging.get(), value.name, value.kind, value.data);
        }
        if (result == ERROR_SUCCESS) {
            const std::vector<uint8_t> mark = {1, 0, 0, 0};
            result = SetValue(staging.get(), kCompleteMark, kKindDword, mark);
        }
    }
    if (result == ERROR_SUCCESS) result = MoveStagingIntoPlace();
    if (result != ERROR_SUCCESS) {
        // The product key keeps the values from before the batch.
        if (KeyExists(FullPath(kProductKeyPath)))
            RegDeleteTreeW(HKEY_CURRENT_USER, Wide(StagingPath()).c_str());
        return WriteFailed(result);
    }
    return true;
}

}  // namespace

std::optional<StoreValue> FindSettingValue(SettingsKey key, std::u16string_view name) {
    if (key == SettingsKey::Product) {
        if (const StoreValue* pending = Store().batch.Find(name)) return *pending;
    }
    RecoverUnfinishedWrite();
    return QueryValue(KeyPath(key), name);
}

bool WriteSettingValue(StoreValue value) {
    Batch& batch = Store().batch;
    if (Store().common.batchDepth > 0) {
        if (StoreValue* pending = batch.Find(value.name)) {
            pending->kind = value.kind;
            pending->data = std::move(value.data);
        } else {
            batch.values.push_back(std::move(value));
        }
        return true;
    }
    RecoverUnfinishedWrite();
    Key key;
    LONG result = key.Create(KeyPath(SettingsKey::Product));
    if (result == ERROR_SUCCESS) result = SetValue(key.get(), value.name, value.kind, value.data);
    if (result != ERROR_SUCCESS) return WriteFailed(result);
    return true;
}

void SetSettingsRegistryRoot(std::u16string root) {
    Store().root = std::move(root);
}

StoreCommon& CommonStoreState() {
    return Store().common;
}

// Registry reads are each cheap: a read batch keeps nothing.
void LeaveSettingsReads() {}

bool LeaveSettingsBatch() {
    Batch& batch = Store().batch;
    if (--Store().common.batchDepth > 0) return true;
    const Batch taken = std::move(batch);
    batch = Batch{};
    return WriteBatch(taken);
}

// On Windows the store is the registry, not a file: these name its place.
std::filesystem::path DefaultSettingsFilePath() {
    return std::filesystem::path(L"HKEY_CURRENT_USER\\" + Wide(kProductKeyPath));
}

std::filesystem::path SettingsFilePath() {
    return std::filesystem::path(L"HKEY_CURRENT_USER\\" + Wide(FullPath(kProductKeyPath)));
}

void SetSettingsFilePath(std::filesystem::path) {}

std::optional<std::string> SettingsFileProblem() {
    return std::nullopt;
}

// The registry has no file that could stand unreadable in the way.
bool SettingsFileReadable() {
    return true;
}

std::string SettingsWriteProblem() {
    return Store().common.lastWriteProblem;
}

}  // namespace kelvo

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
#include "settings/store_format.h"

namespace kelvo {
namespace {

constexpr std::u16string_view kStagingSuffix = u".kelvo-unfinished-write";
constexpr std::u16string_view kCompleteMark = u"kelvo-write-complete";

std::u16string& RegistryRoot() {
    static std::u16string root;
    return root;
}

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string FullPath(std::u16string_view keyPath) {
    std::u16string path = RegistryRoot();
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

struct PendingValue {
    std::u16string name;
    uint32_t kind = kKindBytes;
    std::vector<uint8_t> data;
};

// The batch's values in the order of their first writes; names compare
// without regard to case, as the registry compares them.
struct Batch {
    int depth = 0;
    std::vector<PendingValue> values;

    PendingValue* Find(std::u16string_view name) {
        for (PendingValue& value : values)
            if (SameStoreName(value.name, name)) return &value;
        return nullptr;
    }
};

Batch& OpenBatch() {
    static Batch batch;
    return batch;
}

std::string& LastWriteProblem() {
    static std::string problem;
    return problem;
}

void Report(const std::string& words) {
    static std::set<std::string> reported;
    if (reported.insert(words).second) std::fprintf(stderr, "Kelvo: %s\n", words.c_str());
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
    Report(words);
    LastWriteProblem() = std::move(words);
    return false;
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
std::optional<PendingValue> QueryValue(const std::u16string& path, std::u16string_view name) {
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
        PendingValue value{std::u16string(name), kind, std::vector<uint8_t>(size)};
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

std::optional<PendingValue> FindValue(SettingsKey key, std::u16string_view name) {
    if (key == SettingsKey::Product) {
        if (const PendingValue* pending = OpenBatch().Find(name)) return *pending;
    }
    RecoverUnfinishedWrite();
    return QueryValue(KeyPath(key), name);
}

bool WriteValue(std::u16string_view name, uint32_t kind, std::vector<uint8_t> data) {
    Batch& batch = OpenBatch();
    if (batch.depth > 0) {
        if (PendingValue* value = batch.Find(name)) {
            value->kind = kind;
            value->data = std::move(data);
        } else {
            batch.values.push_back({std::u16string(name), kind, std::move(data)});
        }
        return true;
    }
    RecoverUnfinishedWrite();
    Key key;
    LONG result = key.Create(KeyPath(SettingsKey::Product));
    if (result == ERROR_SUCCESS) result = SetValue(key.get(), name, kind, data);
    if (result != ERROR_SUCCESS) return WriteFailed(result);
    return true;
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
        for (const PendingValue& value : batch.values) {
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

std::vector<uint8_t> DwordBytes(int32_t value) {
    const auto n = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
            static_cast<uint8_t>(n >> 24)};
}

}  // namespace

void SetSettingsRegistryRoot(std::u16string root) {
    RegistryRoot() = std::move(root);
}

SettingsWriteBatch::SettingsWriteBatch() {
    ++OpenBatch().depth;
}

SettingsWriteBatch::~SettingsWriteBatch() {
    Commit();
}

bool SettingsWriteBatch::Commit() {
    if (!open_) return result_;
    open_ = false;
    Batch& batch = OpenBatch();
    if (--batch.depth > 0) return result_;
    const Batch taken = std::move(batch);
    batch = Batch{};
    result_ = WriteBatch(taken);
    return result_;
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

std::string SettingsWriteProblem() {
    return LastWriteProblem();
}

int32_t ReadIntSetting(SettingsKey key, std::u16string_view name, int32_t defaultValue) {
    const auto value = FindValue(key, name);
    if (!value) return defaultValue;
    const auto& d = value->data;
    if (value->kind == kKindDword) {
        if (d.size() != 4) return defaultValue;
        return static_cast<int32_t>(d[0] | (d[1] << 8) | (d[2] << 16) |
                                    (static_cast<uint32_t>(d[3]) << 24));
    }
    // Decimal digits as UTF-16 units, wrapping like the 32-bit registers.
    uint32_t result = 0;
    for (size_t i = 0; i < d.size(); i += 2) {
        const uint32_t unit = d[i] | (i + 1 < d.size() ? d[i + 1] << 8 : 0);
        if (unit == 0) break;
        result = result * 10u + (unit - 0x30u);
    }
    return static_cast<int32_t>(result);
}

int32_t ReadIntSetting(std::u16string_view name, int32_t defaultValue) {
    return ReadIntSetting(SettingsKey::Product, name, defaultValue);
}

bool WriteIntSetting(std::u16string_view name, int32_t value) {
    return WriteValue(name, kKindDword, DwordBytes(value));
}

std::optional<std::u16string> ReadStringSetting(std::u16string_view name) {
    const auto value = FindValue(SettingsKey::Product, name);
    if (!value) return std::nullopt;
    const auto& d = value->data;
    std::u16string text;
    for (size_t i = 0; i < d.size(); i += 2) {
        const auto unit = static_cast<char16_t>(d[i] | (i + 1 < d.size() ? d[i + 1] << 8 : 0));
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

bool WriteStringSetting(std::u16string_view name, std::u16string_view text) {
    text = text.substr(0, text.find(u'\0'));
    std::vector<uint8_t> data;
    data.reserve(text.size() * 2 + 2);
    for (char16_t unit : text) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return WriteValue(name, kKindText, std::move(data));
}

std::optional<std::vector<uint8_t>> ReadBinarySetting(std::u16string_view name) {
    auto value = FindValue(SettingsKey::Product, name);
    if (!value) return std::nullopt;
    return std::move(value->data);
}

bool WriteBinarySetting(std::u16string_view name, std::span<const uint8_t> bytes) {
    return WriteValue(name, kKindBytes, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void ReadTextSetting(std::u16string_view name, std::span<char> buffer) {
    if (buffer.empty()) return;
    const auto bytes = ReadBinarySetting(name);
    if (!bytes || bytes->empty() || (*bytes)[0] == 0) return;
    size_t n = 0;
    while (n + 1 < buffer.size() && n < bytes->size() && (*bytes)[n] != 0) {
        buffer[n] = static_cast<char>((*bytes)[n]);
        ++n;
    }
    buffer[n] = '\0';
}

bool WriteTextSetting(std::u16string_view name, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return WriteValue(name, kKindBytes, std::move(data));
}

std::optional<std::vector<uint8_t>> ReadGlobalBinarySetting(std::u16string_view name) {
    return ReadBinarySetting(name);
}

}  // namespace kelvo

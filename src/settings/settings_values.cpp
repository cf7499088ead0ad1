// The routines of settings_store.h that are the same over either backend
// (store_backend.h): how an int, a UTF-16 text, bytes and an 8-bit text are held
// as a value's kind and bytes, the batch's start and end, and the store's
// reports on standard error.
#include <cstdio>
#include <utility>

#include "settings/settings_store.h"
#include "settings/store_backend.h"

namespace kelvo {
namespace {

StoreValue MakeValue(std::u16string_view name, uint32_t kind, std::vector<uint8_t> data) {
    return StoreValue{std::u16string(name), kind, std::move(data)};
}

}  // namespace

void store_backend::Report(const std::string& words) {
    if (CommonStoreState().reported.insert(words).second) {
        std::fprintf(stderr, "Kelvo: %s\n", words.c_str());
    }
}

bool store_backend::WriteFailed(std::string words) {
    Report(words);
    CommonStoreState().lastWriteProblem = std::move(words);
    return false;
}

void ReportSettingsProblemOnce(const std::string& key, const std::string& words) {
    if (CommonStoreState().reportedKeys.insert(key).second) {
        std::fprintf(stderr, "Kelvo: %s\n", words.c_str());
    }
}

SettingsWriteBatch::SettingsWriteBatch() {
    ++CommonStoreState().batchDepth;
}

SettingsWriteBatch::~SettingsWriteBatch() {
    Commit();
}

bool SettingsWriteBatch::Commit() {
    if (!open_) return result_;
    open_ = false;
    result_ = LeaveSettingsBatch();
    return result_;
}

SettingsReadBatch::SettingsReadBatch() {
    ++CommonStoreState().readDepth;
}

SettingsReadBatch::~SettingsReadBatch() {
    if (--CommonStoreState().readDepth == 0) LeaveSettingsReads();
}

int32_t ReadIntSetting(SettingsKey key, std::u16string_view name, int32_t defaultValue) {
    const auto value = FindSettingValue(key, name);
    if (!value) return defaultValue;
    const auto& d = value->data;
    if (value->kind == kKindDword) {
        if (d.size() != 4) return defaultValue;
        return static_cast<int32_t>(d[0] | (d[1] << 8) | (d[2] << 16) |
                                    (static_cast<uint32_t>(d[3]) << 24));
    }
    // Decimal digits as UTF-16 units; the arithmetic wraps like the 32-bit
    // registers it was written for instead of overflowing.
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
    const auto n = static_cast<uint32_t>(value);
    return WriteSettingValue(
        MakeValue(name, kKindDword,
                  {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                   static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)}));
}

std::optional<std::u16string> ReadStringSetting(std::u16string_view name) {
    const auto value = FindSettingValue(SettingsKey::Product, name);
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
    return WriteSettingValue(MakeValue(name, kKindText, std::move(data)));
}

std::optional<std::vector<uint8_t>> ReadBinarySetting(std::u16string_view name) {
    auto value = FindSettingValue(SettingsKey::Product, name);
    if (!value) return std::nullopt;
    return std::move(value->data);
}

bool WriteBinarySetting(std::u16string_view name, std::span<const uint8_t> bytes) {
    return WriteSettingValue(
        MakeValue(name, kKindBytes, std::vector<uint8_t>(bytes.begin(), bytes.end())));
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
    return WriteSettingValue(MakeValue(name, kKindBytes, std::move(data)));
}

std::optional<std::vector<uint8_t>> ReadGlobalBinarySetting(std::u16string_view name) {
    return ReadBinarySetting(name);
}

}  // namespace kelvo

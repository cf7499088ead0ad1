// What a store backend (the store file on POSIX, the registry on Windows) gives
// the value routines of settings_values.cpp: one value found by key and name, and
// one value written under the product key (into the open batch when there is
// one). The routines turn values into ints, texts and bytes the same way over
// either backend.
#pragma once

#include <optional>
#include <string_view>

#include "settings/settings_store.h"
#include "settings/store_format.h"

namespace kelvo {

// The stored value's kind and bytes, or nothing when it is missing (or the store
// cannot be read).
std::optional<StoreValue> FindSettingValue(SettingsKey key, std::u16string_view name);

// Writes the value under the product key; false (the reason kept for
// SettingsWriteProblem) when it did not reach the store.
bool WriteSettingValue(StoreValue value);

}  // namespace kelvo

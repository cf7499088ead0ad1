// What a store backend (the store file on POSIX, the registry on Windows) gives
// the routines both share (settings_values.cpp): one value found by key and
// name, one value written under the product key (into the open batch when there
// is one), the end of the outermost batch, and the part of its state that the
// shared routines keep (the batch's depth, what the store has reported).
// The shared routines turn values into ints, texts and bytes, and report
// problems, the same way over either backend.
#pragma once

#include <optional>
#include <set>
#include <string>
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

// Leaves the open batch (SettingsWriteBatch's Commit), lowering its depth: the
// outermost writes the batch's values, true when all are in the store; an inner
// one tells whether its values could be taken.
bool LeaveSettingsBatch();

// Drops what the read batches loaded (SettingsReadBatch's end).
void LeaveSettingsReads();

// The part of the backend's one context that the shared routines keep.
struct StoreCommon {
    int batchDepth = 0;                  // batches open; 0: writes go to the store at once
    int readDepth = 0;                   // read batches open; 0: each read loads the store
    std::string lastWriteProblem;        // for SettingsWriteProblem
    std::set<std::string> reported;      // words already written to standard error
    std::set<std::string> reportedKeys;  // of ReportSettingsProblemOnce
};
StoreCommon& CommonStoreState();

// The reports both backends make, under the short names they use.
namespace store_backend {

// Writes a report to standard error unless the same words were written before.
void Report(const std::string& words);

// Reports why a write did not reach the store and keeps the words for
// SettingsWriteProblem; false, for the caller to return.
bool WriteFailed(std::string words);

}  // namespace store_backend

}  // namespace kelvo

// The per-user settings store: named values under two keys, kept in one text
// file (see store_format.h for its layout).
//
// The file lives at $XDG_CONFIG_HOME/Velmora/kelvo-settings.reg (~/.config when
// XDG_CONFIG_HOME is unset or not absolute). Every routine reads the file afresh
// and does one value, as a registry call would:
// - reads never create the file, its folder or a key; a missing file, key or
//   value yields the default (or nothing);
// - a write creates the folder, the key and the value as needed, and the whole
//   new file is on disk (written to a temporary file, flushed, renamed over the
//   old one) before the routine returns, so a crash leaves the old or the new
//   file, never a mixture; a SettingsWriteBatch gathers several writes into one
//   such replace;
// - a damaged file is never silently replaced: unreadable lines are kept as they
//   are; a file too large to read, or no text of ours, is moved aside byte for
//   byte as "<name>.damaged" (or ".damaged-2" ... when that is taken) before a
//   write; a file that exists but cannot be read is not written over at all;
// - a read-only file is left as it is (the write fails and says so); a symbolic
//   link stays, the write going to the file it leads to (made when missing, in
//   a folder that exists); a file with several hard links is written in place so
//   that they stay one file.
// Each problem is reported on standard error once per run, in words that name
// it; SettingsFileProblem and SettingsWriteProblem give the same words for the
// user.
// Names and key paths compare without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

enum class SettingsKey {
    Product,  // "Velmora\Kelvo-English": everything the program writes
    Gutter,   // "software\Velmora": read only, for the gutter width
};

inline constexpr std::u16string_view kProductKeyPath = u"Velmora\\Kelvo-English";
inline constexpr std::u16string_view kGutterKeyPath = u"software\\Velmora";

// A file larger than this is not read; a write that would make it larger fails.
// The largest file the program writes (a full bookmark list of 65535 entries,
// about 420 KB as hex, and a printer's device mode) stays well below it, while a
// foreign or garbage file is turned away before parsing it takes long.
inline constexpr size_t kMaxSettingsFileBytes = 1u << 20;

#ifdef _WIN32
// On Windows the store is the registry under HKEY_CURRENT_USER, with the same
// keys, names and kinds (settings_store_registry.cpp); the file routines below
// only name that place. SetSettingsRegistryRoot puts both keys under
// HKEY_CURRENT_USER\root instead (tests); an empty root restores the default.
void SetSettingsRegistryRoot(std::u16string root);
#endif

// Where the store is kept. SetSettingsFilePath points it at another file (tests,
// tools); an empty path restores the default location.
std::filesystem::path DefaultSettingsFilePath();
std::filesystem::path SettingsFilePath();
void SetSettingsFilePath(std::filesystem::path file);

// While a batch is open, writes change the store's document in memory (read
// from the file once, at the first write) and reads see those changes; the end
// of the outermost batch writes the file with one replace, so the file on disk
// holds either none of the batch's values or all of them. Batches nest: an
// inner one joins the outer. Only one thread uses the store.
class SettingsWriteBatch {
  public:
    SettingsWriteBatch();
    ~SettingsWriteBatch();  // commits when Commit was not called
    SettingsWriteBatch(const SettingsWriteBatch&) = delete;
    SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;

    // Ends the batch. The outermost batch writes the file; true when every value
    // written in it is on disk (or there were none). An inner batch only tells
    // whether its values could be taken. Later calls repeat the result.
    bool Commit();

  private:
    bool open_ = true;
    bool result_ = true;
};

// While a read batch is open, reads come from one load of the store rather
// than a load at each value (the start-up reads some thirty); any write drops
// that load, so that later reads see it. Batches nest; the outermost one's end
// drops the load. Only one thread uses the store.
class SettingsReadBatch {
  public:
    SettingsReadBatch();
    ~SettingsReadBatch();
    SettingsReadBatch(const SettingsReadBatch&) = delete;
    SettingsReadBatch& operator=(const SettingsReadBatch&) = delete;
};

// What is wrong with the store file, in words for the user (it cannot be read,
// is a folder, is too large, or has lines that cannot be read), or nothing when
// it is missing or reads cleanly.
std::optional<std::string> SettingsFileProblem();

// Whether the store can be read: true when the file is missing or was read
// (unreadable lines and all), false when it is there but cannot be read (not a
// plain file, not readable, too large). The problem is reported as for any read.
bool SettingsFileReadable();

// Why the last write that failed did not reach the disk, in words for the user
// ("The settings folder ... is not writable."); empty when none failed.
std::string SettingsWriteProblem();

// Writes words to standard error as the store reports its own problems
// ("Kelvo: ..."), once per run for each key: for an owner of stored values that
// finds one of its values damaged (the key names the file and the value).
void ReportSettingsProblemOnce(const std::string& key, const std::string& words);

// A 32-bit integer value, or defaultValue. A value stored in any other kind is
// read as UTF-16 decimal digits up to the first 0 unit: value = value * 10 +
// (unit - '0') for every unit, with no test that a unit is a digit, modulo 2^32
// ("14" reads 14, "1a" reads 59). An integer value whose data is not 4 bytes
// yields the default.
int32_t ReadIntSetting(SettingsKey key, std::u16string_view name, int32_t defaultValue);
int32_t ReadIntSetting(std::u16string_view name, int32_t defaultValue);
bool WriteIntSetting(std::u16string_view name, int32_t value);

// The value's data taken as UTF-16 text up to its first 0 unit (present but
// possibly empty), or nothing.
std::optional<std::u16string> ReadStringSetting(std::u16string_view name);
// Writes the text up to its first 0 unit as text, the 0 terminator included.
bool WriteStringSetting(std::u16string_view name, std::u16string_view text);

// The value's bytes exactly, of whatever kind, or nothing.
std::optional<std::vector<uint8_t>> ReadBinarySetting(std::u16string_view name);
bool WriteBinarySetting(std::u16string_view name, std::span<const uint8_t> bytes);

// Fills buffer with at most buffer.size() - 1 bytes of a stored 8-bit text (up to
// its first 0 byte or the end of the data) and a 0. Leaves buffer untouched when
// the value is missing, empty or begins with a 0 byte, or buffer is empty.
void ReadTextSetting(std::u16string_view name, std::span<char> buffer);
// Writes the 8-bit text up to its first 0 byte as bytes, a 0 byte included.
bool WriteTextSetting(std::u16string_view name, std::string_view text);

// The value's bytes as a block the caller owns, for the printer's device mode.
std::optional<std::vector<uint8_t>> ReadGlobalBinarySetting(std::u16string_view name);

}  // namespace kelvo

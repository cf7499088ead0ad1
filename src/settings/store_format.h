// The settings file: a text file laid out like a registry export.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Velmora\Kelvo-English]
//   "Flags"=dword:d1140040
//   "FontName"="DejaVu Serif"
//   "Bookmarks"=hex:01,01,00,00
//
// A section names a key path under the user's root; each value line gives a
// name, a kind and the data. `dword:` is a 32-bit integer, `"..."` UTF-16 text
// stored as UTF-8 with the escapes \\ \" \n \r, `hex:` bytes, and `hex(N):`
// data of any other kind N exactly as stored. Hex data may continue on the next
// line after a trailing backslash. Lines starting with ';' are comments. Lines
// end in LF, CR LF or CR alone. Sections of other roots (HKEY_LOCAL_MACHINE ...)
// and key deletions ([-HKEY_...]), as a full registry export holds them, are
// kept as they are and never read.
//
// The file may be UTF-8 or UTF-16 of either byte order (the registry editor
// writes UTF-16LE), with or without a byte order mark; without one, UTF-16 is
// told by the zero bytes of its first characters. A document is written back in
// the form it was read in: the same encoding, the mark if it had one, and the
// line end of its first line for every line, so no file ever mixes two forms. A
// file that is none of these (a zero byte in its first line) is not read at all.
//
// The parser never throws and never reads outside its input. A line it cannot
// read is kept as it is (with its position) and reported, so that writing the
// document back loses nothing that was in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Value kinds, numbered as the registry numbers them.
inline constexpr uint32_t kKindText = 1;   // REG_SZ: UTF-16LE units and a 0 unit
inline constexpr uint32_t kKindBytes = 3;  // REG_BINARY
inline constexpr uint32_t kKindDword = 4;  // REG_DWORD: 4 bytes, little-endian

struct StoreValue {
    std::u16string name;
    uint32_t kind = kKindBytes;
    std::vector<uint8_t> data;  // the value's bytes as the registry would hold them
    friend bool operator==(const StoreValue&, const StoreValue&) = default;
};

// One entry of a section: a value, or a line kept unchanged (a comment, a line
// that could not be read, or any line of a section that is not ours; physical
// lines joined by '\n').
struct StoreEntry {
    std::optional<StoreValue> value;
    std::string keptLine;
    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

struct StoreSection {
    std::u16string keyPath;  // below HKEY_CURRENT_USER, e.g. u"Velmora\\Kelvo-English"
    // The header line of a section that is not under the user's root or deletes a
    // key, kept as it stands; empty for the user's own keys. Such a section holds
    // kept lines only and is never searched for values.
    std::string foreignHeader;
    std::vector<StoreEntry> entries;
    friend bool operator==(const StoreSection&, const StoreSection&) = default;
};

struct StoreProblem {
    int line = 0;  // 1-based number of the first physical line
    std::string reason;
};

enum class StoreEncoding {
    Utf8,
    Utf16Le,  // kept lines hold its text as UTF-8, a lone surrogate encoded like
    Utf16Be,  // any other unit so that it is written back
    Unknown,  // neither: nothing is read, and the file must not be written over
};

struct StoreDocument {
    StoreEncoding encoding = StoreEncoding::Utf8;
    bool byteOrderMark = false;             // the file began with one
    std::string lineEnd = "\n";             // of the file's first line; written for every line
    std::vector<std::string> keptPreamble;  // kept lines before the first section
    std::vector<StoreSection> sections;
    std::vector<StoreProblem> problems;  // unreadable lines, in file order
};

StoreDocument ParseStore(std::string_view text);

// The file text of a document. Parsing the result gives the same sections,
// values and kept lines (and no new problems).
std::string SerializeStore(const StoreDocument& document);

// Case-insensitive comparison of key paths and value names, unit by unit, as
// the registry compares them.
bool SameStoreName(std::u16string_view a, std::u16string_view b);
// The unit that SameStoreName compares: Latin, Greek and Cyrillic small letters
// as their capitals, every other unit as it is.
char16_t FoldUnit(char16_t u);

// The value named `name` in the key, or null. With repeated sections or names the
// last one in the file counts, as it would when importing the file.
const StoreValue* FindStoreValue(const StoreDocument& document, std::u16string_view keyPath,
                                 std::u16string_view name);

// Sets a value, creating the key's section and the value when missing. Fails
// (changing nothing) for a name or key path that the file cannot hold: one with
// a lone surrogate, or a key path with a line break or an empty key name.
bool SetStoreValue(StoreDocument& document, std::u16string_view keyPath, StoreValue value);

}  // namespace kelvo

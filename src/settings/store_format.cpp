// Parser and writer of the settings file.
//
// The text is split into physical lines, which are grouped into entries (a hex
// value may run over several lines), and each entry is read as a section header,
// a value, a comment, or else kept unchanged as an unreadable line. Every read
// goes through std::string_view bounds, so no input can make it read outside the
// text.
#include "settings/store_format.h"

#include <algorithm>

#include "platform/utf8.h"

namespace kelvo {
namespace {

constexpr std::string_view kHeaderLine = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeaderLine = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
constexpr size_t kHexBytesPerLine = 25;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strict UTF-8 to UTF-16: no overlong forms, no encoded surrogates, nothing past
// U+10FFFF.
std::optional<std::u16string> DecodeUtf8(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = TakeUtf8(s, i);
        if (!c) return std::nullopt;
        AppendUtf16(out, *c);
    }
    return out;
}

// UTF-16 to UTF-8; null when the text holds a lone surrogate.
std::optional<std::string> EncodeUtf8(std::u16string_view s) {
    if (HasLoneSurrogate(s)) return std::nullopt;
    return ToUtf8(s);
}

// Reads a quoted string at the start of s (s[0] == '"'); on success returns its
// decoded text and removes it from s.
std::optional<std::u16string> TakeQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string raw;
    size_t i = 1;
    for (;;) {
        if (i >= s.size()) return std::nullopt;  // no closing quote
        const char c = s[i++];
        if (c == '"') break;
        if (c != '\\') {
            raw += c;
            continue;
        }
        if (i >= s.size()) return std::nullopt;
        switch (s[i++]) {
            case '\\':
                raw += '\\';
                break;
            case '"':
                raw += '"';
                break;
            case 'n':
                raw += '\n';
                break;
            case 'r':
                raw += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    s.remove_prefix(i);
    return DecodeUtf8(raw);
}

std::string Escape(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The name of a value line and the rest after '='; null if the line is no value.
struct NameAndData {
    std::u16string name;
    std::string_view data;
};

std::optional<NameAndData> SplitValueLine(std::string_view line) {
    NameAndData out;
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else {
        auto name = TakeQuoted(line);
        if (!name) return std::nullopt;
        out.name = std::move(*name);
    }
    line = Trim(line);
    if (line.empty() || line.front() != '=') return std::nullopt;
    out.data = Trim(line.substr(1));
    return out;
}

bool IsHexData(std::string_view data) {
    return StartsWithNoCase(data, "hex");
}

// A line that can continue hex data: hex digits, commas and blanks only.
bool IsHexContinuation(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return false;
    return std::all_of(line.begin(), line.end(), [](char c) {
        return HexDigit(c) >= 0 || c == ',' || c == '\\' || IsBlank(c);
    });
}

std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view list) {
    std::vector<uint8_t> bytes;
    list = Trim(list);
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        if (item.empty() || item.size() > 2) return std::nullopt;
        int value = 0;
        for (char c : item) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        bytes.push_back(static_cast<uint8_t>(value));
        if (comma == std::string_view::npos) break;
        list = Trim(list.substr(comma + 1));  // a trailing comma is allowed
    }
    return bytes;
}

std::optional<uint32_t> ParseHexNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return value;
}

std::vector<uint8_t> TextData(std::u16string_view text) {
    std::vector<uint8_t> data;
    data.reserve(text.size() * 2 + 2);
    for (char16_t u : text) {
        data.push_back(static_cast<uint8_t>(u & 0xFF));
        data.push_back(static_cast<uint8_t>(u >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Reads the data of a value entry (its physical lines joined by '\n').
std::optional<StoreValue> ParseValue(const std::vector<std::string_view>& lines,
                                     std::string& reason) {
    auto split = SplitValueLine(Trim(lines.front()));
    if (!split) {
        reason = "not a value line";
        return std::nullopt;
    }
    StoreValue value;
    value.name = std::move(split->name);
    std::string_view data = split->data;
    if (!data.empty() && data.front() == '"') {
        auto text = TakeQuoted(data);
        if (!text || !Trim(data).empty()) {
            reason = "unreadable text value";
            return std::nullopt;
        }
        if (text->find(u'\0') != std::u16string::npos) {
            // Read as text it would end at the zero: the rest would be lost unseen.
            reason = "text value holding a NUL character";
            return std::nullopt;
        }
        value.kind = kKindText;
        value.data = TextData(*text);
        return value;
    }
    if (StartsWithNoCase(data, "dword:")) {
        auto number = ParseHexNumber(data.substr(6));
        if (!number) {
            reason = "unreadable dword value";
            return std::nullopt;
        }
        value.kind = kKindDword;
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.push_back(static_cast<uint8_t>(*number >> shift));
        }
        return value;
    }
    if (!IsHexData(data)) {
        reason = "unknown kind of value";
        return std::nullopt;
    }
    data.remove_prefix(3);
    value.kind = kKindBytes;
    if (!data.empty() && data.front() == '(') {
        const size_t close = data.find(')');
        auto kind = close == std::string_view::npos ? std::nullopt
                                                    : ParseHexNumber(data.substr(1, close - 1));
        if (!kind) {
            reason = "unreadable hex kind";
            return std::nullopt;
        }
        value.kind = *kind;
        data.remove_prefix(close + 1);
    }
    if (data.empty() || data.front() != ':') {
        reason = "unreadable hex value";
        return std::nullopt;
    }
    data.remove_prefix(1);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view piece = Trim(i == 0 ? data : lines[i]);
        if (!piece.empty() && piece.back() == '\\') {
            if (i + 1 == lines.size()) {
                reason = "hex value continues past its last line";
                return std::nullopt;
            }
            piece.remove_suffix(1);
        }
        joined += piece;
    }
    auto bytes = ParseHexBytes(joined);
    if (!bytes) {
        reason = "unreadable hex bytes";
        return std::nullopt;
    }
    value.data = std::move(*bytes);
    return value;
}

// What a section header names: a key below the user's root (ours), a key of
// another root or a key deletion (kept, never read), or nothing readable.
enum class HeaderKind { Ours, Foreign, Unreadable };

struct Header {
    HeaderKind kind = HeaderKind::Unreadable;
    std::u16string keyPath;  // for our own keys
    std::string reason;      // for an unreadable header
};

bool IsRootName(std::string_view root) {
    if (!StartsWithNoCase(root, "HKEY_") || root.size() == 5) return false;
    return std::all_of(root.begin() + 5, root.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    });
}

Header ReadHeader(std::string_view line) {
    Header header;
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
        header.reason = "section header without its closing bracket";
        return header;
    }
    std::string_view inside = line.substr(1, line.size() - 2);
    const bool deletion = !inside.empty() && inside.front() == '-';
    if (deletion) inside.remove_prefix(1);
    const size_t slash = inside.find('\\');
    const std::string_view root = inside.substr(0, slash);
    if (!IsRootName(root)) {
        header.reason = "section header without a root key";
        return header;
    }
    std::string_view path;
    if (slash != std::string_view::npos) {
        path = inside.substr(slash + 1);
        // The registry has no key of an empty name: "a\\b" or "a\" names none.
        if (path.empty() || path.back() == '\\' || path.find("\\\\") != std::string_view::npos) {
            header.reason = "section header with an empty key name (a stray backslash)";
            return header;
        }
    }
    auto decoded = DecodeUtf8(path);
    if (!decoded) {
        header.reason = "section header that is not UTF-8 text";
        return header;
    }
    if (deletion || !(root.size() == kRoot.size() && StartsWithNoCase(root, kRoot))) {
        header.kind = HeaderKind::Foreign;
        return header;
    }
    header.kind = HeaderKind::Ours;
    header.keyPath = std::move(*decoded);
    return header;
}

// Whether a value's data has the plain text form: UTF-16 units without a 0,
// without lone surrogates, and one 0 unit at the end.
std::optional<std::string> PlainText(const StoreValue& value) {
    const auto& d = value.data;
    if (value.kind != kKindText || d.size() < 2 || d.size() % 2 != 0) return std::nullopt;
    if (d[d.size() - 2] != 0 || d[d.size() - 1] != 0) return std::nullopt;
    std::u16string units;
    for (size_t i = 0; i + 2 < d.size(); i += 2) {
        const auto u = static_cast<char16_t>(d[i] | (d[i + 1] << 8));
        if (u == 0) return std::nullopt;
        units += u;
    }
    return EncodeUtf8(units);
}

void AppendHex(std::string& out, const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            out += ',';
            if (i % kHexBytesPerLine == 0) out += "\\\n  ";
        }
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
}

std::string FormatHexNumber(uint32_t n, int width) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), kDigits[n & 0xF]);
        n >>= 4;
    } while (n != 0);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

std::optional<std::string> FormatValue(const StoreValue& value) {
    std::string line;
    if (value.name.empty()) {
        line = "@";
    } else {
        auto name = EncodeUtf8(value.name);
        if (!name) return std::nullopt;
        line = '"' + Escape(*name) + '"';
    }
    line += '=';
    if (value.kind == kKindDword && value.data.size() == 4) {
        const uint32_t n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                           (static_cast<uint32_t>(value.data[3]) << 24);
        line += "dword:" + FormatHexNumber(n, 8);
    } else if (auto text = PlainText(value)) {
        line += '"' + Escape(*text) + '"';
    } else {
        line += value.kind == kKindBytes ? std::string("hex:")
                                         : "hex(" + FormatHexNumber(value.kind, 1) + "):";
        AppendHex(line, value.data);
    }
    return line;
}

// Whether a kept line is a section header that could not be read: in a section
// every other kept line is a comment or a value line, neither of which starts
// with a bracket.
bool IsKeptHeader(std::string_view kept) {
    const std::string_view first = Trim(kept.substr(0, kept.find('\n')));
    return !first.empty() && first.front() == '[';
}

}  // namespace

char16_t FoldUnit(char16_t u) {
    if (u >= u'a' && u <= u'z') return static_cast<char16_t>(u - 0x20);
    if (u < 0x80) return u;
    // Latin-1, Greek and Cyrillic small letters fold onto their capitals.
    if ((u >= 0xE0 && u <= 0xFE && u != 0xF7) || (u >= 0x3B1 && u <= 0x3CB && u != 0x3C2) ||
        (u >= 0x430 && u <= 0x44F)) {
        return static_cast<char16_t>(u - 0x20);
    }
    if (u == 0xFF) return 0x178;
    if (u >= 0x450 && u <= 0x45F) return static_cast<char16_t>(u - 0x50);
    // Latin Extended-A pairs capital/small as even/odd (with a shifted stretch).
    if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177)) {
        return static_cast<char16_t>(u & ~1u);
    }
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E)) {
        return (u & 1) ? u : static_cast<char16_t>(u - 1);
    }
    return u;
}

bool SameStoreName(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, FoldUnit, FoldUnit);
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Whether the text starts like UTF-16 of that byte order without a mark: its
// first characters (a header, a bracket, a comment, a line end) are ASCII, so
// each is one zero byte and one non-zero byte, the zero first in big-endian.
bool LooksLikeUtf16(std::string_view bytes, bool bigEndian) {
    constexpr size_t kUnitsLooked = 8;
    const size_t units = std::min(bytes.size() / 2, kUnitsLooked);
    if (units < 2) return false;
    for (size_t i = 0; i < units; ++i) {
        const auto high = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        if (high != 0 || low == 0 || low >= 0x80) return false;
    }
    return true;
}

// UTF-16 text as UTF-8, with a lone surrogate encoded as its three bytes like
// any other unit; an odd last byte is taken as a unit of its own.
std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8));
    }
    return ToUtf8(units, LoneSurrogates::Keep);
}

void AppendUnit(std::string& out, char16_t unit, bool bigEndian) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The reverse of Utf8FromUtf16. A byte that begins no sequence (never in a
// document read from UTF-16) is written as U+FFFD.
std::string Utf16FromUtf8(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0xFFFD;
        if (const auto taken = TakeUtf8(text, i, Utf8Reading::Loose)) {
            c = *taken;
        } else {
            ++i;
        }
        PutUtf16(c, [&](char16_t unit) { AppendUnit(out, unit, bigEndian); });
    }
    return out;
}

// The line end of the text's first line, or the form's usual one when it has
// a single line.
std::string FirstLineEnd(std::string_view text, StoreEncoding encoding) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return encoding == StoreEncoding::Utf8 ? "\n" : "\r\n";
    if (text[end] == '\n') return "\n";
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

// Splits text into physical lines at LF, CR LF and a CR alone.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// Where the lines being read belong.
enum class Place { Preamble, Ours, Foreign, Unreadable };

}  // namespace

StoreDocument ParseStore(std::string_view text) {
    StoreDocument doc;
    std::string decoded;
    const auto decode = [&](StoreEncoding encoding, bool mark, size_t skip) {
        doc.encoding = encoding;
        doc.byteOrderMark = mark;
        text.remove_prefix(skip);
        if (encoding == StoreEncoding::Utf8) return;
        decoded = Utf8FromUtf16(text, encoding == StoreEncoding::Utf16Be);
        text = decoded;
    };
    if (text.starts_with(kUtf16LeMark)) {
        decode(StoreEncoding::Utf16Le, true, kUtf16LeMark.size());
    } else if (text.starts_with(kUtf16BeMark)) {
        decode(StoreEncoding::Utf16Be, true, kUtf16BeMark.size());
    } else if (text.starts_with(kUtf8Mark)) {
        // Some editors put a byte order mark in front of UTF-8 text.
        decode(StoreEncoding::Utf8, true, kUtf8Mark.size());
    } else if (LooksLikeUtf16(text, false)) {
        decode(StoreEncoding::Utf16Le, false, 0);
    } else if (LooksLikeUtf16(text, true)) {
        decode(StoreEncoding::Utf16Be, false, 0);
    }
    if (text.substr(0, text.find_first_of("\r\n")).find('\0') != std::string_view::npos) {
        // Neither UTF-8 nor UTF-16 text (UTF-32, or no text at all): reading it
        // line by line would rewrite every byte of it.
        doc = StoreDocument{};
        doc.encoding = StoreEncoding::Unknown;
        doc.problems.push_back({1, "not text in UTF-8 or UTF-16"});
        return doc;
    }
    doc.lineEnd = FirstLineEnd(text, doc.encoding);
    const std::vector<std::string_view> lines = SplitLines(text);

    Place place = Place::Preamble;
    auto keep = [&](std::string kept) {
        if (doc.sections.empty()) {
            doc.keptPreamble.push_back(std::move(kept));
        } else {
            doc.sections.back().entries.push_back({std::nullopt, std::move(kept)});
        }
    };

    for (size_t i = 0; i < lines.size();) {
        const size_t first = i;
        const std::string_view trimmed = Trim(lines[i]);
        std::vector<std::string_view> group{lines[i++]};
        if (trimmed.empty()) continue;
        if (trimmed.front() == ';') {
            keep(std::string(lines[first]));
            continue;
        }
        if (doc.sections.empty() && (trimmed == kHeaderLine || trimmed == kOldHeaderLine)) continue;
        const int lineNumber = static_cast<int>(first) + 1;
        if (trimmed.front() == '[') {
            Header header = ReadHeader(trimmed);
            switch (header.kind) {
                case HeaderKind::Ours:
                    doc.sections.push_back({std::move(header.keyPath), {}, {}});
                    place = Place::Ours;
                    break;
                case HeaderKind::Foreign:
                    doc.sections.push_back({{}, std::string(lines[first]), {}});
                    place = Place::Foreign;
                    break;
                case HeaderKind::Unreadable:
                    keep(std::string(lines[first]));
                    doc.problems.push_back({lineNumber, std::move(header.reason)});
                    place = Place::Unreadable;
                    break;
            }
            continue;
        }
        // A hex value ending in a backslash continues on the following lines.
        const auto split = SplitValueLine(trimmed);
        if (split && IsHexData(split->data)) {
            while (!Trim(group.back()).empty() && Trim(group.back()).back() == '\\' &&
                   i < lines.size() && IsHexContinuation(lines[i])) {
                group.push_back(lines[i++]);
            }
        }
        std::string reason;
        std::optional<StoreValue> value;
        if (place == Place::Preamble) {
            reason = "line outside any section";
        } else if (place == Place::Unreadable) {
            reason = "line under an unreadable section header";
        } else if (place == Place::Foreign && split && split->data == "-") {
            value = StoreValue{};  // a value deletion of a key that is not ours
        } else {
            value = ParseValue(group, reason);
        }
        if (value && place == Place::Ours) {
            doc.sections.back().entries.push_back({std::move(value), {}});
            continue;
        }
        std::string kept(group.front());
        for (size_t k = 1; k < group.size(); ++k) {
            kept += '\n';
            kept += group[k];
        }
        keep(std::move(kept));
        // A readable line of a section that is not ours is kept without a word.
        if (!value) doc.problems.push_back({lineNumber, reason});
    }
    return doc;
}

namespace {

// Writes a kept line, its joined physical lines ended like every other line. One
// that ends in a backslash was not continued in the file it came from; a blank
// line after it keeps the next line from continuing it.
void AppendKept(std::string& out, const std::string& kept, const std::string& lineEnd) {
    for (size_t start = 0;;) {
        const size_t end = kept.find('\n', start);
        out.append(kept, start, end == std::string::npos ? std::string::npos : end - start);
        out += lineEnd;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::string_view last = Trim(std::string_view(kept).substr(kept.rfind('\n') + 1));
    if (!last.empty() && last.back() == '\\') out += lineEnd;
}

}  // namespace

std::string SerializeStore(const StoreDocument& document) {
    const std::string& nl = document.lineEnd.empty() ? std::string("\n") : document.lineEnd;
    std::string out(kHeaderLine);
    out += nl;
    for (const auto& kept : document.keptPreamble) AppendKept(out, kept, nl);
    for (const auto& section : document.sections) {
        out += nl;
        if (!section.foreignHeader.empty()) {
            out += section.foreignHeader;
        } else {
            out += '[';
            out += kRoot;
            if (!section.keyPath.empty()) {
                // Key paths come from parsed headers or from the program's
                // constants; one that cannot be written as UTF-8 is written as
                // nothing.
                out += '\\';
                out += EncodeUtf8(section.keyPath).value_or(std::string());
            }
            out += ']';
        }
        out += nl;
        for (const auto& entry : section.entries) {
            if (entry.value) {
                if (auto line = FormatValue(*entry.value)) out += *line + nl;
            } else {
                AppendKept(out, entry.keptLine, nl);
            }
        }
    }
    switch (document.encoding) {
        case StoreEncoding::Utf16Le:
        case StoreEncoding::Utf16Be: {
            const bool big = document.encoding == StoreEncoding::Utf16Be;
            std::string mark;
            if (document.byteOrderMark) mark = big ? kUtf16BeMark : kUtf16LeMark;
            return mark + Utf16FromUtf8(out, big);
        }
        case StoreEncoding::Utf8:
        case StoreEncoding::Unknown:
            break;
    }
    return document.byteOrderMark ? std::string(kUtf8Mark) + out : out;
}

const StoreValue* FindStoreValue(const StoreDocument& document, std::u16string_view keyPath,
                                 std::u16string_view name) {
    const StoreValue* found = nullptr;
    for (const auto& section : document.sections) {
        if (!section.foreignHeader.empty() || !SameStoreName(section.keyPath, keyPath)) continue;
        for (const auto& entry : section.entries) {
            if (entry.value && SameStoreName(entry.value->name, name)) found = &*entry.value;
        }
    }
    return found;
}

bool SetStoreValue(StoreDocument& document, std::u16string_view keyPath, StoreValue value) {
    // A key path with an empty key name in it would be written as a header that
    // names no key.
    const bool emptyName =
        !keyPath.empty() && (keyPath.front() == u'\\' || keyPath.back() == u'\\' ||
                             keyPath.find(u"\\\\") != std::u16string_view::npos);
    if (!EncodeUtf8(value.name) || !EncodeUtf8(keyPath) || emptyName ||
        keyPath.find_first_of(u"\r\n") != std::u16string_view::npos) {
        return false;
    }
    StoreValue* found = nullptr;
    StoreSection* lastSection = nullptr;
    for (auto& section : document.sections) {
        if (!section.foreignHeader.empty() || !SameStoreName(section.keyPath, keyPath)) continue;
        lastSection = &section;
        for (auto& entry : section.entries) {
            if (entry.value && SameStoreName(entry.value->name, value.name)) found = &*entry.value;
        }
    }
    if (found) {
        // The stored spelling of the name stays, as the registry keeps it.
        value.name = std::move(found->name);
        *found = std::move(value);
        return true;
    }
    if (!lastSection) {
        document.sections.push_back({std::u16string(keyPath), {}, {}});
        lastSection = &document.sections.back();
    }
    // Lines after a header the parser could not take belong to no key, so a new
    // value goes in before the first such header, where the next parse finds it.
    auto& entries = lastSection->entries;
    const auto unreadableHeader = std::find_if(
        entries.begin(), entries.end(),
        [](const StoreEntry& entry) { return !entry.value && IsKeptHeader(entry.keptLine); });
    entries.insert(unreadableHeader, {std::move(value), {}});
    return true;
}

}  // namespace kelvo

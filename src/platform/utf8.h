// The program's one text codec between UTF-8 and UTF-16: surrogate pairs,
// reading and writing single code points in either form, and whole texts.
//
// UTF-8 is read strictly (no overlong form, no encoded surrogate, nothing past
// U+10FFFF) or loosely (for text this program wrote itself, which may carry a
// lone surrogate in its three-byte form). UTF-16 is
// read a code point at a time by TakeUtf16, which hands a lone surrogate back
// as it stands; what becomes of it (U+FFFD, its three bytes, or a refusal) is
// the caller's choice. Qt-free.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

inline constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline constexpr bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}
// The code point of a high and a low surrogate.
inline constexpr char32_t CodePointOfPair(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The code point at text[i] (i < text.size()), with i moved past it: a
// surrogate pair's code point, or else the unit itself, a lone surrogate
// included.
inline char32_t TakeUtf16(std::u16string_view text, size_t& i) {
    const char32_t c = text[i++];
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) {
        return CodePointOfPair(c, text[i++]);
    }
    return c;
}

// Whether the text holds a surrogate that is not part of a pair.
inline bool HasLoneSurrogate(std::u16string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (IsSurrogate(TakeUtf16(text, i))) return true;
    }
    return false;
}

// Hands the one or two UTF-16 units of c (at most U+10FFFF) to put, in order.
template <class Put>
void PutUtf16(char32_t c, Put&& put) {
    if (c >= 0x10000) {
        put(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        put(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        put(static_cast<char16_t>(c));
    }
}

// Writes c's one to four bytes at out; returns the place after them.
inline char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline void AppendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, static_cast<size_t>(PutUtf8(bytes, c) - bytes));
}

// How a UTF-8 sequence is read: Strict takes only well-formed UTF-8 (no
// overlong form, no encoded surrogate); Loose also takes those, for text this
// program wrote itself, which may carry a lone surrogate in its three-byte form.
enum class Utf8Reading { Strict, Loose };

// One UTF-8 sequence at text[i], read as `reading` says, up to U+10FFFF: its
// code point, with i moved past it. Null (i unchanged) when the byte begins no
// sequence, the sequence is cut short or goes past U+10FFFF, or (Strict) it is
// overlong or an encoded surrogate.
inline std::optional<char32_t> TakeUtf8(std::string_view text, size_t& i,
                                        Utf8Reading reading = Utf8Reading::Strict) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    char32_t c = b0;
    size_t extra = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        ++i;
        return c;
    }
    if (b0 >= 0xC0 && b0 <= 0xDF) {
        c = b0 & 0x1F, extra = 1, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        c = b0 & 0x0F, extra = 2, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        c = b0 & 0x07, extra = 3, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (extra > text.size() - i - 1) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    if (c > 0x10FFFF) return std::nullopt;
    if (reading == Utf8Reading::Strict && (c < minimum || IsSurrogate(c))) return std::nullopt;
    i += extra + 1;
    return c;
}

inline void AppendUtf16(std::u16string& out, char32_t c) {
    PutUtf16(c, [&](char16_t unit) { out += unit; });
}

// UTF-8 to UTF-16 for display: a byte that does not begin a well-formed
// sequence is shown as U+FFFD and skipped.
inline std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const auto c = TakeUtf8(text, i)) {
            AppendUtf16(out, *c);
        } else {
            out += u'\uFFFD';
            ++i;
        }
    }
    return out;
}

// What ToUtf8 makes of a lone surrogate: U+FFFD, or its own three bytes (so
// that text read from UTF-16 goes back unchanged through a loose reading).
enum class LoneSurrogates { Replace, Keep };

// UTF-16 to UTF-8, for messages, logs and files.
inline std::string ToUtf8(std::u16string_view text, LoneSurrogates lone = LoneSurrogates::Replace) {
    // A unit gives at most three bytes (a pair four for its two), so the text
    // is written into room for three a unit and cut to what it took.
    std::string out(text.size() * 3, '\0');
    char* put = out.data();
    for (size_t i = 0; i < text.size();) {
        // Four ASCII units at a time, the common run.
        for (uint64_t four; i + 4 <= text.size(); i += 4, put += 4) {
            std::memcpy(&four, text.data() + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80u) break;
            put[0] = static_cast<char>(text[i]);
            put[1] = static_cast<char>(text[i + 1]);
            put[2] = static_cast<char>(text[i + 2]);
            put[3] = static_cast<char>(text[i + 3]);
        }
        if (i == text.size()) break;
        if (text[i] < 0x80) {
            *put++ = static_cast<char>(text[i++]);
            continue;
        }
        char32_t c = TakeUtf16(text, i);
        if (IsSurrogate(c) && lone == LoneSurrogates::Replace) c = 0xFFFD;
        put = PutUtf8(put, c);
    }
    out.resize(static_cast<size_t>(put - out.data()));
    return out;
}

}  // namespace kelvo

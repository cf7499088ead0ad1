// The hexadecimal form of 16-bit identifiers (LessonIds, block numbers) in
// messages, listings and tool output: "0x" and four upper-case digits.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

inline void AppendHex16(std::string& out, uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "0x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

inline std::string Hex16(uint32_t value) {
    std::string text;
    AppendHex16(text, value);
    return text;
}

}  // namespace kelvo

// The user's font choice: the reader keeps one, and every view a copy.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvo {

inline constexpr int kFaceNameCapacity = 32;  // UTF-16 units, terminator included
inline constexpr int32_t kDefaultAsciiBase = 97;

struct FontSpec {
    char16_t faceName[kFaceNameCapacity] = {};  // empty = the system's default face
    int32_t pointSize = 0;                      // 0 = no size chosen
    int32_t asciiBase = 0;                      // first character of the font dialog's sample
};

// A choice of the given face (cut to kFaceNameCapacity - 1 units) and point size.
FontSpec MakeFontSpec(std::u16string_view face, int32_t pointSize);

}  // namespace kelvo

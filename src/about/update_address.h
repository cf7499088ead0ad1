// The update check's address: the update server's base, a fixed path, the
// product value URL-encoded, and the version, as one UTF-16 text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "version/version.h"

namespace kelvo {

// The finished address, terminator included, takes at most this many units.
inline constexpr size_t kUpdateAddressCapacity = 200;

// A text encoded for a query: a space becomes "+", digits, ASCII letters, "."
// and "/" stay, and any other unit becomes "%" and its value in upper-case
// hexadecimal, at least two digits.
std::u16string EncodeQueryValue(std::u16string_view text);

// base + "/cgi-bin/upgrade?p=windows/" + the encoded product + "&v=" + the
// version (kVersion16), or
// nothing when that would not fit in kUpdateAddressCapacity units.
std::optional<std::u16string> BuildUpdateAddress(std::u16string_view base);

// The length of the address built on a base of baseLength units, terminator
// not counted.
constexpr size_t UpdateAddressLength(size_t baseLength) {
    // "/cgi-bin/upgrade?p=windows/" (27), "Velmora/Kelvo%2DEnglish" (23), "&v=" (3)
    // and the version.
    return baseLength + 27 + 23 + 3 + std::char_traits<char16_t>::length(kVersion16);
}

}  // namespace kelvo

/*
 * Builds the address of the update page by joining the given base, a fixed path, the product name
 * encoded for a query, and the version. An address that does not fit the capacity gives no value,
 * never a shortened one.
 */
#include "about/update_address.h"

#include "about/about_config.h"

namespace kelvo {
namespace {

constexpr std::u16string_view kUpdatePath = u"/cgi-bin/upgrade?p=windows/";
constexpr std::u16string_view kProductValue = u"Velmora/Kelvo-English";
constexpr std::u16string_view kVersionParameter = u"&v=";

// The configured base is checked when the program is configured; this keeps a
// base changed by hand in the generated header from passing unnoticed.
static_assert(UpdateAddressLength(std::char_traits<char16_t>::length(kUpdateBase)) + 1 <=
                  kUpdateAddressCapacity,
              "the update address built on KELVO_UPDATE_BASE is too long");

// ASCII letters and digits, dot and slash only; a hyphen is not among them, so "Kelvo-English"
// becomes "Kelvo%2DEnglish".
bool StaysAsIs(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= u'a' && unit <= u'z') || unit == u'.' || unit == u'/';
}

}  // namespace

std::u16string EncodeQueryValue(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string encoded;
    for (const char16_t unit : text) {
        if (unit == u' ') {
            encoded.push_back(u'+');
        } else if (StaysAsIs(unit)) {
            encoded.push_back(unit);
        } else {
            encoded.push_back(u'%');
            // At least two digits are written, with a third above 0xFF and a fourth above 0xFFF:
            // 0x09 gives %09.
            if (unit > 0xFFF) encoded.push_back(kHex[unit >> 12]);
            if (unit > 0xFF) encoded.push_back(kHex[(unit >> 8) & 0xF]);
            encoded.push_back(kHex[(unit >> 4) & 0xF]);
            encoded.push_back(kHex[unit & 0xF]);
        }
    }
    return encoded;
}

std::optional<std::u16string> BuildUpdateAddress(std::u16string_view base) {
    std::u16string address(base);
    address += kUpdatePath;
    address += EncodeQueryValue(kProductValue);
    address += kVersionParameter;
    // Appended without encoding, so the version must already suit a query.
    address += kVersion16;
    // One unit stays spare: a length equal to the capacity is refused.
    if (address.size() + 1 > kUpdateAddressCapacity) return std::nullopt;
    return address;
}

}  // namespace kelvo

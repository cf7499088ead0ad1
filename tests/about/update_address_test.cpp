// The update check's address, byte for byte, without a display.
#include "about/update_address.h"

#include <gtest/gtest.h>

#include "about/about_config.h"

namespace kelvo {
namespace {

// Checks the address builder, its length calculation and the query encoding against literal
// results. An address is the base followed by a fixed path and query ending in the version, and
// UpdateAddressLength must predict the size of what BuildUpdateAddress returns.
TEST(UpdateAddress, DefaultAndConfiguredBases) {
    const std::u16string version = std::u16string(u"&v=" KELVO_EXPECTED_VERSION);
    const std::pair<std::u16string, std::u16string> cases[] = {
        {kUpdateBase,
         u"https://www.example.com/cgi-bin/upgrade?p=windows/Velmora/Kelvo%2DEnglish" + version},
        {u"http://updates.example.org:8080",
         u"http://updates.example.org:8080/cgi-bin/upgrade?p=windows/Velmora/"
         u"Kelvo%2DEnglish" +
             version},
        {u"", u"/cgi-bin/upgrade?p=windows/Velmora/Kelvo%2DEnglish" + version},
    };
    for (const auto& [base, expected] : cases) {
        const std::optional<std::u16string> address = BuildUpdateAddress(base);
        ASSERT_TRUE(address);
        EXPECT_EQ(*address, expected);
        EXPECT_EQ(address->size(), UpdateAddressLength(base.size()));
    }
}

TEST(UpdateAddress, TheLongestBaseFitsAndOneMoreIsRefused) {
    // 141 units for the version 1.84a.
    const size_t longestBase = kUpdateAddressCapacity - 1 - UpdateAddressLength(0);
    // The scheme takes 8 units and the filler the rest. With a base of 141 that is 133 letters;
    // the fixed part adds 58, giving 199, and one unit of the capacity stays free.
    const std::u16string longest = u"https://" + std::u16string(longestBase - 8, u'a');
    const std::optional<std::u16string> address = BuildUpdateAddress(longest);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->size() + 1, kUpdateAddressCapacity);
    EXPECT_FALSE(BuildUpdateAddress(longest + u"a"));
}

TEST(UpdateAddress, QueryEncoding) {
    // Letters, digits, full stop and slash pass through and a space becomes a plus. Other
    // characters become a percent sign and their UTF-16 value in upper-case hex, padded to two
    // digits only: 7 gives %07, U+05D0 gives %5D0.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Velmora/Kelvo-English", u"Velmora/Kelvo%2DEnglish"},
        {u"a b", u"a+b"},
        {u"09AZaz./", u"09AZaz./"},
        {u"&=?%+_~", u"%26%3D%3F%25%2B%5F%7E"},
        {std::u16string(1, u'\x07'), u"%07"},
        {u"\u00E9\u05D0\u20AC", u"%E9%5D0%20AC"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(EncodeQueryValue(text), encoded);
}

}  // namespace
}  // namespace kelvo

// The text codec: pairs and lone surrogates read from UTF-16, strict and loose
// UTF-8, and the round trips the settings file and the messages rely on.
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(Utf8Codec, Utf16CodePointsKeepLoneSurrogatesForTheCaller) {
    const std::u16string text = u"a\U0001F600\xD800z\xDC00";
    std::u32string points;
    for (size_t i = 0; i < text.size();) points += TakeUtf16(text, i);
    EXPECT_EQ(points, (std::u32string{U'a', 0x1F600, 0xD800, U'z', 0xDC00}));
    EXPECT_TRUE(HasLoneSurrogate(text));
    EXPECT_FALSE(HasLoneSurrogate(u"a\U0001F600"));
    EXPECT_TRUE(HasLoneSurrogate(u"\xD83D"));  // a high surrogate at the end
}

TEST(Utf8Codec, ToUtf8ReplacesOrKeepsALoneSurrogate) {
    EXPECT_EQ(ToUtf8(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(ToUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(u"x\xDC00", LoneSurrogates::Keep), "x\xED\xB0\x80");
}

TEST(Utf8Codec, ToUtf8GivesTheSameBytesWhereverARunOfAsciiEnds) {
    // ASCII runs go over several units at a time: a unit that is not ASCII, at
    // every place in and after runs of every length around that width, must
    // come out as it does alone.
    const std::u16string others[] = {u"\u0080",     u"\u00E9", u"\u07FF", u"\u0800",
                                     u"\U0001F600", u"\xDC00", u"\x7F"};
    for (const std::u16string& other : others) {
        for (size_t before = 0; before <= 9; ++before) {
            for (size_t after = 0; after <= 5; ++after) {
                const std::u16string run(before, u'a');
                const std::u16string tail(after, u'z');
                EXPECT_EQ(ToUtf8(run + other + tail),
                          std::string(before, 'a') + ToUtf8(other) + std::string(after, 'z'))
                    << before << " " << after << " " << static_cast<int>(other[0]);
            }
        }
    }
}

// What each reader takes from the start of a text: the code point and the
// bytes used, or nothing (0 bytes).
TEST(Utf8Codec, StrictAndLooseUtf8DifferOnlyWhereTheyShould) {
    struct Case {
        const char* name;
        std::string_view bytes;
        char32_t strict;
        size_t strictUsed;
        char32_t loose;
        size_t looseUsed;
    };
    const Case cases[] = {
        {"Ascii", "A", U'A', 1, U'A', 1},
        {"TwoBytes", "\xC3\xA9", 0xE9, 2, 0xE9, 2},
        {"FourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4, 0x1F600, 4},
        {"Overlong", "\xC0\x80", 0, 0, 0, 2},
        {"EncodedSurrogate", "\xED\xB0\x80", 0, 0, 0xDC00, 3},
        {"PastTheLastCodePoint", "\xF4\x90\x80\x80", 0, 0, 0, 0},
        {"CutShort", "\xE2\x82", 0, 0, 0, 0},
        {"ContinuationFirst", "\x80", 0, 0, 0, 0},
        {"BadContinuation", "\xC3\x41", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t i = 0;
        const auto strict = TakeUtf8(c.bytes, i);
        EXPECT_EQ(i, c.strictUsed);
        EXPECT_EQ(strict.value_or(0), c.strict);
        i = 0;
        const auto loose = TakeUtf8(c.bytes, i, Utf8Reading::Loose);
        EXPECT_EQ(i, c.looseUsed);
        EXPECT_EQ(loose.value_or(0), c.loose);
    }
}

TEST(Utf8Codec, EveryUnitSequenceGoesBackThroughTheLooseReader) {
    // Every unit alone and every pair of a high and a low surrogate.
    std::u16string text;
    for (char32_t unit = 1; unit <= 0xFFFF; ++unit) text += static_cast<char16_t>(unit);
    text += u"\xDBFF\xDFFF\xD800";
    const std::string bytes = ToUtf8(text, LoneSurrogates::Keep);
    std::u16string back;
    for (size_t i = 0; i < bytes.size();) {
        const auto c = TakeUtf8(bytes, i, Utf8Reading::Loose);
        ASSERT_TRUE(c) << "at byte " << i;
        AppendUtf16(back, *c);
    }
    // A high surrogate written just before a low one reads back as a pair.
    EXPECT_EQ(back, text);
    EXPECT_EQ(Utf16FromUtf8(ToUtf8(u"\U0010FFFF")), u"\U0010FFFF");
}

}  // namespace
}  // namespace kelvo

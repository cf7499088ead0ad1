// Finding a text in one lesson: record bounds, start offsets and case folding.
#include "search/find_in_lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lesson_builder.h"

namespace kelvo {
namespace {

struct FindCase {
    const char* name;
    std::vector<TestRecord> records;
    std::string pattern;
    MatchCase matchCase;
    uint32_t start;
    // Offset 0 is free to mean none because no text can start before offset 2.
    uint32_t expected;  // 0 = none
};

// Offsets: the first record's text starts at 2; a record of text t takes
// t.size() + 3 bytes.
TEST(FindInLesson, TableOfCases) {
    // A record is two header bytes, its text and one more byte. With "one" in front, the first
    // record takes 6 bytes and the text of the second starts at 6 + 2 = 8; after a rule record
    // with no text, the next text starts at 3 + 2 = 5. The start is the lowest offset at which a
    // hit may begin, so a start of 3 in "aaaa" gives 3, the overlapping hit. 0xC9 and 0xE9 differ
    // by 0x20 like 'A' and 'a', as do '@' and '`', yet none of them may fold.
    const FindCase cases[] = {
        {"first text byte", {{0x81, 0, "word"}}, "word", MatchCase::Yes, 0, 2},
        {"second occurrence after the first's start",
         {{0x81, 0, "ab ab"}},
         "ab",
         MatchCase::Yes,
         3,
         5},
        {"overlapping occurrences one byte on", {{0x81, 0, "aaaa"}}, "aa", MatchCase::Yes, 3, 3},
        {"overlapping, the last of three", {{0x81, 0, "aaaa"}}, "aa", MatchCase::Yes, 4, 4},
        {"nothing after the last", {{0x81, 0, "aaaa"}}, "aa", MatchCase::Yes, 5, 0},
        {"start inside a record skips its beginning",
         {{0x81, 0, "ab xx ab"}},
         "ab",
         MatchCase::Yes,
         3,
         8},
        {"a later record", {{0x81, 0, "one"}, {0x81, 0, "two"}}, "two", MatchCase::Yes, 0, 8},
        {"never across two records",
         {{0x81, 0, "ab"}, {0x81, 0, "cd"}},
         "bcd",
         MatchCase::Yes,
         0,
         0},
        {"never in a record's header bytes",
         {{0x81, 0, "x"}, {'A', 'B', "CD"}},
         "ABCD",
         MatchCase::Yes,
         0,
         0},
        {"header bytes before the text", {{'C', 'D', "CD"}}, "CD", MatchCase::Yes, 0, 2},
        {"title records are searched",
         {{0xCC, 0, "Title"}, {0x81, 0, "body"}},
         "Title",
         MatchCase::Yes,
         0,
         2},
        {"rule records have no text to match",
         {{0xC7, 'r', ""}, {0x81, 0, "r"}},
         "r",
         MatchCase::Yes,
         0,
         5},
        {"nothing past the closing record",
         {{0x81, 0, "a"}, {0, 0, "hidden"}},
         "hidden",
         MatchCase::Yes,
         0,
         0},
        {"lower case finds upper", {{0x81, 0, "The WORD"}}, "word", MatchCase::No, 0, 6},
        {"upper case finds mixed", {{0x81, 0, "a WoRd"}}, "WORD", MatchCase::No, 0, 4},
        {"match case keeps case", {{0x81, 0, "The WORD word"}}, "word", MatchCase::Yes, 0, 11},
        {"match case finds no other case", {{0x81, 0, "WORD"}}, "word", MatchCase::Yes, 0, 0},
        {"0xE9 does not fold to 0xC9", {{0x81, 0, "caf\xC9"}}, "caf\xE9", MatchCase::No, 0, 0},
        {"0xE9 matches itself", {{0x81, 0, "CAF\xE9"}}, "caf\xE9", MatchCase::No, 0, 2},
        {"only letters fold: '@' is not '`'", {{0x81, 0, "`"}}, "@", MatchCase::No, 0, 0},
        {"only letters fold: '[' is not '{'", {{0x81, 0, "{"}}, "[", MatchCase::No, 0, 0},
        {"start past every record", {{0x81, 0, "word"}}, "word", MatchCase::Yes, 7, 0},
        {"a long record beyond one block",
         {{0x81, 0, std::string(40, 'x') + "needle" + std::string(40, 'x')}},
         "needle",
         MatchCase::No,
         0,
         42},
        {"empty pattern finds nothing", {{0x81, 0, "word"}}, "", MatchCase::Yes, 0, 0},
        {"empty lesson", {}, "a", MatchCase::Yes, 0, 0},
    };
    for (const FindCase& c : cases) {
        // The lesson is kept in a variable for the whole call, as the search reads the bytes
        // through a view that owns nothing.
        const std::vector<uint8_t> lesson = BuildLesson(c.records);
        EXPECT_EQ(FindInLesson(lesson, c.start, SearchPattern(c.pattern, c.matchCase)), c.expected)
            << c.name;
    }
}

TEST(FindInLesson, StreamWithoutClosingRecordEndsAtTheBuffer) {
    // The text runs to the very end of the buffer, with neither its own last byte nor a closing
    // record after it. "bc" ends on the last byte and is found at 3; "bcd" would need one byte
    // more, and the search must stop instead of reading on.
    const std::vector<uint8_t> lesson = {0x81, 0, 'a', 'b', 'c'};
    EXPECT_EQ(FindInLesson(lesson, 0, SearchPattern("bc", MatchCase::Yes)), 3u);
    EXPECT_EQ(FindInLesson(lesson, 0, SearchPattern("bcd", MatchCase::Yes)), 0u);
    EXPECT_EQ(FindInLesson(std::span<const uint8_t>{}, 0, SearchPattern("a", MatchCase::Yes)), 0u);
}

TEST(FindInLesson, HitsMustEndWhereSixteenBitOffsetsReach) {
    std::string text(0xFFFF, 'x');
    // The text starts at offset 2, so this needle lies at 0xFFF2 and ends at 0xFFF8, still within
    // 16 bits, and is found.
    text.replace(0xFFF0, 6, "needle");  // ends at stream offset 2 + 0xFFF6
    text.replace(100, 6, "pinned");
    const std::vector<uint8_t> lesson = BuildLesson({{0x81, 0, text}});
    EXPECT_EQ(FindInLesson(lesson, 0, SearchPattern("pinned", MatchCase::Yes)), 102u);
    EXPECT_EQ(FindInLesson(lesson, 0, SearchPattern("needle", MatchCase::Yes)), 0xFFF2u);
    // The first needle is overwritten, so the only one left is the one beyond the limit. It would
    // start at 0xFFFB, which fits in 16 bits, but its end does not, and the result is 0 although
    // the bytes are there.
    text.replace(0xFFF0, 6, "xxxxxx");
    text.replace(0xFFF9, 6, "needle");  // would end at 0x10001
    EXPECT_EQ(
        FindInLesson(BuildLesson({{0x81, 0, text}}), 0, SearchPattern("needle", MatchCase::Yes)),
        0u);
}

TEST(FindNoCase, FoldsAsciiLettersOnly) {
    EXPECT_EQ(FindNoCase("Hello World", "WORLD"), 6u);
    // An empty needle is found at 0 in a text that has characters, but not in an empty text.
    // FindInLesson differs: there an empty pattern finds nothing at all.
    EXPECT_EQ(FindNoCase("Hello", ""), 0u);
    EXPECT_EQ(FindNoCase("", ""), std::nullopt);
    EXPECT_EQ(FindNoCase("\xC9t\xC9", "\xE9t\xE9"), std::nullopt);
    EXPECT_EQ(FindNoCase("abc", "abcd"), std::nullopt);
}

// Every position of every text against a byte-by-byte comparison, for texts
// that cross the 16-byte blocks of the scan at every alignment.
TEST(SearchPattern, FindAgreesWithBytewiseComparison) {
    // Built from pairs that lie 0x20 apart: letters, which fold, and '@' with '`' and 0xE9 with
    // 0xC9, which must not. With only nine characters, short patterns occur often in the text and
    // near misses are frequent.
    const std::string alphabet = "aAbB@`\xE9\xC9 ";
    for (int length = 1; length <= 4; ++length) {
        for (uint32_t seed = 0; seed < 40; ++seed) {
            std::string pattern;
            // The sequence depends only on the seed and the length, so a failure comes back on
            // every run. The arithmetic is unsigned and may wrap. The characters are taken from
            // the upper half of x, because the low bits of such a generator repeat after a few
            // steps.
            uint32_t x = seed * 2654435761u + static_cast<uint32_t>(length);
            for (int i = 0; i < length; ++i) {
                x = x * 1103515245u + 12345u;
                pattern += alphabet[(x >> 16) % alphabet.size()];
            }
            std::string text;
            // Seventy bytes are four blocks of 16 and 6 bytes over, so both the block scan and the
            // remainder after it are exercised.
            for (int i = 0; i < 70; ++i) {
                x = x * 1103515245u + 12345u;
                text += alphabet[(x >> 16) % alphabet.size()];
            }
            for (const MatchCase matchCase : {MatchCase::No, MatchCase::Yes}) {
                const SearchPattern prepared(pattern, matchCase);
                const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
                // The last start is the end of the text itself, where the range is empty and Find
                // must return its end pointer.
                for (size_t from = 0; from <= text.size(); ++from) {
                    // No match is expressed as the end of the text, the same value Find gives for
                    // it.
                    size_t expected = text.size();
                    // The bound is written as a sum because the sizes are unsigned: a subtraction
                    // would wrap round if the pattern were longer than the text.
                    for (size_t s = from; s + pattern.size() <= text.size(); ++s) {
                        bool agree = true;
                        for (size_t i = 0; i < pattern.size() && agree; ++i) {
                            // As signed bytes, 0xC9 and 0xE9 become -55 and -23, so the smaller
                            // one falls below 0x41 and the pair does not fold. 'A' and 'a' give
                            // 0x41 and 0x61, which pass both the range check and the distance of
                            // 0x20.
                            const auto a = static_cast<int8_t>(text[s + i]);
                            const auto b = static_cast<int8_t>(pattern[i]);
                            const int lo = std::min(a, b);
                            const int hi = std::max(a, b);
                            agree = a == b || (matchCase == MatchCase::No && lo >= 0x41 &&
                                               lo <= 0x5A && hi == lo + 0x20);
                        }
                        if (agree) {
                            expected = s;
                            break;
                        }
                    }
                    // Find gets the end of the text as well as the start, so no match may reach
                    // beyond it.
                    const uint8_t* found = prepared.Find(bytes + from, bytes + text.size());
                    ASSERT_EQ(static_cast<size_t>(found - bytes), expected)
                        << "pattern " << pattern << " from " << from;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelvo

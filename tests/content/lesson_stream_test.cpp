// The record walker, title records and rule sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/lesson_stream.h"
#include "lesson_builder.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks how a lesson stream is cut into paragraph records and how style and width bytes are read.
// Most tests build bytes with BuildLesson or by hand, run them through LessonWalker or
// FindTitleRecords, and compare the records and the offset where reading stopped. A record is a
// style byte, a second byte and text closed by a zero, so each offset follows from the text
// lengths before it. The last two tests need no stream and check the rule sizes and style bits
// alone.
std::vector<ParagraphRecord> WalkAll(std::span<const uint8_t> stream, LessonWalker* out = nullptr) {
    LessonWalker walker(stream);
    std::vector<ParagraphRecord> records;
    ParagraphRecord r;
    while (walker.Next(r)) records.push_back(r);
    // The walker is local, so its final offset and end flag reach the caller only through this
    // copy.
    if (out) *out = walker;
    return records;
}

TEST(LessonWalker, WalksRecordsToTheEndRecord) {
    const Bytes stream =
        BuildLesson({{0xCC, 0x00, "Title"}, {0x81, 0x40, "1. item"}, {0xC7, 0xC5, ""}});
    LessonWalker walker(stream);
    const auto records = WalkAll(stream, &walker);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].offset, 0u);
    EXPECT_EQ(records[0].textOffset, 2u);
    EXPECT_EQ(records[0].text, "Title");
    // The first record takes 2 bytes, 5 letters and a zero, so the second starts at 8. That one
    // takes 2 + 7 + 1 and ends at 18.
    EXPECT_EQ(records[1].offset, 8u);
    EXPECT_EQ(records[1].second, 0x40);
    EXPECT_EQ(records[1].text, "1. item");
    EXPECT_TRUE(records[2].isRule());
    EXPECT_TRUE(records[2].text.empty());
    EXPECT_EQ(records[2].nextOffset(), 21u);
    // The offset stays on the end record instead of moving past it, so it equals the last record's
    // nextOffset.
    EXPECT_EQ(walker.offset(), 21u);
    EXPECT_TRUE(walker.sawEnd());
    for (const auto& r : records) EXPECT_FALSE(r.truncated);
}

TEST(LessonWalker, NeverReadsPastTheEndRecord) {
    // Bytes after the closing StyleByte are not records.
    Bytes stream = BuildLesson({{0x81, 0x00, "a"}});
    // These four bytes form a complete record, so a walker that read on would return two.
    stream.insert(stream.end(), {0x81, 0x00, 'x', 0});
    EXPECT_EQ(WalkAll(stream).size(), 1u);
}

TEST(LessonWalker, StopsAtBufferEndWithoutEndRecord) {
    struct Case {
        Bytes stream;
        size_t records;
        std::string lastText;
        bool lastTruncated;
    };
    // Only a missing zero makes a record truncated: the open stream with its text closed does not
    // count. A lone style byte still yields a record with empty text, as the last case shows after
    // a complete first record.
    const Case cases[] = {
        {{}, 0, "", false},
        {BuildLesson({{0x81, 0x00, "ab"}}, StreamEnd::Open), 1, "ab", false},
        {{0x81, 0x00, 'a', 'b'}, 1, "ab", true},
        {{0x81, 0x00}, 1, "", true},
        {{0x81}, 1, "", true},
        {{0x81, 0x00, 'a', 0, 0x89}, 2, "", true},
    };
    for (const Case& c : cases) {
        LessonWalker walker(c.stream);
        const auto records = WalkAll(c.stream, &walker);
        ASSERT_EQ(records.size(), c.records);
        EXPECT_FALSE(walker.sawEnd());
        EXPECT_EQ(walker.offset(), c.stream.size());
        if (c.records == 0) continue;
        EXPECT_EQ(records.back().text, c.lastText);
        EXPECT_EQ(records.back().truncated, c.lastTruncated);
        // textOffset less 2 is where the record starts, so its style byte at least must lie inside
        // the buffer.
        EXPECT_LE(records.back().textOffset - 2 + 1, c.stream.size());
    }
}

TEST(LessonWalker, StartsAtAGivenOffset) {
    const Bytes stream = BuildLesson({{0x81, 0x00, "a"}, {0x89, 0x0C, "b"}});
    // The first record is 2 + 1 + 1 bytes long, so offset 4 is the start of the second.
    LessonWalker walker(stream, 4);
    ParagraphRecord r;
    ASSERT_TRUE(walker.Next(r));
    EXPECT_EQ(r.style, 0x89);
    EXPECT_EQ(r.text, "b");
    EXPECT_FALSE(walker.Next(r));
    // A start beyond the buffer is pulled back to its size and yields no record.
    LessonWalker past(stream, 1000);
    EXPECT_FALSE(past.Next(r));
    EXPECT_EQ(past.offset(), stream.size());
}

TEST(FindTitleRecords, OnlyAtTheHeadOfTheStream) {
    struct Case {
        std::vector<TestRecord> records;
        const char* title;     // nullptr: none
        const char* subtitle;  // nullptr: none
    };
    // The first record of another kind ends the search, so a later 0xC1 is not a subtitle. A
    // leading 0xCD hides even the 0xC1 right after it, and a second 0xCC does not replace the
    // first.
    const Case cases[] = {
        {{{0xCC, 0, "T"}, {0xC1, 0, "S"}, {0x81, 0, "b"}}, "T", "S"},
        {{{0xCC, 0, "T"}, {0x81, 0, "b"}, {0xC1, 0, "late"}}, "T", nullptr},
        {{{0xC1, 0, "S"}, {0x81, 0, "b"}}, nullptr, "S"},
        {{{0x81, 0, "b"}, {0xC1, 0, "S"}}, nullptr, nullptr},
        {{{0xCC, 0, "T"}, {0xCC, 0, "again"}}, "T", nullptr},
        {{{0xCD, 0, "T"}, {0xC1, 0, "S"}}, nullptr, nullptr},
        {{{0xCC, 0, "T"}}, "T", nullptr},
        {{}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Bytes stream = BuildLesson(c.records);
        const TitleRecords t = FindTitleRecords(stream);
        EXPECT_EQ(t.hasTitle, c.title != nullptr);
        if (c.title) {
            EXPECT_EQ(t.title.text, c.title);
        }
        EXPECT_EQ(t.hasSubtitle, c.subtitle != nullptr);
        if (c.subtitle) {
            EXPECT_EQ(t.subtitle.text, c.subtitle);
        }
    }
}

TEST(RuleSizes, LengthAndHyphens) {
    struct Case {
        uint8_t width;
        int32_t view;
        int32_t length;
        int32_t hyphens;
    };
    // Up to 160 the width is taken as it is. Above that, each step counts 10 for the length and 2
    // for the hyphens: 0xAC is 172, 12 steps, so 120 and 24. Only the length is capped by the
    // view: 0xFF would give 950 but stops at 500, while its hyphens stay 190.
    const Case cases[] = {
        {0, 500, 0, 0},        {1, 500, 1, 1},       {160, 500, 160, 160},
        {161, 500, 10, 2},     {0xAC, 500, 120, 24}, {0xC5, 500, 370, 74},
        {0xFF, 500, 500, 190}, {150, 100, 100, 150}, {0xC5, 0, 0, 74},
    };
    for (const Case& c : cases) {
        // Without the conversion to int, the uint8_t would print as a character.
        EXPECT_EQ(RuleLength(c.width, c.view), c.length) << int{c.width} << " " << c.view;
        EXPECT_EQ(RuleHyphens(c.width), c.hyphens) << int{c.width};
    }
}

TEST(StyleBits, RulesAndCodes) {
    // The low three bits are all set in each of these and not in the styles of the next line.
    for (uint8_t style : {0x87, 0xC7, 0xA7, 0x07, 0xFF}) EXPECT_TRUE(IsRuleStyle(style));
    for (uint8_t style : {0x86, 0xC5, 0x03, 0x81}) EXPECT_FALSE(IsRuleStyle(style));
    EXPECT_EQ(HangCodeOf(0x40), 1);
    EXPECT_EQ(HangCodeOf(0xFF), 3);
    // 0x58 is 0x40 plus 0x18. The 0x40 belongs to the hang code and must not count as indent.
    EXPECT_EQ(IndentOf(0x58), 0x18);
}

}  // namespace
}  // namespace kelvo

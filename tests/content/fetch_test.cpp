// Container addressing, the entry walk and the error codes of FetchContent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fetch_content.h"
#include "test_blocks.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Follows a lesson id through the steps of FetchContent: the id becomes a container number and an
// entry index, the block comes from a source, the walk steps over earlier entries, and the chosen
// one is decoded. Each step that can fail has its own error code, and the tests build blocks that
// stop at each of them. Lesson packs month, day and the leap flag into such an id, while the
// fixture supplies a source with three good containers and records the messages shown.
constexpr uint32_t Lesson(int month, int day, bool leap = false) {
    // Lesson(8, 31, true) is 0x1000 | 0x0800 | 0x1F = 0x181F.
    return (leap ? 0x1000u : 0u) | (static_cast<uint32_t>(month) << 8) | static_cast<uint32_t>(day);
}

struct AddressCase {
    uint32_t id;
    uint16_t container;
    int32_t index;
};

// Each month has three containers of up to eleven days: 1001 + 3 * (month - 1) + (day - 1) / 11,
// with the remainder as index, and 48 more for leap years. Month 2, day 30 gives 1001 + 3 + 2 =
// 1006, index 29 % 11 = 7. Id 31767 stands outside this rule and has a container of its own.
TEST(AddressOfLesson, MapsDaysToContainersAndEntries) {
    const AddressCase cases[] = {
        {31767, 32767, 0},
        {Lesson(1, 1), 1001, 0},
        {Lesson(1, 11), 1001, 10},
        {Lesson(1, 12), 1002, 0},
        {Lesson(1, 23), 1003, 0},
        {Lesson(2, 30), 1006, 7},
        {Lesson(8, 31), 1024, 8},
        {Lesson(8, 31, true), 1072, 8},
        {Lesson(12, 29), 1036, 6},
        {Lesson(13, 1), 1037, 0},
        {Lesson(13, 29), 1039, 6},
        {Lesson(1, 1, true), 1049, 0},
        {Lesson(13, 29, true), 1087, 6},
    };
    for (const AddressCase& c : cases) {
        const ContainerAddress a = AddressOfLesson(c.id);
        EXPECT_EQ(a.container, c.container) << std::hex << c.id;
        EXPECT_EQ(a.index, c.index) << std::hex << c.id;
    }
}

// Entries whose data are plain literals, so each decodes to its own bytes.
RawEntry Literal(const std::string& text) {
    // This works only for text made of bytes that stand for themselves in the token stream; bytes
    // 1 to 8 or from 0x80 up would be read as other tokens.
    return {Bytes(text.begin(), text.end()), static_cast<uint16_t>(text.size())};
}

std::string Text(const ContentBuffer& buffer) {
    return std::string(buffer.span().begin(), buffer.span().end());
}

class FetchContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<RawEntry> iyyar;  // days 23..29 of month 2: seven entries
        for (int day = 23; day <= 29; ++day) iyyar.push_back(Literal("day" + std::to_string(day)));
        blocks.SetBlock(1006, RawContainer(iyyar));
        blocks.SetBlock(32767, RawContainer({Literal("toc")}));
        std::vector<RawEntry> heshvan;  // days 23..30 and the day-31 slot
        for (int day = 23; day <= 31; ++day) heshvan.push_back(Literal("h" + std::to_string(day)));
        blocks.SetBlock(1024, RawContainer(heshvan));
    }

    MemoryBlockSource blocks;
    MessageRecorder recorder;
};

TEST_F(FetchContentTest, FindsEntriesByWalking) {
    int32_t error = 0;
    EXPECT_EQ(Text(FetchContent(blocks, 31767, &error)), "toc");
    EXPECT_EQ(Text(FetchContent(blocks, Lesson(2, 23), &error)), "day23");
    EXPECT_EQ(Text(FetchContent(blocks, Lesson(2, 29), &error)), "day29");
    EXPECT_EQ(Text(FetchContent(blocks, Lesson(8, 31), &error)), "h31");
    EXPECT_EQ(error, 0);
}

TEST_F(FetchContentTest, ZeroIdLeavesErrorUntouched) {
    // An odd start value shows that id 0 returns before any code is written, not even a zero.
    int32_t error = 77;
    EXPECT_FALSE(FetchContent(blocks, 0, &error));
    EXPECT_EQ(error, 77);
}

TEST_F(FetchContentTest, MissingContainerAndMissingEntry) {
    int32_t error = 0;
    EXPECT_FALSE(FetchContent(blocks, Lesson(2, 30), &error));  // entry index 7 of 7
    EXPECT_EQ(error, kContentNoEntry);
    // The three days fall in the three containers of month 13, 1037 to 1039, none of which is set.
    for (int day : {1, 12, 29}) {
        error = 0;
        EXPECT_FALSE(FetchContent(blocks, Lesson(13, day), &error));
        EXPECT_EQ(error, kContentNoContainer);
    }
    EXPECT_TRUE(recorder.messages.empty());
}

struct BlockCase {
    const char* name;
    Bytes block;
    int32_t code;
};

// Only the big-endian area length in the header changes; the entries stay as they were, so the
// header and the data disagree.
Bytes WithLength(Bytes block, uint32_t length) {
    block[0] = static_cast<uint8_t>(length >> 8);
    block[1] = static_cast<uint8_t>(length);
    return block;
}

// Malformed containers, each fetched as entry 0 (or entry 1 where noted).
TEST_F(FetchContentTest, MalformedContainers) {
    const Bytes good = RawContainer({Literal("abc")});
    // An area below five bytes cannot hold a 4-byte entry header and one data byte. The "abc"
    // record needs 4+3 = 7 bytes, so a length of 6 lets the walk find it but cuts its data. That
    // shows up in decoding, as truncation, while a length that reaches past the block is refused
    // before any entry is found.
    const BlockCase cases[] = {
        {"empty block", {}, kContentNotLoadable},
        {"one byte", {0x00}, kContentNoEntry},
        {"header only", {0x00, 0x04, 0, 1, 0, 11}, kContentNoEntry},
        {"no entries", RawContainer({}), kContentNoEntry},
        {"length below five", WithLength(good, 4), kContentNoEntry},
        {"length past block", WithLength(good, static_cast<uint32_t>(good.size())),
         kContentNoEntry},
        {"length 0xFFFF", WithLength(good, 0xFFFF), kContentNoEntry},
        {"zero compressed length", RawContainer({{{}, 3}}), kContentNoEntry},
        {"zero uncompressed length", RawContainer({{{'a'}, 0}}), kContentBadRecord},
        {"record past entry area", WithLength(good, 6), kContentTruncated},
        {"data too short", RawContainer({{{'a', 'b'}, 3}}), kContentTruncated},
    };
    for (const BlockCase& c : cases) {
        // The recorder lasts for the whole test, so it is emptied to count the messages of one
        // case alone.
        recorder.messages.clear();
        blocks.SetBlock(1001, c.block);
        int32_t error = 0;
        EXPECT_FALSE(FetchContent(blocks, Lesson(1, 1), &error)) << c.name;
        EXPECT_EQ(error, c.code) << c.name;
        // Of these failures only truncated data tells the user; the others just return their code.
        EXPECT_EQ(recorder.messages.size(), c.code == kContentTruncated ? 1u : 0u) << c.name;
    }
}

TEST_F(FetchContentTest, SkippedRecordRunningPastAreaEndsWalk) {
    // Entry 0 claims more bytes than the area holds; entry 1 cannot be reached.
    Bytes block = RawContainer({Literal("abc"), Literal("de")});
    // Bytes 6 and 7, right after the header, hold entry 0's compressed length, now 0x0040 or 64.
    // The walk would have to skip that far to reach entry 1. Had entry 0 itself been asked for,
    // the case would be truncation instead.
    block[6] = 0x00;
    block[7] = 0x40;
    blocks.SetBlock(1001, block);
    int32_t error = 0;
    EXPECT_FALSE(FetchContent(blocks, Lesson(1, 2), &error));
    EXPECT_EQ(error, kContentNoEntry);
}

TEST_F(FetchContentTest, NegativeIndexIsNoEntry) {
    const Bytes block = RawContainer({Literal("abc")});
    int32_t error = 0;
    // 11 is the true area length, 4+3 for the entry and 4 for the terminator, so the index alone
    // causes the refusal.
    EXPECT_FALSE(FindContentEntry(std::span(block).subspan(6), 11, -1, &error));
    EXPECT_EQ(error, kContentNoEntry);
}

TEST_F(FetchContentTest, GlobalSourceIsUnsetUntilSet) {
    // The source is shared by the whole program, so this holds only while each test that sets one
    // also clears it.
    ASSERT_EQ(ContentSource(), nullptr);
    int32_t error = 0;
    EXPECT_FALSE(FetchContent(31767, &error));
    EXPECT_EQ(error, kContentNoContainer);
    EXPECT_EQ(SetContentSource(&blocks), nullptr);
    EXPECT_EQ(Text(FetchContent(31767)), "toc");
    // Clearing returns the previous source and has to happen before the fixture's blocks are
    // destroyed, or the global pointer would outlive them.
    EXPECT_EQ(SetContentSource(nullptr), &blocks);
}

TEST(ContentErrorText, NamesEveryCode) {
    for (int32_t code = 1; code <= 5; ++code) {
        // Text for code 0 serves as the comparison, so a code that gave the same text as 0 would
        // be caught.
        EXPECT_STRNE(ContentErrorText(code), ContentErrorText(0)) << code;
    }
}

}  // namespace
}  // namespace kelvo

// Container layout bytes, refusals, and blocks read back through FetchContent.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/container_writer.h"
#include "content/fetch_content.h"
#include "lesson_generator.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks the container writer at two levels: WriteContainerFromCompressed, which lays out entries
// that are already compressed, and WriteContainer, which compresses lessons first. Either one
// returns bytes or an error text, and an empty error means success. The layout tests fix the exact
// bytes, the refusal tests go just past and exactly to the limits, and the last test sends eleven
// lessons through a block source and reads them back with FetchContent.
TEST(WriteContainer, LayoutWithPadByte) {
    // The entry area is 4+2 and 4+1 bytes for the entries plus 4 for the terminator, 15 or 0x0F.
    // With the 6-byte header that makes 21, so one pad byte brings the block to an even 22.
    const std::vector<CompressedEntry> entries = {{{'a', 'b'}, 2}, {{'c'}, 1}};
    const ContainerBlock block = WriteContainerFromCompressed(entries, 12, 22);
    ASSERT_EQ(block.error, "");
    const Bytes expected = {0x00, 0x0F, 0x00, 0x0C, 0x00, 0x16,  // L, first, last
                            0x00, 0x02, 0x00, 0x02, 'a',  'b',   // entry 0
                            0x00, 0x01, 0x00, 0x01, 'c',         // entry 1
                            0x00, 0x00, 0x00, 0x00, 0x00};       // terminator, pad
    EXPECT_EQ(block.bytes, expected);
}

TEST(WriteContainer, LayoutWithoutPadByte) {
    // The area is 4+2+4 = 10 bytes and the block 16, already even. Two literals could not decode
    // to 0x1234 bytes: the writer stores the given length without decoding the data.
    const std::vector<CompressedEntry> entries = {{{'a', 'b'}, 0x1234}};
    const ContainerBlock block = WriteContainerFromCompressed(entries, 1, 255);
    const Bytes expected = {0x00, 0x0A, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x02,
                            0x12, 0x34, 'a',  'b',  0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(block.bytes, expected);
}

TEST(WriteContainer, RefusesWhatDoesNotFit) {
    struct Case {
        const char* name;
        std::vector<CompressedEntry> entries;
        const char* message;
    };
    // The last case has two entries that are each within the limits; only their sum with headers
    // and terminator, 40000+30000+8+4 = 70012, passes 16 bits.
    const Case cases[] = {
        {"twelve entries", std::vector<CompressedEntry>(12, {{'a'}, 1}), "at most 11 entries"},
        {"no data", {{{'a'}, 1}, {{}, 1}}, "entry 1 has no compressed data"},
        {"long data", {{Bytes(65536, 'a'), 70000}}, "more than 65535"},
        {"zero length", {{{'a'}, 0}}, "outside 1..65535"},
        {"length past 16 bits", {{{'a'}, 65536}}, "outside 1..65535"},
        {"area past 16 bits",
         {{Bytes(40000, 'a'), 40000}, {Bytes(30000, 'b'), 30000}},
         "16-bit length"},
    };
    for (const Case& c : cases) {
        const ContainerBlock block = WriteContainerFromCompressed(c.entries, 1, 11);
        // A refusal leaves no partial block behind that a caller could store by mistake.
        EXPECT_TRUE(block.bytes.empty()) << c.name;
        EXPECT_NE(block.error.find(c.message), std::string::npos) << c.name << ": " << block.error;
    }
    // Exactly at the limits: eleven entries and an entry area of 65535 bytes.
    EXPECT_EQ(
        WriteContainerFromCompressed(std::vector<CompressedEntry>(11, {{'a'}, 1}), 1, 11).error,
        "");
    // 65527 data bytes, a 4-byte entry header and the 4-byte terminator make exactly 65535.
    EXPECT_EQ(
        WriteContainerFromCompressed(std::vector<CompressedEntry>{{Bytes(65527, 'a'), 1}}, 1, 11)
            .error,
        "");
}

TEST(WriteContainer, RefusesStreamsThatDoNotFit) {
    std::mt19937 random(5);
    Bytes noise(65535);
    // With the top bit set no byte can stand as a literal, and there are no spaces to pair. Nearly
    // all of the noise has to go into raw runs, which cost one extra byte for every eight, so
    // 65535 bytes grow to roughly 73700 and no longer fit once compressed.
    for (auto& b : noise) b = static_cast<uint8_t>(random() | 0x80);
    const std::vector<Bytes> tooMany(12, Bytes{'a'});
    const std::vector<Bytes> empty = {Bytes{'a'}, Bytes{}};
    const std::vector<Bytes> tooLong = {Bytes(65536, 'a')};
    const std::vector<Bytes> incompressible = {noise};
    EXPECT_NE(WriteContainer(tooMany, 1, 11).error.find("at most 11"), std::string::npos);
    EXPECT_NE(WriteContainer(empty, 1, 11).error.find("entry 1 is empty"), std::string::npos);
    EXPECT_NE(WriteContainer(tooLong, 1, 11).error.find("more than 65535"), std::string::npos);
    EXPECT_NE(WriteContainer(incompressible, 1, 11).error.find("compressed"), std::string::npos);
}

TEST(WriteContainer, LessonsReadBackThroughFetchContent) {
    std::vector<Bytes> lessons;
    for (uint64_t seed = 0; seed < 11; ++seed)
        lessons.push_back(GenerateLesson(seed, 2000 + seed * 500));
    const ContainerBlock block = WriteContainer(lessons, 1, 11);
    ASSERT_EQ(block.error, "");
    EXPECT_EQ(block.bytes.size() % 2, 0u);
    MemoryBlockSource blocks;
    blocks.SetBlock(1001, block.bytes);
    for (int day = 1; day <= 11; ++day) {
        int32_t error = 0;
        // Month 1, days 1 to 11, map to entries 0 to 10 of container 1001.
        const ContentBuffer out = FetchContent(blocks, 0x100 | day, &error);
        ASSERT_TRUE(out) << day << ": " << error;
        const Bytes& lesson = lessons[day - 1];
        EXPECT_TRUE(std::equal(lesson.begin(), lesson.end(), out.span().begin(), out.span().end()));
    }
    // Day 12 lives in the next container; the same block holds no twelfth entry.
    int32_t error = 0;
    // The entry is looked up directly because FetchContent would send day 12 to container 1002.
    // The span starts after the 6-byte header, and the area length is the big-endian number in the
    // first two bytes.
    EXPECT_FALSE(FindContentEntry(std::span(block.bytes).subspan(6),
                                  (block.bytes[0] << 8) | block.bytes[1], 11, &error));
    EXPECT_EQ(error, kContentNoEntry);
}

}  // namespace
}  // namespace kelvo

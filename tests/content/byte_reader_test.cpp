// The bounded byte reader: reads stop at the end of its span, and once one
// fails every later read fails too, so a header is checked once at its end.
#include "content/byte_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/container_layout.h"

namespace kelvo {
namespace {

TEST(ByteReader, ReadsBigEndianAndTakesInPlace) {
    const std::vector<uint8_t> bytes{0x12, 0x34, 0xAB, 0xCD, 7, 8, 9};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.ReadBig16(), 0x1234u);
    EXPECT_EQ(reader.ReadBig16(), 0xABCDu);
    const std::span<const uint8_t> taken = reader.Take(2);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken.data(), bytes.data() + 4);
    EXPECT_EQ(reader.remaining(), 1u);
    EXPECT_TRUE(reader.ok());
}

TEST(ByteReader, AFailedReadTakesNothingAndStaysFailed) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    ByteReader reader(bytes);
    reader.Skip(2);
    EXPECT_EQ(reader.ReadBig16(), 0u);  // one byte left
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.position(), 2u);
    EXPECT_TRUE(reader.Take(1).empty());  // would fit, but the reader has failed
    EXPECT_EQ(reader.position(), 2u);
    ByteReader empty(std::span<const uint8_t>{});
    EXPECT_TRUE(empty.Take(0).empty());
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.Take(1).empty());
    EXPECT_FALSE(empty.ok());
}

TEST(ContainerLayout, HeadersReadBackWhatIsPut) {
    std::vector<uint8_t> bytes;
    PutContainerHeader(bytes, {0x0105, 12, 22});
    PutRecordHeader(bytes, {0xFFFF, 1});
    ASSERT_EQ(bytes.size(), kContainerHeaderSize + kRecordHeaderSize);
    ByteReader reader(bytes);
    const ContainerHeader header = ReadContainerHeader(reader);
    const RecordHeader record = ReadRecordHeader(reader);
    EXPECT_EQ(header.entryAreaLength, 0x0105u);
    EXPECT_EQ(header.firstDay, 12u);
    EXPECT_EQ(header.lastDay, 22u);
    EXPECT_EQ(record.compressedLength, 0xFFFFu);
    EXPECT_EQ(record.uncompressedLength, 1u);
    EXPECT_TRUE(reader.ok());
    ReadRecordHeader(reader);
    EXPECT_FALSE(reader.ok());
}

}  // namespace
}  // namespace kelvo

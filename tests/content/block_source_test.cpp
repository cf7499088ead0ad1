// The in-memory and directory block sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/block_source.h"
#include "content/fetch_content.h"

namespace kelvo {
namespace {

// Drives the in-memory and the directory block source through the same FindBlock call. Both must
// tell a missing block, which gives no result, from a block that is there but holds no bytes,
// because a fetch reports a present but empty block as not loadable. The directory tests each
// build a fresh directory, write the files and then open the source on it.
TEST(MemoryBlockSource, SetReplaceRemove) {
    MemoryBlockSource blocks;
    EXPECT_FALSE(blocks.FindBlock(1001));
    blocks.SetBlock(1001, {1, 2, 3});
    blocks.SetBlock(1002, {});
    ASSERT_TRUE(blocks.FindBlock(1001));
    EXPECT_EQ(blocks.FindBlock(1001)->size(), 3u);
    ASSERT_TRUE(blocks.FindBlock(1002));
    EXPECT_TRUE(blocks.FindBlock(1002)->empty());
    blocks.RemoveBlock(1001);
    EXPECT_FALSE(blocks.FindBlock(1001));
}

class DirectoryBlockSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name keeps the tests of this fixture in separate directories.
        dir = std::filesystem::temp_directory_path() /
              ("kelvo-blocks-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name, and they would show up
        // as extra blocks.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next line looks for it. Binary mode keeps newline bytes unchanged.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    std::filesystem::path dir;
};

TEST_F(DirectoryBlockSourceTest, FilesByDecimalNumber) {
    // The length has to be given: the data start with a zero byte, where a plain C string would
    // end.
    Write("1001.bin", std::string("\x00\x05\xff", 3));
    Write("32767.bin", "toc");
    Write("01002.bin", "padded names are not block numbers");
    Write("1003.bin", "");
    std::filesystem::create_directory(dir / "1004.bin");  // present but unreadable
    DirectoryBlockSource blocks(dir);

    auto block = blocks.FindBlock(1001);
    ASSERT_TRUE(block);
    EXPECT_EQ(std::vector<uint8_t>(block->begin(), block->end()),
              (std::vector<uint8_t>{0x00, 0x05, 0xFF}));
    ASSERT_TRUE(blocks.FindBlock(32767));
    EXPECT_EQ(blocks.FindBlock(32767)->size(), 3u);
    EXPECT_FALSE(blocks.FindBlock(1002));
    ASSERT_TRUE(blocks.FindBlock(1003));
    EXPECT_TRUE(blocks.FindBlock(1003)->empty());
    ASSERT_TRUE(blocks.FindBlock(1004));
    EXPECT_TRUE(blocks.FindBlock(1004)->empty());
}

TEST_F(DirectoryBlockSourceTest, BytesStayInPlaceOnceRead) {
    Write("1001.bin", "first");
    DirectoryBlockSource blocks(dir);
    // The raw pointer is kept across later lookups, so the source has to hold the block's storage
    // in place even while other blocks are looked up.
    const uint8_t* first = blocks.FindBlock(1001)->data();
    Write("1001.bin", "changed on disk");
    blocks.FindBlock(1002);
    EXPECT_EQ(blocks.FindBlock(1001)->data(), first);
    // Five bytes is the length of "first"; reading the file again would give fifteen.
    EXPECT_EQ(blocks.FindBlock(1001)->size(), 5u);
}

// No container is longer than its 6-byte header, an entry area of at most 65535
// bytes and one padding byte. A longer file is refused as a block that cannot be
// loaded, without being read into memory.
TEST_F(DirectoryBlockSourceTest, FilesLongerThanAnyContainerAreRefused) {
    constexpr size_t kLongest = 6 + 65535 + 1;
    Write("1001.bin", std::string(kLongest, 'a'));
    Write("1002.bin", std::string(kLongest + 1, 'b'));
    DirectoryBlockSource blocks(dir);
    ASSERT_TRUE(blocks.FindBlock(1001));
    EXPECT_EQ(blocks.FindBlock(1001)->size(), kLongest);
    ASSERT_TRUE(blocks.FindBlock(1002));
    EXPECT_TRUE(blocks.FindBlock(1002)->empty());
    int32_t error = 0;
    // Id 0x010C is month 1, day 12, the first entry of container 1002.
    EXPECT_FALSE(FetchContent(blocks, 0x010C, &error));  // in block 1002
    EXPECT_EQ(error, kContentNotLoadable);
}

TEST_F(DirectoryBlockSourceTest, MissingDirectoryHasNoBlocks) {
    DirectoryBlockSource blocks(dir / "absent");
    EXPECT_FALSE(blocks.FindBlock(1001));
}

}  // namespace
}  // namespace kelvo

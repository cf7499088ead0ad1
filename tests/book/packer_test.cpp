// Packing: a small book packs and checks; containers over the limit are
// rebalanced or refused by name; lessons over 65535 bytes are refused.
#include <gtest/gtest.h>

#include "book/book_check.h"
#include "book/book_packer.h"
#include "content/block_source.h"
#include "synthetic_book.h"

namespace kelvo {
namespace {

MemoryBlockSource SourceOf(const PackedBook& book) {
    MemoryBlockSource source;
    for (const auto& [number, bytes] : book.blocks) source.SetBlock(number, bytes);
    return source;
}

// The packer and the check are set against each other here: the blocks go through a memory source
// exactly as packed, and the check has to count the same 3000 verses that went in.
TEST(PackBook, PacksAnyBookThatTheCheckThenAccepts) {
    const PackedBook book = PackBook(SyntheticBook(1, 3000));
    ASSERT_EQ(book.error, "");
    EXPECT_EQ(book.blocks.size(), 76u);
    const BookCheckReport report = CheckBook(SourceOf(book));
    EXPECT_TRUE(report.ok()) << report.failures.front();
    EXPECT_EQ(report.entries, 745u);
    EXPECT_EQ(report.verses, 3000u);
}

TEST(PackBook, RebalancesPortionsWhenAContainerWouldNotFit) {
    const BookText text = SyntheticBook(2, 3000);
    const PackedBook natural = PackBook(text);
    ASSERT_EQ(natural.error, "");
    PackOptions options;
    // Taking 95 percent of the largest natural area guarantees that at least one container is over
    // the limit. An area of 1000 bytes would give a limit of 950.
    options.entryAreaLimit = natural.largestEntryArea * 95 / 100;
    const PackedBook balanced = PackBook(text, options);
    ASSERT_EQ(balanced.error, "");
    EXPECT_LE(balanced.largestEntryArea, options.entryAreaLimit);
    // Different blocks show that the portions really moved, and the check that follows shows that
    // no verse was lost or misplaced in doing so.
    EXPECT_NE(balanced.blocks, natural.blocks);
    EXPECT_TRUE(CheckBook(SourceOf(balanced)).ok());
}

TEST(PackBook, RefusesWhatCannotFitAndSaysWhere) {
    PackOptions options;
    options.entryAreaLimit = 500;
    const PackedBook book = PackBook(SyntheticBook(3, 3000), options);
    // The text "container 10" is only the start of a number, so whichever container from 1000 to
    // 1099 is named first will match.
    EXPECT_NE(book.error.find("container 10"), std::string::npos) << book.error;
    EXPECT_NE(book.error.find("over the limit of 500"), std::string::npos) << book.error;
    EXPECT_TRUE(book.blocks.empty());
}

TEST(PackBook, RefusesALessonOver65535Bytes) {
    BookText text = SyntheticBook(4, 400);
    // The first verse always falls in portion 1, which is read on 19 Kislev, so the error must
    // name lesson 0x0913. Headings add to the 70000 bytes, so only the leading "70" of the size is
    // matched.
    text.verses[0].text.assign(70000, 'a');
    const PackedBook book = PackBook(text);
    EXPECT_NE(book.error.find("lesson 0x0913 (Portion 1 of 355) is 70"), std::string::npos)
        << book.error;
    EXPECT_TRUE(book.blocks.empty());
}

TEST(PackBook, RefusesABookShorterThanASchedule) {
    // Each day needs at least one verse, and 100 verses cannot fill the 355 portions of a common
    // schedule.
    EXPECT_NE(PackBook(SyntheticBook(5, 100)).error.find("fewer than the days"), std::string::npos);
}

TEST(MakeBlockImage, PlacesBlocksAtEvenOffsetsInOrderOfNumber) {
    const std::map<uint16_t, std::vector<uint8_t>> blocks{{1002, {7, 8}}, {1001, {1, 2, 3}}};
    const BlockImage image = MakeBlockImage(blocks);
    // The map sorts by number, so 1001 comes first although it is listed second. Its 3 bytes are
    // followed by one zero so that 1002 starts at 4, and the index keeps the true length of 3.
    EXPECT_EQ(image.blob, (std::vector<uint8_t>{1, 2, 3, 0, 7, 8}));
    EXPECT_EQ(image.index, "{1001, 0, 3},\n{1002, 4, 2},\n");
}

}  // namespace
}  // namespace kelvo

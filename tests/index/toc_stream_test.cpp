// The index stream: reading records within the buffer, the bookmarks section,
// joining streams and putting the section in front of the contents.
#include "index/toc_stream.h"

#include <gtest/gtest.h>

#include "index/bookmarks.h"
#include "outline_fixture.h"
#include "toc_builder.h"

namespace kelvo {
namespace {

using Records = std::vector<TestTocRecord>;

// Four bytes of id, style and depth, nine of title and a closing 0 make the 14 bytes of header
// counted below. Depth 1 puts it above the entries made by Entry, which have 2.
const TestTocRecord kHeader{kBookmarksSectionId, kBookmarksSectionStyle, 1, "Bookmarks"};

TestTocRecord Entry(uint16_t lesson, const std::string& title) {
    return {uint16_t(kEntryLesson | lesson), kBookmarkEntryStyle, 2, title};
}

// Counts the 5-byte end record too, so the size of a joined stream is taken from one call on all
// its records, not by adding two results.
size_t SizeOf(const Records& records) {
    return TocBytes(records).size();
}

struct SectionCase {
    const char* name;
    Records toc;
    std::vector<uint16_t> bookmarks;
    Records section;
};

class BookmarkSection : public testing::TestWithParam<SectionCase> {};

TEST_P(BookmarkSection, ListsBookmarksThatHaveAnEntry) {
    const SectionCase& c = GetParam();
    // A case without contents passes a buffer that holds nothing, not a stream with only its end
    // record.
    const ContentBuffer toc = c.toc.empty() ? ContentBuffer{} : TocStreamOf(c.toc);
    const ContentBuffer section = BuildBookmarkSection(toc.span(), c.bookmarks);
    ASSERT_TRUE(section);
    EXPECT_EQ(RecordsOf(section), c.section);
    // 14 bytes of header, n + 5 a listed entry, 5 of end record.
    EXPECT_EQ(section.size, SizeOf(c.section));
    EXPECT_EQ(section.bytes[section.size - 5], 0);
}

// The section follows the order of the bookmarks, not that of the contents: Judges comes before
// Genesis when listed so. A bookmark with bit 0x1000 matches no entry, and a section's low bits
// given as a lesson match none, because sections are not compared. Entries that share a lesson
// become one entry with their titles joined by a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookmarkSection,
    testing::Values(
        SectionCase{"InListOrder",
                    SmallBook(),
                    {kJudges, kGenesis},
                    {kHeader, Entry(kJudges, "Judges"), Entry(kGenesis, "Genesis")}},
        SectionCase{"LeapScheduleBookmarkLeftOut",
                    SmallBook(),
                    {uint16_t(0x1000 | kGenesis), kExodus},
                    {kHeader, Entry(kExodus, "Exodus")}},
        SectionCase{"NothingListedLeavesTheHeaderAlone", SmallBook(), {0x1101, 0x0102}, {kHeader}},
        SectionCase{"NoContentsLeavesTheHeaderAlone", {}, {kGenesis}, {kHeader}},
        SectionCase{
            "SectionNumbersAreNotLessons", SmallBook(), {kTorah & kEntryLowBits}, {kHeader}},
        // Two books that start in one lesson: the bookmark names both.
        SectionCase{"EveryMatchingTitleIsListed",
                    {{uint16_t(kEntryLesson | kGenesis), 0x01, 3, "First"},
                     {uint16_t(kEntryLesson | kGenesis), 0x01, 2, "Second"}},
                    {kGenesis},
                    {kHeader, Entry(kGenesis, "First, Second")}}),
    [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST(ConcatStreams, JoinsRecordsUnderOneEndRecord) {
    const Records first = {kHeader, Entry(kGenesis, "Genesis")};
    ContentBuffer joined = ConcatStreams(TocStreamOf(first), TocStreamOf(SmallBook()));
    Records expected = first;
    const Records book = SmallBook();
    expected.insert(expected.end(), book.begin(), book.end());
    EXPECT_EQ(RecordsOf(joined), expected);
    // Equal only if the first stream's end record was dropped; kept, it would add 5 bytes and stop
    // a reader before the second stream.
    EXPECT_EQ(joined.size, SizeOf(expected));

    // Without one of them the other is the result, as it was.
    EXPECT_EQ(RecordsOf(ConcatStreams(ContentBuffer{}, TocStreamOf(first))), first);
    EXPECT_EQ(RecordsOf(ConcatStreams(TocStreamOf(first), ContentBuffer{})), first);
    EXPECT_FALSE(ConcatStreams(ContentBuffer{}, ContentBuffer{}));
}

TEST(ConcatStreams, DamagedTailsAreLeftOut) {
    std::vector<uint8_t> cut = TocBytes({Entry(kGenesis, "Genesis")});
    cut.erase(cut.end() - 5, cut.end());                  // no end record
    cut.insert(cut.end(), {1, 0x40, 0x81, 0, 'N', 'o'});  // a title without its 0
    // The first stream is kept up to its last whole record, Genesis. Copying the cut title as well
    // would let it run on into the bytes of Exodus.
    ContentBuffer joined = ConcatStreams(StreamOf(cut), TocStreamOf({Entry(kExodus, "Exodus")}));
    EXPECT_EQ(RecordsOf(joined), (Records{Entry(kGenesis, "Genesis"), Entry(kExodus, "Exodus")}));
}

TEST(TocRecords, ReadingStopsAtTheBufferEnd) {
    struct Row {
        std::vector<uint8_t> bytes;
        size_t records;
    };
    // A record is a two-byte id, low byte first, a style, a depth and a title ended by 0, so the
    // shortest whole one has 5 bytes and an empty title. A title without its 0 does not count, nor
    // does a record cut after its style. In the sixth row the second record is complete, but its
    // style 0 ends the stream.
    const Row rows[] = {
        {{}, 0},
        {{0x01, 0x40}, 0},
        {{0x01, 0x40, 0x81, 0x00}, 0},
        {{0x01, 0x40, 0x81, 0x00, 'A'}, 0},
        {{0x01, 0x40, 0x81, 0x00, 0}, 1},
        {{0x01, 0x40, 0x81, 0x00, 'A', 0, 0x02, 0x40, 0x00, 0x00, 'B', 0}, 1},
        {{0x01, 0x40, 0x81, 0x00, 'A', 0, 0x02, 0x40, 0x81}, 1},
    };
    for (const Row& row : rows) {
        size_t n = 0;
        ForEachTocRecord(std::span<const uint8_t>(row.bytes), [&](const TocRecord&) { ++n; });
        EXPECT_EQ(n, row.records) << row.bytes.size() << " bytes";
    }
}

struct MergeCase {
    const char* name;
    bool withToc;
    // Lesson numbers of two bytes, low byte first, ended by two zeros: 0x10, 0x03 is 0x0310, the
    // lesson of Judges.
    std::vector<uint8_t> storedBookmarks;
    Records expected;
};

class MergeBookmarksCase : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeBookmarksCase, SectionInFrontWhenThereAreBookmarks) {
    const MergeCase& c = GetParam();
    const BookmarkList list = BookmarksFromStored(c.storedBookmarks);
    // Only the first count elements of the list's storage are bookmarks; the rest must not reach
    // MergeBookmarks.
    const std::span<const uint16_t> entries(list.entries.data(), list.count);
    ContentBuffer merged =
        MergeBookmarks(c.withToc ? TocStreamOf(SmallBook()) : ContentBuffer{}, entries);
    EXPECT_EQ(RecordsOf(merged), c.expected);
}

Records BookWithSection(Records section) {
    Records all = std::move(section);
    for (const TestTocRecord& r : SmallBook()) all.push_back(r);
    return all;
}

// A section appears as soon as the list has one bookmark, even if nothing matches: 0x01, 0x11 is
// 0x1101, a leap lesson, and gives the header alone. An empty or absent list gives the contents
// unchanged, or nothing when there are none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeBookmarksCase,
    testing::Values(MergeCase{"StoredEmptyListGivesNoSection", true, {0, 0}, SmallBook()},
                    MergeCase{"NoStoredListGivesNoSection", true, {}, SmallBook()},
                    MergeCase{"BookmarksInFront",
                              true,
                              {0x10, 0x03, 0x01, 0x05, 0, 0},
                              BookWithSection({kHeader, Entry(kJudges, "Judges"),
                                               Entry(kPsalms, "Psalms")})},
                    MergeCase{"LeapBookmarkOnlyLeavesTheHeader",
                              true,
                              {0x01, 0x11, 0, 0},
                              BookWithSection({kHeader})},
                    MergeCase{"NoContentsButBookmarks", false, {0x01, 0x01, 0, 0}, {kHeader}},
                    MergeCase{"NoContentsNoBookmarks", false, {}, {}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo

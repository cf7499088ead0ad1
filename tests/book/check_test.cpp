// The book check names each kind of fault: damaged containers and entries,
// malformed streams and tables of contents, broken schedule rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "book/book_check.h"
#include "book/book_packer.h"
#include "book/lesson_builder.h"
#include "book/schedule.h"
#include "calendar/day_state.h"
#include "content/container_writer.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "synthetic_book.h"

namespace kelvo {
namespace {

// Packs one synthetic book for the suite, damages its containers and expects CheckBook to report
// each fault by its text. Some tests overwrite block bytes directly; others go through
// ChangeStreams, which unpacks a container, edits its streams and writes it anew, so that the
// layout stays sound and the content alone is wrong. ExpectFailure then checks the whole source
// and accepts the text in any of the failures, since one fault can cause several. Damage stays in
// the source until SetUp or another SetBlock replaces it.
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}

class BookCheck : public testing::Test {
  protected:
    // Packing runs once, and the tests share the result through a raw pointer that
    // TearDownTestSuite frees; they change source_, not the packed book.
    static void SetUpTestSuite() {
        packed_ = new PackedBook(PackBook(SyntheticBook(7, 2000)));
        ASSERT_EQ(packed_->error, "");
    }
    static void TearDownTestSuite() { delete packed_; }

    // Tests that loop over cases also call this to undo the previous case. It overwrites the
    // packed containers but removes none, so one added under a new number would stay.
    void SetUp() override {
        for (const auto& [number, bytes] : packed_->blocks) source_.SetBlock(number, bytes);
    }

    std::vector<uint8_t> Block(uint16_t number) const {
        const auto bytes = *source_.FindBlock(number);
        return {bytes.begin(), bytes.end()};
    }

    // Rebuilds the container of `id` with the lesson streams changed by `change`.
    void ChangeStreams(uint32_t id,
                       const std::function<void(std::vector<std::vector<uint8_t>>&)>& change) {
        const ContainerAddress address = AddressOfLesson(id);
        const std::vector<uint8_t> block = Block(address.container);
        std::vector<std::vector<uint8_t>> streams;
        // Entries are unpacked by rising index until the lookup gives nothing, which marks the end
        // of the container. The error is not looked at, so the container must be intact before the
        // change.
        for (int32_t i = 0;; ++i) {
            int32_t error = 0;
            const ContentBuffer entry =
                FindContentEntry(std::span(block).subspan(6), Read16(block, 0), i, &error);
            if (!entry) break;
            streams.emplace_back(entry.bytes.get(), entry.bytes.get() + entry.size);
        }
        change(streams);
        const ContainerBlock rebuilt = WriteContainer(streams, Read16(block, 2), Read16(block, 4));
        ASSERT_EQ(rebuilt.error, "");
        source_.SetBlock(address.container, rebuilt.bytes);
    }

    void ExpectFailure(const std::string& text) {
        const BookCheckReport report = CheckBook(source_);
        ASSERT_FALSE(report.ok());
        bool found = false;
        for (const std::string& failure : report.failures)
            found |= failure.find(text) != std::string::npos;
        EXPECT_TRUE(found) << "no failure names \"" << text
                           << "\"; the first is: " << report.failures[0];
        EXPECT_NE(report.summary.find("FAILED"), std::string::npos);
    }

    static PackedBook* packed_;
    MemoryBlockSource source_;
};

PackedBook* BookCheck::packed_ = nullptr;

TEST_F(BookCheck, PassesTheBookAsPacked) {
    const BookCheckReport report = CheckBook(source_);
    EXPECT_TRUE(report.ok());
    // rfind limited to position 0 tests for a prefix. The 745 entries are 357 common and 387 leap
    // lessons plus one table of contents.
    EXPECT_EQ(report.summary.rfind("book check: OK: 745 entries", 0), 0u) << report.summary;
}

TEST_F(BookCheck, NamesAMissingOrSurplusContainer) {
    source_.RemoveBlock(1005);
    ExpectFailure("container 1005 is missing");
    // Number 1037 follows the last common container and gets the bytes of a well-formed one, so
    // its number alone is wrong. Container 1005 is still missing, which adds a failure but does
    // not hide this one.
    source_.SetBlock(1037, Block(1036));
    ExpectFailure("container 1037 should not exist");
}

TEST_F(BookCheck, NamesAContainerWithAnEntryTooFew) {
    ChangeStreams(0x0101, [](auto& streams) { streams.pop_back(); });
    ExpectFailure("container 1001 holds 10 entries, 11 expected");
}

TEST_F(BookCheck, NamesBytesAfterTheTerminatorBeyondOneZero) {
    const std::vector<uint8_t> block = Block(1003);
    const size_t terminatorEnd = 6 + size_t{Read16(block, 0)};
    ASSERT_LE(block.size(), terminatorEnd + 1);
    // One nonzero byte fails, and so do two zeros; a single zero, tried last, passes. Each block
    // is cut from the original at terminatorEnd, so the tails do not add up.
    for (const std::vector<uint8_t>& tail :
         {std::vector<uint8_t>{0x41}, std::vector<uint8_t>{0, 0}}) {
        std::vector<uint8_t> padded(block.begin(), block.begin() + terminatorEnd);
        padded.insert(padded.end(), tail.begin(), tail.end());
        source_.SetBlock(1003, padded);
        ExpectFailure("container 1003: " + std::to_string(tail.size()) +
                      " bytes after its terminator");
    }
    std::vector<uint8_t> padded(block.begin(), block.begin() + terminatorEnd);
    padded.push_back(0);
    source_.SetBlock(1003, padded);
    EXPECT_TRUE(CheckBook(source_).ok());
}

// Each fault of the container's own layout, met in a copy of container 1004
// (days 1-11 of month 2); the check reads the layout with the same bounded
// reader as the fetch.
TEST_F(BookCheck, NamesADamagedContainerLayout) {
    const auto put16 = [](std::vector<uint8_t>& b, size_t at, size_t value) {
        b[at] = static_cast<uint8_t>(value >> 8);
        b[at + 1] = static_cast<uint8_t>(value);
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        std::string failure;
    };
    const std::vector<uint8_t> original = Block(1004);
    const size_t length = Read16(original, 0);
    // The sizes sit just past a limit. Header and terminator need 6 + 4 bytes, so 9 are too few;
    // the block has room for an entry area of its size less 6, so less 5 is one too many. An area
    // of 6 leaves 2 bytes before the terminator for a 4-byte record, and one of 10 leaves a whole
    // record but just 2 bytes of its data.
    const Case cases[] = {
        {"ShorterThanHeaderAndTerminator", [](auto& b) { b.resize(9); },
         "container 1004 is 9 bytes, too short for a container"},
        {"EntryAreaPastTheBlock", [&](auto& b) { put16(b, 0, b.size() - 5); },
         "container 1004: entry area of " + std::to_string(original.size() - 5) +
             " bytes does not fit the block of " + std::to_string(original.size())},
        {"EntryAreaShorterThanTerminator", [&](auto& b) { put16(b, 0, 3); },
         "container 1004: entry area of 3 bytes does not fit"},
        {"OtherDaysInHeader", [&](auto& b) { put16(b, 2, 2); },
         "container 1004: days 2-11 in its header, 1-11 expected"},
        {"ZeroCompressedLength", [&](auto& b) { put16(b, 6, 0); },
         "container 1004: entry 0 has CL 0 and UL"},
        {"RecordCutByTheTerminator", [&](auto& b) { put16(b, 0, 4 + 2); },
         "container 1004: an entry record runs into the terminator"},
        {"EntryPastTheEntryArea", [&](auto& b) { put16(b, 0, 4 + 4 + 2); },
         "container 1004: entry 0 runs past the entry area"},
        {"NoTerminator", [&](auto& b) { b[6 + length - 1] = 1; },
         "container 1004: no terminator record at the end of its entry area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = original;
        c.change(block);
        source_.SetBlock(1004, block);
        ExpectFailure(c.failure);
    }
}

TEST_F(BookCheck, NamesAnEntryWithBytesLeftOverAfterItsLength) {
    std::vector<uint8_t> block = Block(1002);
    // Give the first entry one more compressed byte (a literal) than its UL needs.
    const uint16_t length = Read16(block, 0);
    const uint16_t compressed = Read16(block, 6);
    block.insert(block.begin() + 10 + compressed, 'x');
    // The entry area and CL both grow by one while UL stays, so the layout still holds and only
    // the token run is too long. With the old CL, the added byte would be taken for the start of
    // the next record.
    block[0] = static_cast<uint8_t>((length + 1) >> 8), block[1] = static_cast<uint8_t>(length + 1);
    block[6] = static_cast<uint8_t>((compressed + 1) >> 8),
    block[7] = static_cast<uint8_t>(compressed + 1);
    source_.SetBlock(1002, block);
    ExpectFailure("lesson 0x010C: its " + std::to_string(compressed + 1) + " compressed bytes");
}

TEST_F(BookCheck, NamesAStreamWithoutItsEndRecord) {
    // Day 3 is at index 2 of a container that starts at day 1. The three bytes cut off are the end
    // record, the same three zeros that join appends in the sequence test.
    ChangeStreams(0x0203, [](auto& streams) { streams[2].resize(streams[2].size() - 3); });
    ExpectFailure("lesson 0x0203 has no end record");
}

TEST_F(BookCheck, NamesASlot31ThatDoesNotHoldBothDays) {
    ChangeStreams(0x081F, [](auto& streams) { streams[8] = streams[6]; });  // day 29 alone
    ExpectFailure("lesson 0x081F does not hold the verses of the 29th and the 30th of month 8");
}

TEST_F(BookCheck, NamesSchedulesThatReadDifferentVerses) {
    // A leap lesson that repeats the one before it.
    ChangeStreams(0x1105, [](auto& streams) { streams[4] = streams[3]; });
    ExpectFailure("do not read the same verses");
}

// Faults both schedules could share, so that comparing them finds nothing: a
// chapter heading left out, a chapter's verses read twice.
TEST_F(BookCheck, NamesAScheduleThatReadsOutOfSequence) {
    using Records = std::vector<std::vector<uint8_t>>;
    // Splits a stream into its records (each with its terminating 0) and joins them.
    const auto split = [](const std::vector<uint8_t>& stream) {
        Records records;
        LessonWalker walker(stream);
        ParagraphRecord record;
        // The walker stops at the end record without handing it over, so the result lacks it and
        // join has to add it again.
        while (walker.Next(record)) {
            records.emplace_back(stream.begin() + record.offset,
                                 stream.begin() + record.nextOffset());
        }
        return records;
    };
    const auto join = [](const Records& records) {
        std::vector<uint8_t> stream;
        for (const auto& record : records)
            stream.insert(stream.end(), record.begin(), record.end());
        stream.insert(stream.end(), {0, 0, 0});
        return stream;
    };
    struct Case {
        const char* what;
        std::function<bool(Records&)> change;  // false when the lesson offers no place for it
    };
    const Case cases[] = {
        {"chapter heading dropped",
         [](Records& records) {
             // A record's first byte is its style. The search passes over the first two records,
             // so the heading it drops lies further inside the lesson, and the verses below it
             // then run on from those before.
             for (size_t i = 2; i < records.size(); ++i) {
                 if (records[i][0] != kSubtitleStyle) continue;
                 records.erase(records.begin() + static_cast<ptrdiff_t>(i));
                 return true;
             }
             return false;
         }},
        {"a chapter's verses read twice",
         [](Records& records) {
             for (size_t i = 2; i < records.size(); ++i) {
                 if (records[i][0] != kSubtitleStyle) continue;
                 size_t end = i + 1;
                 while (end < records.size() && records[end][0] == kVerseStyle) ++end;
                 // The verses are copied out first because a vector may not insert a range of
                 // itself. With the heading at 4 and verses at 5 and 6, end is 7 and the copies
                 // land at 7 and 8.
                 const Records verses(records.begin() + static_cast<ptrdiff_t>(i + 1),
                                      records.begin() + static_cast<ptrdiff_t>(end));
                 records.insert(records.begin() + static_cast<ptrdiff_t>(end), verses.begin(),
                                verses.end());
                 return !verses.empty();
             }
             return false;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        bool changed = false;
        for (const LessonId id : PortionDays(ScheduleKind::kCommon)) {
            // The days start at the 19th of month 9, so this passes over months 9 to 12 and the
            // search really begins with day 1 of month 1.
            if (MonthOfLesson(id) > 6) continue;  // clear of the slot-31 months
            ChangeStreams(id, [&](auto& streams) {
                std::vector<uint8_t>& stream = streams[AddressOfLesson(id).index];
                Records records = split(stream);
                // The assignment carries the result out to the loop, which stops at the first
                // lesson changed. Otherwise the stream is left alone and the container is rebuilt
                // from the same streams.
                if ((changed = c.change(records))) stream = join(records);
            });
            if (changed) break;
        }
        ASSERT_TRUE(changed) << c.what;
        ExpectFailure("the common schedule reads");
        ExpectFailure("out of sequence");
    }
}

TEST_F(BookCheck, NamesAMalformedTableOfContents) {
    struct Case {
        std::function<void(std::vector<uint8_t>&)> change;
        const char* failure;
    };
    // Numbers in this stream have their low byte first, unlike those in the container header: byte
    // 0 is the low half of 0xBFFE, and setting 0x10 in byte 11 sets the leap bit 0x1000 of a
    // lesson identifier. Byte 3 is the first entry's level. The end must be exactly five zeros, so
    // a sixth fails just as a nonzero byte among them does.
    const Case cases[] = {
        {[](auto& toc) { toc[0] = 0xFD; }, "has the section id 0xBFFD, 0xBFFE expected"},
        {[](auto& toc) { toc[3] = 2; }, "is at level 2 after level 0"},
        {[](auto& toc) { toc.resize(toc.size() - 2); }, "runs past its end"},
        {[](auto& toc) { toc.push_back(0); }, "not five zero bytes at its end"},
        {[](auto& toc) { toc[toc.size() - 5] = 1; }, "not five zero bytes at its end"},
        {[](auto& toc) {
             // The first lesson entry (after "Torah") leads to a leap lesson.
             toc[11] |= 0x10;
         },
         "not a common-schedule lesson"},
    };
    for (const Case& c : cases) {
        SetUp();
        ChangeStreams(kTocId, [&](auto& streams) { c.change(streams[0]); });
        ExpectFailure(c.failure);
    }
}

TEST(CompressedLengthsMatch, AcceptsOnlyExactTokenRuns) {
    struct Case {
        std::vector<uint8_t> data;
        uint32_t uncompressed;
        bool match;
    };
    // A match needs the last token to end with the input just as the output reaches its length. In
    // the back-reference row three literals give 3 bytes, then 0x80 0x18 holds distance 3 (0x18 >>
    // 3) and length 3 (low three bits 0, plus 3), 6 in all. 0xC1 is one byte in and two out, a
    // space and a letter.
    const Case cases[] = {
        {{'a'}, 1, true},
        {{'a', 'b'}, 1, false},                  // a byte left over
        {{'a'}, 2, false},                       // the input ends first
        {{0x02, 'x', 'y'}, 2, true},             // raw run
        {{0x02, 'x'}, 2, false},                 // raw run cut short
        {{'a', 'b', 'c', 0x80, 0x18}, 6, true},  // back-reference of 3
        {{'a', 'b', 'c', 0x80}, 6, false},       // operand missing
        {{0xC1}, 2, true},                       // space pair
        {{0xC1}, 1, false},                      // the pair does not fit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompressedLengthsMatch(c.data, c.uncompressed), c.match)
            << c.data.size() << " bytes to " << c.uncompressed;
    }
}

}  // namespace
}  // namespace kelvo

// The make-up of a lesson, record by record.
#include <gtest/gtest.h>

#include "book/lesson_builder.h"
#include "content/lesson_stream.h"

namespace kelvo {
namespace {

// These are positions in the reading order, counted from 0, and must follow any change to it. The
// two books are neighbours, so one lesson can run from the first into the second.
constexpr uint16_t kObadiah = 17;
constexpr uint16_t kJonah = 18;

// The verses begin in the middle of a chapter and then cross into a new book and a new chapter, so
// a single lesson meets each kind of transition.
BookText TwoBooks() {
    BookText book;
    book.verses = {{kObadiah, 1, 20, "And the captivity"},
                   {kObadiah, 1, 21, "And saviours shall come"},
                   {kJonah, 1, 1, "Now the word of the LORD"},
                   {kJonah, 1, 2, "Arise, go to Nineveh"},
                   {kJonah, 2, 1, "Then Jonah prayed"}};
    return book;
}

// The text is copied into a string of its own, so the records stay valid after a temporary stream
// is gone.
struct Record {
    uint8_t style;
    uint8_t second;
    std::string text;
    friend bool operator==(const Record&, const Record&) = default;
};

std::vector<Record> Records(const std::vector<uint8_t>& stream) {
    std::vector<Record> records;
    LessonWalker walker(stream);
    ParagraphRecord record;
    while (walker.Next(record))
        records.push_back({record.style, record.second, std::string(record.text)});
    EXPECT_TRUE(walker.sawEnd());
    // The walker stops in front of the end record. Adding its three bytes must reach the size
    // exactly, so nothing may follow it.
    EXPECT_EQ(walker.offset() + 3, stream.size());
    return records;
}

TEST(BuildLesson, SetsTitlesHeadingsVersesRuleAndClosingLine) {
    // The range is half open: 0 to 5 takes verses 0 to 4. Obadiah gets no heading because the
    // lesson starts inside its chapter, while Jonah gets a rule, a book heading and a chapter
    // heading.
    const std::vector<uint8_t> stream = BuildLesson(TwoBooks(), 0, 5, "Portion 7 of 9");
    const std::vector<Record> expected{
        {0xCC, 0x00, "Obadiah 1:20 - Jonah 2:1"},
        {0xC1, 0x00, "Portion 7 of 9"},
        {0x81, 0x00, "20 And the captivity"},
        {0x81, 0x00, "21 And saviours shall come"},
        {0xC7, 0xAC, ""},
        {0xCC, 0x00, "Jonah"},
        {0xC1, 0x00, "Chapter 1"},
        {0x81, 0x00, "1 Now the word of the LORD"},
        {0x81, 0x00, "2 Arise, go to Nineveh"},
        {0xC1, 0x00, "Chapter 2"},
        {0x81, 0x00, "1 Then Jonah prayed"},
        {0xA2, 0x00, kClosingText},
    };
    EXPECT_EQ(Records(stream), expected);
    EXPECT_EQ(std::vector<uint8_t>(stream.end() - 3, stream.end()),
              (std::vector<uint8_t>{0, 0, 0}));
}

TEST(BuildLesson, OpensABookWithoutARuleAtTheLessonsHead) {
    const std::vector<Record> records = Records(BuildLesson(TwoBooks(), 2, 3, "Portion 1 of 1"));
    // The six records are title, portion line, book heading, chapter heading, one verse and the
    // closing line. A rule before Jonah would make seven.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[2], (Record{0xCC, 0x00, "Jonah"}));
    EXPECT_EQ(records[3], (Record{0xC1, 0x00, "Chapter 1"}));
}

TEST(BuildLesson, VerseCostsAreTheirRecordsBytes) {
    const BookText book = TwoBooks();
    // Two style bytes, the 20 characters of "20 And the captivity" with the verse number and space
    // counted in, and the closing 0 make 23.
    EXPECT_EQ(VerseRecordBytes(book.verses[0]), 2u + 20 + 1);
}

TEST(PassageTitle, NamesTheSecondBookOnlyWhenItDiffers) {
    const BookText book = TwoBooks();
    EXPECT_EQ(PassageTitle(book.verses[2], book.verses[4]), "Jonah 1:1 - 2:1");
    EXPECT_EQ(PassageTitle(book.verses[2], book.verses[3]), "Jonah 1:1 - 1:2");
    EXPECT_EQ(PassageTitle(book.verses[0], book.verses[2]), "Obadiah 1:20 - Jonah 1:1");
}

TEST(BuildLesson, PsalmsHaveTheirOwnChapterWord) {
    BookText book;
    book.verses = {{26, 23, 1, "The LORD is my shepherd"}};
    // Book 26 is Psalms. Verse 23:1 opens a chapter but not the book, so the chapter heading comes
    // straight after the two title records.
    EXPECT_EQ(Records(BuildLesson(book, 0, 1, "x"))[2], (Record{0xC1, 0x00, "Psalm 23"}));
}

}  // namespace
}  // namespace kelvo

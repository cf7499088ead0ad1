// The pieces Read Aloud says: what each says, the range it marks, where it lies
// in a laid-out view and where the view scrolls to show it.
#include "read_aloud/spoken_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_builder.h"
#include "lesson_generator.h"
#include "platform/canvas/recording_canvas.h"
#include "textview/text_layout.h"

namespace kelvo {
namespace {

std::vector<std::u16string> Texts(const std::vector<SpokenPiece>& pieces) {
    std::vector<std::u16string> texts;
    for (const SpokenPiece& piece : pieces) texts.push_back(piece.text);
    return texts;
}

struct SaidCase {
    const char* name;
    std::vector<TestRecord> records;
    std::vector<std::u16string> said;
};

class SaidTest : public testing::TestWithParam<SaidCase> {};

TEST_P(SaidTest, SaysEachParagraphAsTheCaseExpects) {
    EXPECT_EQ(Texts(SpokenPieces(BuildLesson(GetParam().records))), GetParam().said);
}

const SaidCase kSaidCases[] = {
    {"TitleAndVerses",
     {{0xCC, 0, "Genesis 1:1 - 1:3"}, {0x81, 0x40, "1 In the beginning"}, {0x81, 0x40, "2 And"}},
     {u"Genesis 1:1 - 1:3", u"In the beginning", u"And"}},
    // A continuation (a labelled record starting with a space) has no label.
    {"ContinuationKeepsItsFirstWord",
     {{0x81, 0x40, "3 Let"}, {0x81, 0x40, " there be light"}},
     {u"Let", u"there be light"}},
    // At the lesson's start the layout takes the first word as the label.
    {"LeadingSpaceAtTheStartIsALabel", {{0x81, 0x40, "  4 And God saw"}}, {u"And God saw"}},
    {"RulesAndBlanksSayNothing",
     {{0x81, 0, "before"},
      {0xC7, 0xAC, ""},
      {0x81, 0, "   "},
      {0x81, 0x40, "5"},
      {0x81, 0, "after"}},
     {u"before", u"after"}},
    {"SpacesCollapsed",
     {{0x81, 0, "  the   evening\tand  morning  "}},
     {u"the evening and morning"}},
    {"BytesWidened", {{0x81, 0, "caf\xE9 \xB6"}}, {u"caf\u00E9 \u00B6"}},
    {"NoRecords", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Records, SaidTest, testing::ValuesIn(kSaidCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpokenPieces, MarkTheWholeParagraphLabelIncluded) {
    const std::vector<uint8_t> lesson = BuildLesson({{0xCC, 0, "Title"}, {0x81, 0x40, "12 Verse"}});
    const std::vector<SpokenPiece> pieces = SpokenPieces(lesson);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].start, 2u);
    EXPECT_EQ(pieces[0].end, 7u);
    EXPECT_EQ(pieces[1].start, 10u);  // "12 Verse" after "Title", its 0 and two bytes
    EXPECT_EQ(pieces[1].end, 18u);
}

TEST(SpokenPieces, AnOpenStreamIsReadAsFarAsItGoes) {
    std::vector<uint8_t> lesson =
        BuildLesson({{0x81, 0, "one"}, {0x81, 0, "two"}}, StreamEnd::Open);
    lesson.pop_back();  // the last record loses its terminating 0
    const std::vector<SpokenPiece> pieces = SpokenPieces(lesson);
    ASSERT_EQ(Texts(pieces), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_EQ(pieces[1].end, lesson.size());
}

TEST(SpokenPieces, StopBeforeOffsetsTheViewCannotMark) {
    const std::string long_text(40000, 'a');
    const std::vector<uint8_t> lesson =
        BuildLesson({{0x81, 0, long_text}, {0x81, 0, long_text}, {0x81, 0, "late"}});
    const std::vector<SpokenPiece> pieces = SpokenPieces(lesson);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].end, 40002u);
}

// Over generated lessons: the pieces come in stream order, never overlap, lie
// inside the lesson, and each says the words of its range.
TEST(SpokenPieces, GeneratedLessonsGiveOrderedPiecesInsideTheLesson) {
    for (const std::vector<uint8_t>& lesson : GenerateLessonSet(25, 40, 300, 30000)) {
        const std::vector<SpokenPiece> pieces = SpokenPieces(lesson);
        ASSERT_FALSE(pieces.empty());
        uint32_t after = 0;
        for (const SpokenPiece& piece : pieces) {
            ASSERT_GE(piece.start, after);
            ASSERT_LT(piece.start, piece.end);
            ASSERT_LE(piece.end, lesson.size());
            const std::string range(lesson.begin() + piece.start, lesson.begin() + piece.end);
            ASSERT_EQ(range.find('\0'), std::string::npos);
            const std::string said(piece.text.begin(), piece.text.end());
            ASSERT_NE(range.find(said.substr(0, said.find(' '))), std::string::npos) << said;
            after = piece.end;
        }
    }
}

TEST(SpokenPieces, FirstPieceFromAnOffset) {
    const std::vector<uint8_t> lesson =
        BuildLesson({{0x81, 0, "one"}, {0xC7, 0xAC, ""}, {0x81, 0, "two"}});
    const std::vector<SpokenPiece> pieces = SpokenPieces(lesson);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(FirstPieceFrom(pieces, 0), 0u);
    EXPECT_EQ(FirstPieceFrom(pieces, pieces[0].start + 1), 0u);  // inside the first
    EXPECT_EQ(FirstPieceFrom(pieces, pieces[0].end), 1u);        // the rule between them
    EXPECT_EQ(FirstPieceFrom(pieces, pieces[1].end - 1), 1u);
    EXPECT_EQ(FirstPieceFrom(pieces, pieces[1].end), 2u);  // none left
}

// A view 40 characters wide, 10 rows of 16 pixels (the recording canvas's 10
// pixels a character, 16 a line): each paragraph below takes two lines and a
// blank row.
class PieceRowsTest : public testing::Test {
  protected:
    int32_t LayOut(const std::vector<TestRecord>& records, Rect rect) {
        stream = BuildLesson(records);
        view = CreateView(&canvas, &rect, FontSpec{}, 100);
        return SetViewText(view.get(), stream, Release::No);
    }
    void SetUp() override {
        std::vector<TestRecord> records;
        for (int i = 0; i < 8; ++i) {
            records.push_back(
                {0x81, 0, std::string(30, char('a' + i)) + " " + std::string(30, 'z')});
        }
        ASSERT_EQ(LayOut(records, {10, 0, 410, 160}), kLayoutDone);
        pieces = SpokenPieces(stream);
        ASSERT_EQ(pieces.size(), 8u);
        view->linesDrawn = 10;
    }
    RecordingCanvas canvas;
    std::vector<uint8_t> stream;
    std::unique_ptr<TextView> view;
    std::vector<SpokenPiece> pieces;
};

TEST_F(PieceRowsTest, EachParagraphTakesTwoRowsAndTheBlankAfter) {
    for (int i = 0; i < 8; ++i) {
        const std::optional<PieceRows> rows = RowsOfPiece(*view, pieces[i]);
        ASSERT_TRUE(rows) << i;
        EXPECT_EQ(rows->first, 3 * i);
        EXPECT_EQ(rows->last, 3 * i + 1);
    }
    EXPECT_FALSE(RowsOfPiece(*view, SpokenPiece{0, 2, u"none"}));
}

TEST_F(PieceRowsTest, FirstVisibleOffsetNamesTheLineOfTheFirstRow) {
    view->firstLine = 3;
    EXPECT_EQ(FirstVisibleOffset(*view), pieces[1].start);
    view->firstLine = 5;  // the blank row after the second paragraph's last line
    EXPECT_EQ(FirstPieceFrom(pieces, *FirstVisibleOffset(*view)), 1u);
    TextView empty;
    EXPECT_FALSE(FirstVisibleOffset(empty));
}

TEST_F(PieceRowsTest, ScrollsOnlyForAPieceOutOfSight) {
    view->firstLine = 3;  // rows 3..12 are shown
    EXPECT_FALSE(ScrollForPiece(*view, pieces[1]));
    EXPECT_FALSE(ScrollForPiece(*view, pieces[2]));             // rows 6 and 7
    EXPECT_EQ(ScrollForPiece(*view, pieces[4]), uint16_t{12});  // rows 12 and 13: 13 is not shown
    view->firstLine = 0;
    EXPECT_EQ(ScrollForPiece(*view, pieces[4]), uint16_t{12});
    EXPECT_EQ(ScrollForPiece(*view, pieces[7]), view->maxFirstLine);  // at most the last page
    view->firstLine = 20;
    EXPECT_EQ(ScrollForPiece(*view, pieces[0]), uint16_t{0});
    view->linesDrawn = 0;  // nothing drawn: what is shown is not known
    EXPECT_FALSE(ScrollForPiece(*view, pieces[0]));
}

}  // namespace
}  // namespace kelvo

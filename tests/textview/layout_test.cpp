// Paragraph layout on the recording canvas: every position worked out by hand.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace kelvo {
namespace {

std::string Words(int n, const std::string& word = "word") {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + word;
    return s;
}

class LayoutTest : public ViewTest {
  protected:
    // The budget is set by a free function and not on a view, so a 0 left behind by the
    // out-of-memory test would fail table allocations in later tests too; -1 lifts the limit.
    void TearDown() override { SetLineAllocationBudget(-1); }
};

// The second byte holds an indent in its low six bits and 0x40 for a label. Under 0x40, a text
// that starts with a space continues the item before it and opens no label of its own.
TEST_F(LayoutTest, WorkedExampleOfLabelsAndContinuations) {
    // X = 10, W = 400, the widest advance 20, every character 10 pixels.
    ASSERT_EQ(LayOut({
                  {0x81, 0x40, "1. " + Words(20)},  // lines 0-2
                  {0x81, 0x40, " more"},            // line 3
                  {0x81, 0x58, "a) " + Words(20)},  // lines 4-6
                  {0x81, 0x40, " cont"},            // line 7
                  {0x41, 0x00, "0123456789"},       // line 8
                  {0x21, 0x00, "0123456789"},       // line 9
              }),
              kLayoutDone);
    struct Expected {
        int line, x, hang;
    };
    const Expected expected[] = {{0, 30, 20}, {1, 30, 0}, {3, 30, 0},  {4, 54, 20},
                                 {5, 54, 0},  {7, 30, 0}, {8, 160, 0}, {9, 310, 0}};
    for (const Expected& e : expected) {
        EXPECT_EQ(view->lines[e.line].x, e.x) << "line " << e.line;
        EXPECT_EQ(view->lines[e.line].hang, e.hang) << "line " << e.line;
    }
    // The labelled line: 380 pixels after the box hold 38 characters, broken back at a space.
    EXPECT_EQ(view->lines[0].offset, 2);
    // Seven words take 7 x 4 + 6 = 34 characters and an eighth would end at 39, past the 38 that
    // fit. Twenty words therefore fill lines of 7, 7 and 6.
    EXPECT_EQ(LineText(0), Words(7));
    EXPECT_EQ(view->lines[0].width, 340);
    EXPECT_EQ(view->lines[3].hang, 0);
    EXPECT_EQ(LineText(3), "more");
}

// lines and widths run in parallel, one entry for each expected line, with widths in pixels.
struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<int> widths;
    // GoogleTest finds PrintTo by argument-dependent lookup, so a failure prints the case's name
    // and not the bytes of the struct.
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class BreakTest : public LayoutTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, BreaksAtSpacesAndHyphensOrCutsTheWord) {
    const BreakCase& c = GetParam();
    ASSERT_EQ(LayOut({{0x01, 0x00, c.text}}, {0, 0, 100, 600}), kLayoutDone);  // 10 characters
    // Comparing whole vectors also catches a line too many or too few.
    EXPECT_EQ(LineTexts(), c.lines);
    std::vector<int> widths;
    for (int i = 0; i < view->lineCount; ++i) widths.push_back(view->lines[i].width);
    EXPECT_EQ(widths, c.widths);
}

// The space at a break is dropped, while a hyphen stays on its line: "aaaa bbbb" is 90 wide,
// "aaaa-" 50. In SpacesBeforeTheBreakStay the ten characters that fit end at the first b, so the
// break is the last of five spaces and the other four stay, 8 characters in all. FitEndsAtASpace
// keeps its full ten because the next character is itself a space. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTest,
    testing::Values(
        BreakCase{"AtSpace", "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}, {90, 40}},
        BreakCase{"AfterHyphen", "aaaa-bbbbbbb", {"aaaa-", "bbbbbbb"}, {50, 70}},
        BreakCase{"CutLongWord", "abcdefghijklmnop", {"abcdefghij", "klmnop"}, {100, 60}},
        BreakCase{"LeadingHyphenIsNoBreak", "-abcdefghijkl", {"-abcdefghi", "jkl"}, {100, 30}},
        BreakCase{
            "SpacesBeforeTheBreakStay", "aaaa     bbbbbbbb", {"aaaa    ", "bbbbbbbb"}, {80, 80}},
        BreakCase{"FitEndsAtASpace", "aaaaaaaaaa bbb", {"aaaaaaaaaa", "bbb"}, {100, 30}},
        BreakCase{"LeadingSpacesSkipped", "   abc", {"abc"}, {30}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

// A line that took nothing would not move the layout on through the text, so one character is
// taken even where 5 pixels cannot hold its 10.
TEST_F(LayoutTest, EveryLineTakesAtLeastOneCharacter) {
    ASSERT_EQ(LayOut({{0x01, 0x00, "abc"}}, {0, 0, 5, 600}), kLayoutDone);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"a", "b", "c"}));
    // A label box that leaves no room: the label line, then a character a line.
    ASSERT_EQ(LayOut({{0x81, 0x40, "1. ab"}}, {0, 0, 20, 600}), kLayoutDone);
    // The label box uses up all 20 pixels, so the first line has no body text and its hang alone
    // shows that a label is there.
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_EQ(view->lines[0].hang, 20);
}

// A rule's second byte is a length in pixels up to 160; above that each step adds two percent of
// the width. 161 gives 2 % of 500 = 10, and 0xC5, 37 steps up, gives 74 % = 370. 0xFF would come
// to 190 % and is held at 500. The style places a rule as it places text: 0xC7 centres it at 10 +
// (500 - 370) / 2 = 75, and 0xA7 ends it at the right edge, 510 - 100 = 410.
TEST_F(LayoutTest, RulesOfEveryWidthClass) {
    struct Case {
        uint8_t style, width;
        int x, length;
    };
    // X = 10, W = 500.
    const Case cases[] = {
        {0x87, 160, 10, 160},  {0x87, 161, 10, 10},   {0xC7, 0xC5, 75, 370},
        {0xA7, 100, 410, 100}, {0x87, 0xFF, 10, 500},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(LayOut({{0x01, 0x00, "x"}, {c.style, c.width, ""}}, {10, 0, 510, 600}),
                  kLayoutDone);
        ASSERT_EQ(view->lineCount, 2);
        const TextLine& rule = view->lines[1];
        EXPECT_EQ(rule.x, c.x) << int(c.width);
        EXPECT_EQ(rule.width, c.length) << int(c.width);
        EXPECT_EQ(rule.count, 0);
        EXPECT_EQ(rule.offset, 6);  // the rule record starts at 4
        EXPECT_EQ(rule.height, 16);
        EXPECT_EQ(rule.style, c.style & 0x7F);  // the last line's blank is dropped
    }
    // A rule of width 0 makes no line, so the two text lines are all that is counted.
    ASSERT_EQ(LayOut({{0x01, 0x00, "x"}, {0x87, 0, ""}, {0x01, 0x00, "y"}}), kLayoutDone);
    EXPECT_EQ(view->lineCount, 2);
}

TEST_F(LayoutTest, LastParagraphLosesItsBlankLine) {
    ASSERT_EQ(LayOut({{0x81, 0, "one"}, {0x81, 0, "two"}, {0x81, 0, "three"}}), kLayoutDone);
    EXPECT_EQ(view->lineCount, 3);
    // Three text lines and the two blank lines between them.
    EXPECT_EQ(view->visualLines, 5);
    EXPECT_EQ(view->lines[2].style, 0x01);
    EXPECT_EQ(view->lines[3].style, 0);  // the terminating record
}

// Bit 0x80 of a line's style stands for the blank line below it. Left on each line of a broken
// paragraph, it would open gaps inside the paragraph; here three text lines and one blank line
// make 4.
TEST_F(LayoutTest, BlankLineBitOnlyOnTheParagraphsLastLine) {
    ASSERT_EQ(LayOut({{0x81, 0, Words(3, "abcd")}, {0x81, 0, "end"}}, {0, 0, 100, 600}),
              kLayoutDone);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"abcd abcd", "abcd", "end"}));
    EXPECT_EQ(view->lines[0].style, 0x01);
    EXPECT_EQ(view->lines[1].style, 0x81);
    EXPECT_EQ(view->lines[2].style, 0x01);
    EXPECT_EQ(view->visualLines, 4);

    // Spaces pushed past the break make no line of their own: the line before
    // them is the paragraph's last and keeps its blank line.
    ASSERT_EQ(LayOut({{0x81, 0, "abcdefghij   "}, {0x81, 0, "end"}}, {0, 0, 100, 600}),
              kLayoutDone);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"abcdefghij", "end"}));
    EXPECT_EQ(view->lines[0].style, 0x81);
    EXPECT_EQ(view->visualLines, 3);
}

TEST_F(LayoutTest, ContinuationAfterIndentAndLabelAndAsFirstRecord) {
    ASSERT_EQ(LayOut({{0x81, 0x58, "a) text"}, {0x81, 0x00 | 0x40, " next"}}, {0, 0, 400, 600}),
              kLayoutDone);
    EXPECT_EQ(view->lines[1].x, 20);  // 24 + 20 + (0 - 24)
    // With no item before it to continue, a record that begins with spaces is laid out as a label:
    // the spaces are skipped, "ab" goes in the box and "cd" is the body. The text starts at offset
    // 2, so the label is at 4.
    ASSERT_EQ(LayOut({{0x81, 0x40, "  ab cd"}}), kLayoutDone);
    EXPECT_EQ(view->lines[0].hang, 20);
    EXPECT_EQ(view->lines[0].offset, 4);  // the label's first character
    EXPECT_EQ(LineText(0), "cd");
}

// 0x3F is an indent of 63 pixels. In a width of 60 it would push the text past the right edge, so
// it is dropped; in 64 a single pixel remains, and that is enough to keep it.
TEST_F(LayoutTest, IndentNotSmallerThanTheWidthCountsAsZero) {
    ASSERT_EQ(LayOut({{0x01, 0x3F, "ab"}}, {0, 0, 60, 600}), kLayoutDone);
    EXPECT_EQ(view->lines[0].x, 0);
    ASSERT_EQ(LayOut({{0x01, 0x3F, "ab"}}, {0, 0, 64, 600}), kLayoutDone);
    EXPECT_EQ(view->lines[0].x, 63);
}

TEST_F(LayoutTest, ResultCodes) {
    EXPECT_EQ(SetViewText(nullptr, stream, Release::No), kLayoutNullView);
    ASSERT_EQ(LayOut({{0x81, 0, "one"}, {0x81, 0, "two"}}), kLayoutDone);
    const std::vector<uint8_t> kept = stream;
    // Set to values other than 0, so that the loop below can see a refused stream clear the hit.
    view->hitStart = 3;
    view->hitEnd = 5;

    struct Case {
        std::vector<uint8_t> bytes;
        int32_t result;
    };
    // A closing record with nothing before it, a first record that has no text and is not a rule,
    // and a stream too short to hold a record.
    const Case refused[] = {{{0, 0, 0}, kLayoutRefused},
                            {{0x81, 0x00, 0x00, 0x81, 0, 'a', 0, 0, 0, 0}, kLayoutRefused},
                            {{0x81}, kLayoutRefused}};
    for (const Case& c : refused) {
        EXPECT_EQ(SetViewText(view.get(), c.bytes, Release::Yes), c.result);
        EXPECT_EQ(view->lineCount, 2);  // text and lines stay
        EXPECT_EQ(view->text.data(), stream.data());
        EXPECT_EQ(view->visualLines, 0);  // the scroll range is cleared all the same
        EXPECT_EQ(view->hitStart, 0);
    }
    // Reserving gives an empty vector a real address. No bytes at a real address are refused,
    // while the null span further down means "no text" and takes the present text away.
    std::vector<uint8_t> empty;
    empty.reserve(1);
    EXPECT_EQ(SetViewText(view.get(), std::span<const uint8_t>(empty.data(), 0), Release::No),
              kLayoutRefused);
    // A rule may be the first record.
    std::vector<uint8_t> rule = BuildLesson({{0xC7, 0xC5, ""}});
    EXPECT_EQ(SetViewText(view.get(), rule, Release::No), kLayoutDone);
    EXPECT_EQ(view->lineCount, 1);
    EXPECT_EQ(SetViewText(view.get(), {}, Release::Yes), kLayoutNoText);
    EXPECT_EQ(view->text.data(), nullptr);
}

TEST_F(LayoutTest, HandedOverLessonsAreOwnedAndReleased) {
    Rect rect{0, 0, 400, 600};
    view = CreateView(&canvas, &rect, FontSpec{}, 100);
    // The size leaves out the two zero bytes allocated behind the lesson.
    auto hand = [](const std::vector<uint8_t>& bytes) {
        ContentBuffer buffer;
        buffer.bytes.reset(new uint8_t[bytes.size() + 2]());
        std::copy(bytes.begin(), bytes.end(), buffer.bytes.get());
        buffer.size = static_cast<uint32_t>(bytes.size());
        return buffer;
    };
    EXPECT_EQ(SetViewText(view.get(), hand(BuildLesson({{0x81, 0, "one"}}))), kLayoutDone);
    const uint8_t* first = view->ownedText.bytes.get();
    EXPECT_EQ(view->text.data(), first);
    // Laying out the view's own lesson again (a new size) keeps it.
    EXPECT_EQ(ResizeView(view.get(), 300, 500), kLayoutDone);
    EXPECT_EQ(view->ownedText.bytes.get(), first);
    // This span points into the buffer the view itself owns. Releasing the old text here would
    // leave the view reading freed memory, so the buffer has to stay the same one.
    EXPECT_EQ(SetViewText(view.get(), view->text, Release::Yes), kLayoutDone);
    EXPECT_EQ(view->ownedText.bytes.get(), first);
    // A refused buffer does not displace the lesson on show; an empty one does, and the view lets
    // go of the bytes it owned.
    EXPECT_EQ(SetViewText(view.get(), hand({0, 0, 0})), kLayoutRefused);
    EXPECT_EQ(view->text.data(), first);
    EXPECT_EQ(SetViewText(view.get(), ContentBuffer{}), kLayoutNoText);
    EXPECT_EQ(view->ownedText.bytes, nullptr);
}

// 100 + 2 x 128 = 356 is the first capacity that holds 300 lines; starting from no table, 2 x 128
// = 256 holds 200.
TEST_F(LayoutTest, TablesGrowBy128LinesKeepingEarlierLines) {
    std::vector<TestRecord> records;
    for (int i = 0; i < 300; ++i) records.push_back({0x01, 0, "line " + std::to_string(i)});
    ASSERT_EQ(LayOut(records), kLayoutDone);  // made with 100 lines
    EXPECT_EQ(view->lineCapacity, 356);
    ASSERT_EQ(view->lineCount, 300);
    for (int i = 0; i < 300; i += 37) EXPECT_EQ(LineText(i), "line " + std::to_string(i));

    Rect rect{0, 0, 400, 600};
    view = CreateView(&canvas, &rect, FontSpec{}, 0);
    EXPECT_EQ(view->lines, nullptr);
    records.resize(200);
    ASSERT_EQ(LayOut(records), kLayoutDone);
    EXPECT_EQ(view->lineCapacity, 256);
    EXPECT_EQ(LineText(199), "line 199");

    // Called directly, it adds a step even though the table still has room: 256 + 128 = 384.
    EXPECT_EQ(GrowLineTable(view.get(), 0), 0);
    EXPECT_EQ(view->lineCapacity, 384);
}

TEST_F(LayoutTest, NoMemoryForTheTable) {
    Rect rect{0, 0, 400, 600};
    view = CreateView(&canvas, &rect, FontSpec{}, 0);
    stream = BuildLesson({{0x81, 0, "one"}});
    SetLineAllocationBudget(0);
    EXPECT_EQ(SetViewText(view.get(), stream, Release::No), kLayoutNoMemory);

    // A table that cannot grow mid-pass: the lines so far stay, terminated.
    SetLineAllocationBudget(-1);
    // The budget must be open while CreateView allocates its two lines and shut before
    // SetViewText, so that the failure falls on the growth needed for the third line.
    view = CreateView(&canvas, &rect, FontSpec{}, 2);
    stream = BuildLesson({{0x01, 0, "a"}, {0x01, 0, "b"}, {0x01, 0, "c"}});
    SetLineAllocationBudget(0);
    EXPECT_EQ(SetViewText(view.get(), stream, Release::No), kLayoutNoMemory);
    EXPECT_EQ(view->lineCapacity, 2);
    EXPECT_EQ(view->lines[0].offset, 2);
    EXPECT_EQ(view->lines[1].offset, 6);
    // Index 2 lies just past a capacity of 2: the table has an entry more than it counts, so the
    // terminator fits even when growing fails.
    EXPECT_EQ(view->lines[2].style, 0);
    EXPECT_EQ(view->text.data(), nullptr);
    EXPECT_EQ(view->lineCount, 0);
}

// Neither a zero byte nor a closing record follows the last character, so the size of the span
// alone has to end the third record.
TEST_F(LayoutTest, StreamWithoutItsClosingRecordEndsAtTheBuffer) {
    stream = BuildLesson({{0x81, 0, "one"}, {0x81, 0, "two"}}, StreamEnd::Open);
    stream.push_back(0x81);
    stream.push_back(0x00);
    stream.push_back('t');  // a last record cut short, no terminator
    Rect rect{0, 0, 400, 600};
    view = CreateView(&canvas, &rect, FontSpec{}, 100);
    ASSERT_EQ(SetViewText(view.get(), stream, Release::No), kLayoutDone);
    EXPECT_EQ(view->lineCount, 3);
    EXPECT_EQ(LineText(2), "t");
}

// Each record takes 99 + 3 = 102 bytes and fits on one line, so about 642 of them lie below 65536.
// More than 600 lines shows that the layout keeps what it can address and does not refuse the
// stream.
TEST_F(LayoutTest, StreamsBeyondSixteenBitOffsetsStopAtTheLimit) {
    std::vector<TestRecord> records(700, {0x01, 0, std::string(99, 'x')});  // 70 200 bytes
    stream = BuildLesson(records);
    Rect rect{0, 0, 2000, 600};
    view = CreateView(&canvas, &rect, FontSpec{}, 100);
    ASSERT_EQ(SetViewText(view.get(), stream, Release::No), kLayoutDone);
    ASSERT_GT(view->lineCount, 600);
    // The end of each line is checked and not just its start, since a line could begin below the
    // limit and run past it.
    for (int i = 0; i < view->lineCount; ++i)
        ASSERT_LE(uint32_t{view->lines[i].offset} + view->lines[i].count, kMaxStreamOffset);
}

// 65000 lines, one blank line and four for "more" come to 65005 rows, close to the top of a
// sixteen-bit count. The stream is 65013 bytes long, so its offsets still fit and the number of
// lines is what is tried here.
TEST_F(LayoutTest, VeryManyLinesStayWithinSixteenBits) {
    stream = BuildLesson({{0x81, 0, std::string(65000, 'x')}, {0x81, 0, "more"}});
    Rect rect{0, 0, 5, 600};  // one character a line
    view = CreateView(&canvas, &rect, FontSpec{}, 100);
    ASSERT_EQ(SetViewText(view.get(), stream, Release::No), kLayoutDone);
    EXPECT_GE(view->lineCount, 65000);
    EXPECT_LE(view->lineCount, view->lineCapacity);
    EXPECT_EQ(view->lines[view->lineCount].style, 0);
    EXPECT_LE(view->visualLines, 0xFFFF);
}

// The highest first line is the row count less the whole rows that fit: 9 - 2 = 7 at 40 pixels,
// and 9 - 0 = 9 at 10. The height can be written straight into the view because line breaks do not
// depend on it.
TEST_F(LayoutTest, HighestFirstLine) {
    std::vector<TestRecord> five(5, {0x81, 0, "para"});  // 9 visual lines of 16 pixels
    ASSERT_EQ(LayOut(five, {0, 0, 400, 600}), kLayoutDone);
    EXPECT_EQ(view->maxFirstLine, 0);  // all fits
    view->height = 40;
    EXPECT_EQ(UpdateMaxFirstLine(view.get()), 7);  // lines 7 and 8 fill 32 of 40 pixels
    view->height = 10;
    EXPECT_EQ(UpdateMaxFirstLine(view.get()), 9);  // lower than the last line
    TextView bare;
    EXPECT_EQ(UpdateMaxFirstLine(&bare), -1);
    EXPECT_EQ(UpdateMaxFirstLine(nullptr), -1);
}

TEST_F(LayoutTest, ScrollToOffsetStopsAtTheHighestFirstLine) {
    std::vector<TestRecord> five(5, {0x81, 0, "para"});  // records at 0, 7, 14, 21, 28
    ASSERT_EQ(LayOut(five, {0, 0, 400, 40}), kLayoutDone);
    ASSERT_EQ(view->maxFirstLine, 7);
    // Offset 16 is 14 + 2, past the record's two leading bytes. The two paragraphs above take two
    // rows each, hence row 4.
    EXPECT_EQ(ScrollToOffset(view.get(), 16), 1);  // "para" of record 3: visual line 4
    EXPECT_EQ(view->firstLine, 4);
    EXPECT_EQ(ScrollToOffset(view.get(), 32), 1);  // the last line: visual 8, held at 7
    EXPECT_EQ(view->firstLine, 7);
    // Offset 0 is the first record's style byte, which belongs to no line, so the view stays where
    // it is.
    EXPECT_EQ(ScrollToOffset(view.get(), 0), 0);
    EXPECT_EQ(view->firstLine, 7);
    EXPECT_EQ(ScrollToOffset(view.get(), 6), 1);  // offset + count is still the line
    EXPECT_EQ(view->firstLine, 0);
}

TEST_F(LayoutTest, ResizeView) {
    ASSERT_EQ(LayOut({{0x01, 0, "aaaa bbbb cccc"}}, {0, 0, 400, 600}), kLayoutDone);
    EXPECT_EQ(ResizeView(nullptr, 10, 10), kLayoutNullView);
    // A bad size is refused before anything changes, so the width and the lines are still the old
    // ones.
    EXPECT_EQ(ResizeView(view.get(), 0, 10), kResizeBadSize);
    EXPECT_EQ(ResizeView(view.get(), 100, -1), kResizeBadSize);
    EXPECT_EQ(view->width, 400);
    EXPECT_EQ(view->lineCount, 1);
    view->hitStart = 2;
    view->hitEnd = 4;
    // The hit is cleared even when the size stays the same.
    EXPECT_EQ(ResizeView(view.get(), 400, 600), kLayoutDone);
    EXPECT_EQ(view->hitStart, 0);
    EXPECT_EQ(view->hitEnd, 0);
    EXPECT_EQ(ResizeView(view.get(), 100, 600), kLayoutDone);
    EXPECT_EQ(view->lineCount, 2);
}

}  // namespace
}  // namespace kelvo

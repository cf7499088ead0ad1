// Laying out, drawing and scrolling the outline on the recording canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "outline_fixture.h"

namespace kelvo {
namespace {

// Records laid out at one width and the lines they must give. Each level indents by 13 pixels, so
// level 2 starts at 26. An indent that is not less than the width becomes 0: level 3 needs 39,
// which is dropped at width 39 but kept at 40, where the one pixel left holds a single character a
// line.
struct LayoutCase {
    const char* name;
    std::vector<TestTocRecord> records;
    int32_t width;
    std::vector<std::string> lines;  // "text@x,width,height"
};

class OutlineLayout : public OutlineTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(OutlineLayout, LinesAsLaidOut) {
    const LayoutCase& c = GetParam();
    ASSERT_EQ(LayOut(c.records, c.width), kOutlineDone);
    std::vector<std::string> lines;
    // Hidden lines are compared too, since layout covers every line in the table whether or not
    // its section is open.
    for (int32_t i = 0; i < view->lineCount; ++i) {
        const OutlineLine& l = view->lines[i];
        lines.push_back(LineText(i) + "@" + std::to_string(l.x) + "," + std::to_string(l.width) +
                        "," + std::to_string(l.height));
    }
    EXPECT_EQ(lines, c.lines);
    // The table has one more element than lineCount, and its zero style marks the end.
    EXPECT_EQ(view->lines[view->lineCount].style, 0) << "terminator";
}

// At 10 pixels a character, "Abc defgh" needs 90 pixels. Six characters fit in 60, and the break
// goes back to the last blank, giving "Abc" and "defgh". Blanks at a line's start and at a break
// are dropped, but trailing ones at the title's end stay and count, so "ef  " is 40 wide. At x 13
// a width of 63 leaves 50, just enough for "three". A line takes at least one character even at
// width 0, so layout always moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineLayout,
    testing::Values(
        LayoutCase{"IndentByLevel",
                   {{0x4001, 0x81, 0, "A"}, {0x4002, 0x81, 2, "B"}},
                   200,
                   {"A@0,10,16", "B@26,10,16"}},
        LayoutCase{"IndentNotLessThanWidthIsZero", {{0x4001, 0x81, 3, "Abc"}}, 39, {"Abc@0,30,16"}},
        LayoutCase{"IndentJustLessThanWidth",
                   {{0x4001, 0x81, 3, "Abc"}},
                   40,
                   {"A@39,10,16", "b@39,10,16", "c@39,10,16"}},
        LayoutCase{"WordCutWithoutBlank",
                   {{0x4001, 0x81, 0, "Abcdefghijkl"}},
                   50,
                   {"Abcde@0,50,16", "fghij@0,50,16", "kl@0,20,16"}},
        LayoutCase{
            "ExactFitNoEmptyContinuation", {{0x4001, 0x81, 0, "Abcde"}}, 50, {"Abcde@0,50,16"}},
        LayoutCase{"BreakAtLastBlank",
                   {{0x4001, 0x81, 0, "Abc defgh"}},
                   60,
                   {"Abc@0,30,16", "defgh@0,50,16"}},
        LayoutCase{"BlanksAtBreakDropped",
                   {{0x4001, 0x81, 0, "  Ab cd   ef  "}},
                   50,
                   {"Ab cd@0,50,16", "ef  @0,40,16"}},
        LayoutCase{"ContinuationAtSameX",
                   {{0x8001, 0x81, 1, "One two three"}},
                   63,
                   {"One@13,30,16", "two@13,30,16", "three@13,50,16"}},
        LayoutCase{"NarrowViewOneCharacterALine",
                   {{0x4001, 0x81, 0, "Ab c"}},
                   5,
                   {"A@0,10,16", "b@0,10,16", "c@0,10,16"}},
        LayoutCase{"ZeroWidthView", {{0x4001, 0x81, 1, "Ab"}}, 0, {"A@0,10,16", "b@0,10,16"}},
        LayoutCase{"EmptyAndBlankTitlesMakeNoLine",
                   {{0x4001, 0x81, 0, "A"},
                    {0x4002, 0x81, 0, ""},
                    {0x4003, 0x81, 0, "   "},
                    {0x4004, 0x81, 0, "B"}},
                   200,
                   {"A@0,10,16", "B@0,10,16"}},
        LayoutCase{
            "LargeAndSmallKeys",
            {{0x8001, 0x8C, 1, "Big"}, {0x4002, 0x82, 2, "Small"}, {0x4003, 0x81, 2, "Norm"}},
            200,
            {"Big@13,30,20", "Small@26,50,14", "Norm@26,40,16"}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A raw stream and the result it must give. A record is a two-byte id with the low byte first, a
// key byte, a level byte and a title ended by a zero: 1, 0x40, 0x81, 0, 'A', 0 is id 0x4001, key
// 0x81, level 0, title "A".
struct ResultCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t result;
};

class OutlineTextResult : public OutlineTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(OutlineTextResult, RefusedStreamsChangeNothing) {
    ASSERT_EQ(LayOut(SmallBook()), kOutlineDone);
    // These texts are read through both the line table and the text buffer, so a refused stream
    // must leave both as they were.
    const std::vector<std::string> before = VisibleTexts();
    const ResultCase& c = GetParam();
    EXPECT_EQ(SetOutlineText(view.get(), StreamOf(c.bytes)), c.result);
    if (c.result != kOutlineDone) {
        EXPECT_EQ(VisibleTexts(), before);
    }
}

// An empty title is refused only when it comes first; later ones are skipped, as in
// EmptyAndBlankTitlesMakeNoLine. A missing end record is accepted as long as the last title has
// its closing zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineTextResult,
    testing::Values(ResultCase{"EndRecordFirst", {0, 0, 0, 0, 0}, kOutlineBadStream},
                    ResultCase{"EmptyFirstTitle", TocBytes({{0x4001, 0x81, 0, ""}}),
                               kOutlineBadStream},
                    ResultCase{"TitleWithoutEnd", {1, 0x40, 0x81, 0, 'A', 'b'}, kOutlineBadStream},
                    ResultCase{"HeaderCut", {1, 0x40, 0x81}, kOutlineBadStream},
                    ResultCase{"StreamWithoutEndRecord", {1, 0x40, 0x81, 0, 'A', 0}, kOutlineDone}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineTest, NoTextAndNoView) {
    ASSERT_EQ(LayOut(SmallBook()), kOutlineDone);
    EXPECT_EQ(SetOutlineText(view.get(), ContentBuffer{}), kOutlineNoText);
    EXPECT_EQ(SetOutlineText(nullptr, TocStreamOf(SmallBook())), kOutlineNoView);
    // A view that never got a text answers each call in its own way: -1 for drawing, 0 for a click
    // and kOutlineNoText for a resize.
    auto empty = CreateOutlineView(&canvas, {0, 0, 100, 100}, FontSpec{}, 100);
    EXPECT_EQ(DrawOutline(empty.get()), -1);
    EXPECT_EQ(OutlineClick(empty.get(), 5, 5), 0);
    EXPECT_EQ(ResizeOutline(empty.get(), 50, 50), kOutlineNoText);
    // The view laid out above shares this canvas, so this also shows that laying out draws nothing
    // by itself.
    EXPECT_TRUE(canvas.records.empty());
}

TEST_F(OutlineTest, TableGrowsPastItsFirstCapacity) {
    std::vector<TestTocRecord> records;
    // Each title fits on one line and each key makes its line visible, so lines and visible lines
    // both number 300.
    for (uint16_t i = 1; i <= 300; ++i) records.push_back({uint16_t(0x4000 | i), 0x81, 0, "Ab"});
    ASSERT_EQ(LayOut(records), kOutlineDone);
    EXPECT_EQ(view->lineCount, 300);
    EXPECT_EQ(view->visibleCount, 300);
    EXPECT_EQ(LineText(299), "Ab");
}

TEST_F(OutlineTest, OnlyTheFirst65535BytesAreLaidOut) {
    std::vector<TestTocRecord> records;
    // Two id bytes, a key, a level and the closing zero add 5 to the 95 characters.
    const std::string title(95, 'x');  // 100 bytes a record
    for (uint16_t i = 1; i <= 700; ++i) records.push_back({uint16_t(0x4000 | i), 0x81, 0, title});
    // A title is 950 pixels wide, so at this width each record makes exactly one line.
    ASSERT_EQ(LayOut(records, 2000), kOutlineDone);
    // 655 whole records end at byte 65500. The next would end at 65600, past the limit, and is
    // left out rather than cut.
    EXPECT_EQ(view->lineCount, 655);
    EXPECT_EQ(view->lines[654].offset, 65404);
}

TEST_F(OutlineTest, FontsFollowTheKeyRules) {
    struct Row {
        int32_t size;
        uint16_t key;
        int32_t height;
        int32_t weight;
    };
    // Bit 0x04 gives the large height and wins over 0x02 when both are set, so 0x06 is 20 high.
    // Bit 0x08 only changes the weight to 700. A size of 0 is passed on as height 0 unless one of
    // the size bits is set.
    const Row rows[] = {{0, 1, 0, 400},      {0, 0x04, 20, 400},  {0, 0x02, 14, 400},
                        {0, 0x0C, 20, 700},  {16, 1, 16, 400},    {16, 0x04, 20, 400},
                        {16, 0x06, 20, 400}, {16, 0x02, 12, 400}, {16, 0x08, 16, 700}};
    for (const Row& row : rows) {
        FontSpec spec;
        spec.pointSize = row.size;
        const LogFont lf = OutlineLogFont(spec, row.key);
        EXPECT_EQ(lf.height, row.height) << row.size << " " << row.key;
        EXPECT_EQ(lf.weight, row.weight) << row.size << " " << row.key;
    }
    // The stock font is asked for before the count is taken, so that it cannot add to the fonts
    // counted for the layout.
    canvas.StockFont();
    const size_t before = canvas.createdFonts.size();
    ASSERT_EQ(LayOut(SmallBook()), kOutlineDone);
    // One font per key used; the colour only with 0x100.
    EXPECT_EQ(canvas.createdFonts.size(), before + 2);
    // Red is a colour the outline does not set here, so finding it again shows that 0x0C left the
    // colour alone.
    canvas.SetTextColor(kRed);
    SelectOutlineFont(view.get(), 0x0C);
    EXPECT_EQ(canvas.GetTextColor(), kRed);
    SelectOutlineFont(view.get(), 0x10C);
    EXPECT_EQ(canvas.GetTextColor(), kBlue);
    SelectOutlineFont(view.get(), 0x104);
    EXPECT_EQ(canvas.GetTextColor(), kBlack);
    // 0x0C and 0x10C use the font already made for the headings, since 0x100 affects only the
    // colour. 0x104 is the only call that needs a new one.
    EXPECT_EQ(canvas.createdFonts.size(), before + 3);
}

TEST_F(OutlineTest, DrawsVisibleLinesWithIconsInTheIndent) {
    ASSERT_EQ(LayOut(SmallBook()), kOutlineDone);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"+ Torah", "+ Prophets", "+ Writings"}));
    EXPECT_EQ(view->drawnCount, 3);
    // The background is filled before any line, so it is the first record; after it each heading
    // adds an icon and then its text.
    const DrawRecord& fill = canvas.records.front();
    EXPECT_EQ(fill.kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(fill.rect, (Rect{0, 0, 200, 400}));
    EXPECT_EQ(fill.color, kWhite);
    // Top-level headings are 20 pixels high, in blue; the icon is centred
    // beside the text and ends 4 pixels before it.
    const DrawRecord& icon = canvas.records[1];
    // The 9-pixel icon in a 20-pixel line starts at (20 - 9) / 2 = 5, rounded down. Its right edge
    // at 9 leaves 4 pixels before the text at 13.
    EXPECT_EQ(icon.rect, (Rect{0, 5, 9, 14}));
    const DrawRecord& text = canvas.records[2];
    // Five characters of 10 pixels run from 13 to 63.
    EXPECT_EQ(text.rect, (Rect{13, 0, 63, 20}));
    EXPECT_EQ(text.textColor, kBlue);
    // Record 4 is the second heading's text, after the fill and the first heading's icon and text
    // and the second icon.
    EXPECT_EQ(canvas.records[4].rect.top, 20);
    EXPECT_EQ(canvas.GetTextColor(), kBlack) << "colour restored";
}

TEST_F(OutlineTest, DrawingPutsTheFontBackAlsoWhenTheFirstLinesFontIsRefused) {
    // The bold headings' font cannot be had; the plain one can.
    canvas.metricsFor = [](const LogFont& lf, RecordingMetrics& m) {
        m.charWidth = 10;
        // Returning false makes the canvas refuse the font. Layout and drawing must still go
        // through.
        return lf.weight != 700;
    };
    ASSERT_EQ(LayOut({{0x4001, 0x8C, 0, "Heading"}, {0x4002, 0x81, 0, "entry"}}), kOutlineDone);
    LogFont before;
    // An unusual height keeps this font distinct from those the outline asks for, so the handle
    // check below means something.
    before.height = -5;
    const FontHandle font = canvas.CreateFontIndirect(before);
    ASSERT_NE(font, nullptr);
    canvas.SelectFont(font);
    canvas.SetTextColor(kRed);
    // Heading gets a page icon despite its key, as the record after it is on the same level and so
    // not inside it.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"p Heading", "p entry"}));
    EXPECT_EQ(canvas.SelectedFont(), font);
    EXPECT_EQ(canvas.GetTextColor(), kRed);
}

TEST_F(OutlineTest, OneIconPerEntryAndNoneForContinuationLines) {
    // The indent of 13 leaves 47 pixels, too few for the 70 of "One two", so the title takes two
    // lines. The second is drawn without an icon.
    ASSERT_EQ(LayOut({{0x8001, 0xC1, 1, "One two"}, {0x4002, 0x81, 1, "Four"}}, 60), kOutlineDone);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"- One", "two", "p Four"}));
}

// The icons for a dense screen are drawn on its pixels: 9 x ratio a side, each
// stroke the same whole number of pixels wide on every side and centred, which
// a 9 x 9 picture scaled by 1.5 cannot be (it doubles some of its columns and
// not others). At ratio 1 they are the classic pictures themselves.
TEST(OutlineIcons, ForADenseScreenEachStrokeIsWholePixelsAndEven) {
    // Ink is exactly opaque black, so a blended edge pixel would count as paper. Pixels are stored
    // row by row.
    const auto ink = [](const Bitmap& b, int x, int y) {
        return b.pixels[static_cast<size_t>(y) * b.width + x] == 0xFF000000u;
    };
    for (const OutlineIcon icon :
         {OutlineIcon::ClosedSection, OutlineIcon::OpenSection, OutlineIcon::Page}) {
        // The addresses are compared: ratio 1 must return the very same bitmap, since Drawn tells
        // icons apart by pointer.
        EXPECT_EQ(&OutlineIconBitmap(icon, kBlack, kWhite, 1.0), &OutlineIconBitmap(icon));
        const struct {
            double ratio;
            int side;
            int stroke;
        } rows[] = {{1.0, 9, 1}, {1.25, 11, 1}, {1.5, 14, 2}, {2.0, 18, 2}, {3.0, 27, 3}};
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(icon) << " at " << row.ratio);
            const Bitmap& b = OutlineIconBitmap(icon, kBlack, kWhite, row.ratio);
            ASSERT_EQ(b.width, row.side);
            ASSERT_EQ(b.height, row.side);
            EXPECT_EQ(b.ratio, row.ratio);
            // Made once and kept: a recording may hold on to it.
            EXPECT_EQ(&b, &OutlineIconBitmap(icon, kBlack, kWhite, row.ratio));
            const int n = row.side;
            const int t = row.stroke;
            // Mirror-symmetric left to right (and top to bottom for the boxes).
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    EXPECT_EQ(ink(b, x, y), ink(b, n - 1 - x, y)) << x << "," << y;
                    // The page is only checked left to right, as its picture need not match top to
                    // bottom.
                    if (icon != OutlineIcon::Page) {
                        EXPECT_EQ(ink(b, x, y), ink(b, x, n - 1 - y)) << x << "," << y;
                    }
                }
            // The frame's top and bottom are t rows of ink along the middle column.
            const int mid = n / 2;
            for (int y = 0; y < t; ++y) {
                EXPECT_TRUE(ink(b, mid, y));
                EXPECT_TRUE(ink(b, mid, n - 1 - y));
            }
            if (icon == OutlineIcon::Page) continue;
            // The sides are t columns of ink, paper inside them.
            EXPECT_TRUE(ink(b, t - 1, t));
            // On the first row below the top stroke, column t - 1 is the last of the side and
            // column t is already paper.
            EXPECT_FALSE(ink(b, t, t));
            // The minus bar: t rows of ink across the middle, paper above it.
            int bar = 0;
            // The bar starts one scaled pixel inside the frame: at ratio 1.5 that is 2 + 2 =
            // column 4.
            const int barStart = t + static_cast<int>(std::lround(row.ratio));
            // Counting down the bar's first column leaves out the plus sign's upright, which
            // stands in the middle, so both boxes must give t.
            for (int y = t; y < n - t; ++y) bar += ink(b, barStart, y);
            EXPECT_FALSE(ink(b, barStart - 1, mid));
            EXPECT_EQ(bar, t);
        }
    }
}

TEST_F(OutlineTest, LinesTallerThanTheRestAreNotDrawn) {
    ASSERT_EQ(LayOut(SmallBook(), 200, 50), kOutlineDone);
    // Two headings use 40 of the 50 pixels. The 10 left cannot hold a third 20-pixel line, which
    // is left out whole.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"+ Torah", "+ Prophets"}));
    EXPECT_EQ(view->drawnCount, 2);
}

// Scroll steps for a view of the given height, with the highest allowed first line and the first
// line they must end on. Ten 16-pixel lines fill 160 pixels exactly; at 159 only nine fit, so
// lastFirst is 1, and at 50 three fit, so it is 7.
struct ScrollCase {
    const char* name;
    int32_t height;
    std::vector<int32_t> deltas;
    uint16_t lastFirst;
    uint16_t first;
};

class OutlineScroll : public OutlineTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(OutlineScroll, StopsAtZeroAndLastFirst) {
    const ScrollCase& c = GetParam();
    std::vector<TestTocRecord> records;
    for (uint16_t i = 1; i <= 10; ++i) records.push_back({uint16_t(0x4000 | i), 0x81, 0, "Ab"});
    // This line is not visible and must not count; if it did, the 160-pixel view would be able to
    // scroll.
    records.push_back({0x4100, 0x01, 0, "Hidden"});
    ASSERT_EQ(LayOut(records, 200, c.height), kOutlineDone);
    EXPECT_EQ(view->lastFirst, c.lastFirst);
    // The steps add up on one view, each held within 0 and lastFirst. INT32_MAX stops at 7,
    // INT32_MIN then goes to 0 and 3 ends at 3, so the sum must not overflow on the way.
    for (int32_t delta : c.deltas) ScrollOutline(view.get(), delta);
    EXPECT_EQ(view->first, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineScroll,
    testing::Values(ScrollCase{"AllFits", 400, {1, 5}, 0, 0},
                    ScrollCase{"ExactlyFits", 160, {3}, 0, 0},
                    ScrollCase{"OneLineShort", 159, {3}, 1, 1},
                    ScrollCase{"DownAndBackPastTop", 50, {2, -5}, 7, 0},
                    ScrollCase{"PastTheEnd", 50, {100}, 7, 7},
                    ScrollCase{"HugeDeltas", 50, {INT32_MAX, INT32_MIN, 3}, 7, 3}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineTest, ScrollRedrawsOnlyWhenFirstMoves) {
    std::vector<TestTocRecord> records;
    for (uint16_t i = 1; i <= 10; ++i) records.push_back({uint16_t(0x4000 | i), 0x81, 0, "Ab"});
    ASSERT_EQ(LayOut(records, 200, 50), kOutlineDone);
    canvas.records.clear();
    // The view is already at the top, so first stays 0 and nothing is drawn.
    ScrollOutline(view.get(), -1);
    EXPECT_TRUE(canvas.records.empty());
    ScrollOutline(view.get(), 2);
    EXPECT_FALSE(canvas.records.empty());
    // Scrolling draws within the call, and three lines of 16 pixels fit in 50.
    EXPECT_EQ(view->drawnCount, 3);
}

}  // namespace
}  // namespace kelvo

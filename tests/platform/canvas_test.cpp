// The device-context state every canvas shares, checked on the recording canvas.
#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.h"

namespace kelvo {
namespace {

// Drives a RecordingCanvas through selecting, measuring and drawing, and compares its getters,
// return values and the entries it adds to records with fixed numbers. The canvas tests build a
// fresh canvas apiece, so no selection or record passes from one to the next. Handles are made,
// selected, put back by scope objects and deleted, and stale and null ones are tried as well. The
// first test needs no canvas and covers MulDiv alone.
TEST(MulDivTest, RoundsHalfAwayFromZeroAndReportsOverflow) {
    struct Case {
        int32_t a, b, c, expected;
    };
    // 20 * 96 / 72 is 26.67 and gives 27, and the half in 1 * 1 / 2 goes to 1, or to -1 when
    // negative. A zero divisor and a result too big for int32_t both give -1, so the return value
    // alone can't tell them from a true -1.
    const Case cases[] = {
        {16, 96, 72, 21}, {12, 96, 72, 16},   {20, 96, 72, 27},      {8, 96, 72, 11},
        {14, 96, 72, 19}, {-16, 96, 72, -21}, {0, 96, 72, 0},        {1, 1, 2, 1},
        {-1, 1, 2, -1},   {5, 1, 0, -1},      {INT32_MAX, 2, 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b;
}

TEST(CanvasTest, FreshStateIsThatOfADeviceContext) {
    RecordingCanvas canvas;
    EXPECT_EQ(canvas.GetTextColor(), kBlack);
    EXPECT_EQ(canvas.GetBkColor(), kWhite);
    EXPECT_EQ(canvas.GetBkMode(), BkMode::Opaque);
    EXPECT_EQ(canvas.SelectedPen(), canvas.GetStockPen(kBlackPen));
    EXPECT_EQ(canvas.SelectedBrush(), canvas.GetStockBrush(kWhiteBrush));
    EXPECT_EQ(canvas.SelectedFont(), canvas.StockFont());
    EXPECT_EQ(canvas.GetStockBrush(kBlackPen), nullptr);
    EXPECT_EQ(canvas.GetStockPen(kBlackBrush), nullptr);
}

TEST(CanvasTest, SelectReturnsThePreviousObjectAndNullChangesNothing) {
    RecordingCanvas canvas;
    FontHandle stock = canvas.SelectedFont();
    FontHandle font = canvas.CreateFontIndirect(LogFont{{}, -21, 700, false});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(canvas.SelectFont(font), stock);
    EXPECT_EQ(canvas.SelectFont(nullptr), nullptr);
    EXPECT_EQ(canvas.SelectedFont(), font);
    {
        FontSelection saver(canvas, stock);
        EXPECT_EQ(canvas.SelectedFont(), stock);
    }
    EXPECT_EQ(canvas.SelectedFont(), font);
    // Deleting the selected font puts the stock one back instead of leaving it dangling.
    EXPECT_TRUE(canvas.DeleteFont(font));
    EXPECT_EQ(canvas.SelectedFont(), stock);
    // The handle is unknown after the first delete, so a second one fails, and so does selecting
    // it below. The stock font can't be deleted at all.
    EXPECT_FALSE(canvas.DeleteFont(font));
    EXPECT_FALSE(canvas.DeleteFont(stock));
    EXPECT_EQ(canvas.SelectFont(font), nullptr);
}

// Every path out of a scope, an early return included, leaves the canvas as
// the scope found it; an object deleted inside the scope is not selected back.
TEST(CanvasTest, StateSaverPutsBackEverythingAndOwnersDeleteTheirObjects) {
    RecordingCanvas canvas;
    FontHandle font = canvas.CreateFontIndirect(LogFont{{}, -21, 700, false});
    PenHandle outerPen = nullptr;
    auto drawAndLeaveEarly = [&](bool deleteFont) {
        // Scope objects end in reverse order, so this one, made first, acts last. The pen is
        // deselected before its owner deletes it, while the brush is still selected when it is
        // deleted, and the saver then brings back what was selected at entry.
        CanvasStateSaver saved(canvas);
        OwnedPen pen(canvas, canvas.CreatePen(2, kRed));
        OwnedBrush brush(canvas, canvas.CreateSolidBrush(kYellow));
        PenSelection selected(canvas, pen.get());
        canvas.SelectBrush(brush.get());
        canvas.SelectFont(font);
        canvas.SetTextColor(kBlue);
        canvas.SetBkColor(kYellow);
        canvas.SetBkMode(BkMode::Transparent);
        outerPen = pen.get();
        if (deleteFont) canvas.DeleteFont(font);
        return;
    };
    drawAndLeaveEarly(false);
    EXPECT_EQ(canvas.SelectedFont(), canvas.StockFont());
    EXPECT_EQ(canvas.SelectedPen(), canvas.GetStockPen(kBlackPen));
    EXPECT_EQ(canvas.SelectedBrush(), canvas.GetStockBrush(kWhiteBrush));
    EXPECT_EQ(canvas.GetTextColor(), kBlack);
    EXPECT_EQ(canvas.GetBkColor(), kWhite);
    EXPECT_EQ(canvas.GetBkMode(), BkMode::Opaque);
    // The owned pen is gone: selecting it is refused.
    EXPECT_EQ(canvas.SelectPen(outerPen), nullptr);

    // Now the font is selected before the call, so the saver remembers it. The call deletes it,
    // and the stock font must be left in its place.
    canvas.SelectFont(font);
    drawAndLeaveEarly(true);
    EXPECT_EQ(canvas.SelectedFont(), canvas.StockFont());
}

TEST(CanvasTest, ExtentsWalkTheAdvanceTable) {
    RecordingMetrics metrics;
    metrics.charWidth = 10;
    // x isn't in the table and takes charWidth, so iWxi adds up as 4 + 30 + 10 + 4 = 48.
    metrics.widths = {{u'i', 4}, {u'W', 30}};
    RecordingCanvas canvas(metrics);
    const std::u16string text = u"iWxi";  // 4, 34, 44, 48
    const auto* bytes = reinterpret_cast<const uint8_t*>("iWxi");
    constexpr int32_t kExtents[] = {0, 4, 34, 44, 48};  // of the first n characters
    struct Case {
        int32_t maxExtent, fit;
    };
    // A character fits if its right edge is at or below the limit: 33 holds just the i, as W ends
    // at 34, and 34 holds both. The size is that of the whole text whatever the limit.
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{33, 1}, Case{34, 2}, Case{47, 3},
                   Case{48, 4}, Case{1000, 4}, Case{-1, 0}}) {
        // No right answer is -7, so an output left unwritten shows up.
        int32_t fit = -7;
        Size size;
        ASSERT_TRUE(canvas.GetTextExtentExPoint(text.data(), 4, c.maxExtent, &fit, &size));
        EXPECT_EQ(fit, c.fit) << c.maxExtent;
        EXPECT_EQ(size, (Size{48, 16}));
        // The same text in one byte a character measures the same.
        int32_t byteFit = -7;
        int32_t byteExtent = -7;
        Size byteSize;
        ASSERT_TRUE(
            canvas.GetTextExtentExPointA(bytes, 4, c.maxExtent, &byteFit, &byteSize, &byteExtent));
        EXPECT_EQ(byteFit, c.fit) << c.maxExtent;
        EXPECT_EQ(byteExtent, kExtents[c.fit]) << c.maxExtent;
        EXPECT_EQ(byteSize, (Size{48, 16}));
    }
    EXPECT_FALSE(canvas.GetTextExtentExPointA(bytes, -1, 10, nullptr, nullptr));
    EXPECT_FALSE(canvas.GetTextExtentExPointA(nullptr, 1, 10, nullptr, nullptr));
    EXPECT_EQ(canvas.GetTextExtentPoint32(text.data(), 2), (Size{34, 16}));
    EXPECT_EQ(canvas.GetTextExtentPoint32(text.data(), 0), (Size{0, 16}));
    EXPECT_FALSE(canvas.GetTextExtentExPoint(text.data(), -1, 10, nullptr, nullptr));
    TextMetrics tm = canvas.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(canvas.GetMaxCharWidth(), 30);
}

TEST(CanvasTest, DrawTextPlacesTheRunByItsFormat) {
    RecordingCanvas canvas;  // 10 pixels a character, 16 high
    const Rect rect{10, 20, 110, 60};
    struct Case {
        uint32_t format;
        int32_t x, y;
    };
    // The text is 30 by 16 in a rectangle of 100 by 40. Centred, x is 10 + (100 - 30) / 2 = 45; at
    // the right, 110 - 30 = 80. Centred vertically, y is 20 + (40 - 16) / 2 = 32; at the bottom,
    // 60 - 16 = 44.
    const Case cases[] = {
        {kDtLeft, 10, 20},
        {kDtCenter, 45, 20},
        {kDtRight, 80, 20},
        {kDtCenter | kDtVCenter | kDtSingleLine | kDtNoPrefix, 45, 32},
        {kDtRight | kDtBottom, 80, 44},
    };
    for (const Case& c : cases) {
        canvas.records.clear();
        canvas.DrawText(u"abc", 3, rect, c.format);
        ASSERT_EQ(canvas.records.size(), 1u);
        EXPECT_EQ(canvas.records[0].textX, c.x) << c.format;
        EXPECT_EQ(canvas.records[0].textY, c.y) << c.format;
        EXPECT_EQ(canvas.records[0].extent, 30);
    }
    canvas.records.clear();
    // A length of -1 takes the text up to its terminator.
    canvas.DrawText(u"ab", -1, rect, kDtLeft);
    EXPECT_EQ(canvas.Texts(), std::vector<std::string>{"ab"});
}

TEST(CanvasTest, RectangleUsesThePenAndBrushAndFillRectTheBrushGiven) {
    RecordingCanvas canvas;
    PenHandle red = canvas.CreatePen(0, kRed);
    {
        PenSelection pen(canvas, red);
        BrushSelection brush(canvas, canvas.GetStockBrush(kBlackBrush));
        canvas.Rectangle(5, 6, 50, 7);
    }
    // Neither the null brush nor the rectangle of no width leaves a record, so the three fills add
    // one to the Rectangle's.
    canvas.FillRect({0, 0, 10, 10}, canvas.GetStockBrush(kNullBrush));
    canvas.FillRect({0, 0, 10, 10}, canvas.GetStockBrush(kWhiteBrush));
    canvas.FillRect({0, 0, 0, 10}, canvas.GetStockBrush(kWhiteBrush));
    ASSERT_EQ(canvas.records.size(), 2u);
    EXPECT_EQ(canvas.records[0].kind, DrawRecord::Kind::Rectangle);
    EXPECT_EQ(canvas.records[0].rect, (Rect{5, 6, 50, 7}));
    EXPECT_EQ(canvas.records[0].color, kRed);
    // Width 0 asked for in CreatePen is recorded as 1.
    EXPECT_EQ(canvas.records[0].penWidth, 1);
    EXPECT_EQ(canvas.records[0].brushColor, kBlack);
    EXPECT_EQ(canvas.records[1].kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(canvas.records[1].color, kWhite);
    EXPECT_EQ(canvas.SelectedPen(), canvas.GetStockPen(kBlackPen));
    EXPECT_TRUE(canvas.DeletePen(red));
}

TEST(CanvasTest, BitmapsAreClippedToTheirSource) {
    RecordingCanvas canvas;
    Bitmap bitmap{16, 8, std::vector<uint32_t>(16 * 8, 0xFF000000)};
    canvas.DrawBitmap(bitmap, 3, 4);
    // Columns 12 to 22 are cut to 12 to 16, so 4 are left. Rows -2 to 8 are cut to 0 to 8, and the
    // target moves down by the 2 lost rows, giving 0, 2, 4, 10.
    canvas.DrawBitmap(bitmap, 0, 0, 12, -2, 10, 10);  // runs past the right and over the top
    canvas.DrawBitmap(Bitmap{16, 8, {}}, 0, 0);       // pixels missing: nothing is read
    ASSERT_EQ(canvas.records.size(), 2u);
    EXPECT_EQ(canvas.records[0].rect, (Rect{3, 4, 19, 12}));
    EXPECT_EQ(canvas.records[1].rect, (Rect{0, 2, 4, 10}));
}

}  // namespace
}  // namespace kelvo

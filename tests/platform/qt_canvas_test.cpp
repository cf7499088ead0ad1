// The Qt canvas with a real font (DejaVu Sans) on an offscreen image at 96 dpi.
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <string>

#include "platform/canvas/qt_canvas.h"

namespace kelvo {
namespace {

// A negative height asks for a character height and a positive one for a cell height, as the tests
// below show. copy writes no terminator and does not know the size of faceName, so a longer face
// name would have to be checked against the array first.
LogFont DejaVu(int32_t height, int32_t weight = 400) {
    LogFont lf;
    std::u16string face = u"DejaVu Sans";
    face.copy(lf.faceName, face.size());
    lf.height = height;
    lf.weight = weight;
    return lf;
}

// The bounding box of the pixels that differ from white, or a null rect.
QRect InkBox(const QImage& image) {
    // Starts as a null rect, which adds nothing to a union, so the first differing pixel sets the
    // box by itself. An image that is white throughout returns it unchanged.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

class QtCanvasTest : public testing::Test {
  protected:
    // The canvas keeps a pointer to the image, so the image has to be declared first: it is then
    // built before the canvas and destroyed after it.
    QImage image = MakeBackingImage(600, 120, 96);
    QtCanvas canvas{&image};
};

TEST_F(QtCanvasTest, DeviceCapsComeFromTheImage) {
    EXPECT_EQ(canvas.GetDeviceCaps(DeviceCap::LogPixelsX), 96);
    EXPECT_EQ(canvas.GetDeviceCaps(DeviceCap::LogPixelsY), 96);
    EXPECT_EQ(canvas.GetDeviceCaps(DeviceCap::HorzRes), 600);
    EXPECT_EQ(canvas.GetDeviceCaps(DeviceCap::VertRes), 120);
}

TEST_F(QtCanvasTest, NegativeHeightIsTheCharacterHeight) {
    FontHandle font = canvas.CreateFontIndirect(DejaVu(-21));
    ASSERT_NE(font, nullptr);
    canvas.SelectFont(font);
    TextMetrics tm = canvas.GetTextMetrics();
    // The character height is the cell without its internal leading, so a height of -21 must give
    // 21 here, while tmHeight itself comes out larger.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 21);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmInternalLeading, 0);  // DejaVu's cell is taller than its em
}

TEST_F(QtCanvasTest, PositiveHeightIsTheCellHeight) {
    for (int32_t cell : {16, 25, 40}) {
        FontHandle font = canvas.CreateFontIndirect(DejaVu(cell));
        ASSERT_NE(font, nullptr);
        canvas.SelectFont(font);
        // The font is scaled to make its whole cell come close to the requested height; rounding
        // the ascent and descent to pixels may put it one off.
        EXPECT_NEAR(canvas.GetTextMetrics().tmHeight, cell, 1) << cell;
    }
}

TEST_F(QtCanvasTest, MaxCharWidthIsTheWidestLatin1Advance) {
    for (int32_t weight : {400, 700}) {
        canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-21, weight)));
        int32_t widest = 0;
        for (char16_t c = 0x20; c <= 0xFF; ++c)
            widest = std::max(widest, canvas.GetTextExtentPoint32(&c, 1).cx);
        EXPECT_EQ(canvas.GetMaxCharWidth(), widest);
        EXPECT_GT(widest, 0);
    }
}

// Each advance is measured when its character is first asked for, in any
// order; every one must be what measuring the whole Latin-1 table at once
// gives, for the kinds of font the reader makes (plain, bold, underlined, the
// platform's default face at a cell height).
TEST_F(QtCanvasTest, AdvancesMeasuredOnFirstUseAreTheWholeTables) {
    struct Case {
        const char* name;
        LogFont request;
    };
    LogFont underlined = DejaVu(-16);
    underlined.underline = true;
    LogFont defaultFace;
    defaultFace.height = 14;
    const Case cases[] = {{"plain", DejaVu(-16)},
                          {"bold", DejaVu(-29, 700)},
                          {"underlined", underlined},
                          {"default face by cell height", defaultFace}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontHandle font = canvas.CreateFontIndirect(c.request);
        ASSERT_NE(font, nullptr);
        canvas.SelectFont(font);
        // The same font as QtCanvas asks Qt for, measured in one batch.
        QFont qfont = QGuiApplication::font();
        if (c.request.faceName[0] != 0) qfont.setFamily(QStringLiteral("DejaVu Sans"));
        qfont.setKerning(false);
        qfont.setWeight(static_cast<QFont::Weight>(c.request.weight == 0 ? 400 : c.request.weight));
        qfont.setUnderline(c.request.underline);
        qfont.setPixelSize(c.request.height < 0 ? -c.request.height
                                                : PixelSizeForCellHeight(qfont, c.request.height));
        const QRawFont raw = QRawFont::fromFont(qfont);
        ASSERT_TRUE(raw.isValid());
        std::array<QChar, 256> chars;
        for (int i = 0; i < 256; ++i) chars[i] = QChar(static_cast<char16_t>(i));
        std::array<quint32, 256> glyphs{};
        int n = 256;
        ASSERT_TRUE(raw.glyphIndexesForChars(chars.data(), 256, glyphs.data(), &n));
        std::array<QPointF, 256> batch;
        ASSERT_TRUE(raw.advancesForGlyphIndexes(glyphs.data(), batch.data(), 256));
        // From the top down, so no character is measured in the batch's order.
        for (int i = 255; i >= 0; --i) {
            const char16_t ch = static_cast<char16_t>(i);
            EXPECT_EQ(canvas.GetTextExtentPoint32(&ch, 1).cx, std::max(0, qRound(batch[i].x())))
                << "U+" << std::hex << i;
        }
    }
}

// The pixel size for a cell height comes from a probe copied from the font at
// its own size; it must be the size a font looked up afresh at the cell height
// gives, for the faces and weights the reader asks for and every cell height
// from the smallest to a large preview's.
TEST(PixelSizeForCellHeight, ACopiedProbeGivesWhatAFreshLookUpGives) {
    for (const char* family : {"", "DejaVu Sans", "DejaVu Serif"}) {
        for (int weight : {400, 700}) {
            QFont font = QGuiApplication::font();
            if (*family) font.setFamily(QString::fromLatin1(family));
            font.setKerning(false);
            font.setWeight(static_cast<QFont::Weight>(weight));
            for (int cell = 6; cell <= 72; ++cell) {
                QFont at = font;
                at.setPixelSize(cell);
                const QRawFont fresh = QRawFont::fromFont(at);
                ASSERT_TRUE(fresh.isValid());
                const qreal height = fresh.ascent() + fresh.descent();
                EXPECT_EQ(PixelSizeForCellHeight(font, cell),
                          qRound(cell * fresh.pixelSize() / height))
                    << (*family ? family : "the default face") << " weight " << weight << " cell "
                    << cell;
            }
        }
    }
}

TEST_F(QtCanvasTest, MaxCharWidthIsAskedForBeforeAnyMeasuring) {
    canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-23, 700)));
    const int32_t widest = canvas.GetMaxCharWidth();
    int32_t measured = 0;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        measured = std::max(measured, canvas.GetTextExtentPoint32(&c, 1).cx);
    EXPECT_EQ(widest, measured);
}

TEST_F(QtCanvasTest, KerningIsOff) {
    canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-40)));
    const std::u16string pair = u"AV";
    // With kerning, A and V would be moved together and the pair would be narrower than its two
    // advances. Callers can add up single widths only because the two sides agree.
    EXPECT_EQ(
        canvas.GetTextExtentPoint32(pair.data(), 2).cx,
        canvas.GetTextExtentPoint32(&pair[0], 1).cx + canvas.GetTextExtentPoint32(&pair[1], 1).cx);
}

TEST_F(QtCanvasTest, DrawnCellIsTheMeasuredExtent) {
    canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-21)));
    const std::u16string text = u"Wavy lines, quoth \u00C9mile: \u00AB fin \u00BB";
    Size size = canvas.GetTextExtentPoint32(text.data(), static_cast<int32_t>(text.size()));
    // In the opaque mode the text's cell is filled with this colour, so the box of changed pixels
    // is the whole cell and not just the glyphs. The rectangle leaves room on the right and below,
    // so nothing of the cell is clipped.
    canvas.SetBkColor(kYellow);
    canvas.DrawText(text.data(), static_cast<int32_t>(text.size()), {10, 20, 590, 100},
                    kDtLeft | kDtSingleLine | kDtNoPrefix);
    // Painting is ended before any pixel is read, so that the drawing is complete in the image.
    canvas.EndPainting();
    EXPECT_EQ(InkBox(image), QRect(10, 20, size.cx, size.cy));
}

TEST_F(QtCanvasTest, ARunIsDrawnWithTheAdvancesItWasMeasuredWith) {
    canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-21)));
    // An opaque background would let each single character's cell paint over ink its neighbour had
    // left there, and the two rows would differ for that reason alone.
    canvas.SetBkMode(BkMode::Transparent);
    const std::u16string text = u"Rhythm of 1234 -- AVATAR, \u00E9t\u00E9";
    const int32_t n = static_cast<int32_t>(text.size());
    canvas.DrawText(text.data(), n, {0, 0, 600, 40}, kDtLeft);
    int32_t x = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Centred in a box with room on both sides, so that the clip leaves
        // ink past the advance box as the whole run has it.
        const int32_t advance = canvas.GetTextExtentPoint32(&text[i], 1).cx;
        // The box is 20 pixels wider than the advance and starts 10 to the left, so centring puts
        // the character exactly at x. With an advance of 13, the offset is (33 - 13) / 2 = 10.
        canvas.DrawText(&text[i], 1, {x - 10, 60, x + advance + 10, 100}, kDtCenter);
        x += advance;
    }
    canvas.EndPainting();
    EXPECT_EQ(x, canvas.GetTextExtentPoint32(text.data(), n).cx);
    EXPECT_EQ(image.copy(0, 0, 600, 40), image.copy(0, 60, 600, 40));
    // QRect::right is the last column inside the box, so this allows the ink one column past the
    // summed advances.
    EXPECT_LE(InkBox(image.copy(0, 0, 600, 40)).right(), x);
}

TEST_F(QtCanvasTest, TextIsClippedToItsRectangle) {
    canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-21)));
    canvas.SetBkColor(kYellow);
    // The text is larger than this 40 by 10 rectangle both ways, so centring starts it to the left
    // of and above the rectangle. The yellow cell would then spill over on all four sides if it
    // were not clipped.
    canvas.DrawText(u"clipped text", -1, {20, 10, 60, 20}, kDtCenter | kDtVCenter);
    canvas.EndPainting();
    EXPECT_EQ(InkBox(image), QRect(20, 10, 40, 10));
}

TEST_F(QtCanvasTest, GlyphsReachingPastTheirAdvanceStayInTheMeasuredBox) {
    // Drawn as the view draws a run: in a rectangle exactly as large as its
    // measured extent. These glyphs' ink reaches left of, right of, above or
    // below their advance box in DejaVu Sans at 40 pixels.
    canvas.SelectFont(canvas.CreateFontIndirect(DejaVu(-40)));
    canvas.SetBkMode(BkMode::Transparent);
    for (const char16_t* glyph : {u"J", u"j", u"f", u"\u00C5", u"_"}) {
        // Each glyph starts on a white image. The EndPainting of the previous round has already
        // released it, and the canvas has to start painting anew for the next draw.
        image.fill(Qt::white);
        Size size = canvas.GetTextExtentPoint32(glyph, 1);
        const QRect box(100, 30, size.cx, size.cy);
        // The right and bottom edges are computed as start plus size, because QRect's own right
        // and bottom name the last pixel inside and would make the box one pixel too small.
        canvas.DrawText(glyph, 1,
                        {box.left(), box.top(), box.left() + size.cx, box.top() + size.cy},
                        kDtNoPrefix | kDtSingleLine | kDtVCenter | kDtCenter);
        canvas.EndPainting();
        QRect ink = InkBox(image);
        EXPECT_FALSE(ink.isNull()) << int(glyph[0]);
        EXPECT_TRUE(box.contains(ink)) << int(glyph[0]);
    }
}

TEST_F(QtCanvasTest, RectangleAndFillPaintTheirPixels) {
    canvas.Rectangle(10, 10, 50, 11);  // a one-pixel rule with the default pen
    PenHandle red = canvas.CreatePen(0, kRed);
    canvas.SelectPen(red);
    canvas.SelectBrush(canvas.GetStockBrush(kNullBrush));
    canvas.Rectangle(100, 20, 110, 30);
    // Right and bottom edges are exclusive, so this fills 3 by 2 pixels. For the same reason the
    // red frame above ends at pixel 109, 29 and not at 110, 30.
    canvas.FillRect({200, 20, 203, 22}, canvas.GetStockBrush(kBlackBrush));
    canvas.EndPainting();
    // The shapes are examined in separate cut-outs, since one box over the whole image would span
    // them all. Positions are relative to the cut-out: column 200 becomes 50 in the copy that
    // starts at 150.
    EXPECT_EQ(InkBox(image.copy(0, 0, 60, 15)), QRect(10, 10, 40, 1));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(100, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(109, 29), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(105, 25), qRgb(255, 255, 255));
    EXPECT_EQ(InkBox(image.copy(150, 0, 100, 50)), QRect(50, 20, 3, 2));
}

TEST(QtCanvasPainterTest, DrawsThroughABorrowedPainter) {
    // As a print job does: the caller owns the painter on its device.
    QImage page = MakeBackingImage(200, 100, 300);
    QPainter painter(&page);
    // The canvas only borrows the painter, so the caller ends it before the page is read, and the
    // painter has to outlive the canvas's drawing.
    QtCanvas canvas(&painter);
    EXPECT_EQ(canvas.GetDeviceCaps(DeviceCap::LogPixelsY), 300);
    canvas.FillRect({10, 10, 20, 20}, canvas.GetStockBrush(kBlackBrush));
    painter.end();
    EXPECT_EQ(InkBox(page), QRect(10, 10, 10, 10));
}

TEST_F(QtCanvasTest, BitmapsAreCopiedUnscaled) {
    Bitmap bitmap{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000}};
    canvas.DrawBitmap(bitmap, 30, 40);
    canvas.EndPainting();
    EXPECT_EQ(InkBox(image), QRect(30, 40, 2, 2));
    // Pixels are stored row by row, so the second value, green, lies one to the right of the top
    // left corner.
    EXPECT_EQ(image.pixel(31, 40), qRgb(0, 255, 0));
}

}  // namespace
}  // namespace kelvo

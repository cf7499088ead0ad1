// The widgets' backing canvas: an image at the screen's pixel ratio that the
// canvas draws on in logical pixels, made again on a new size or ratio.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/canvas/backing_canvas.h"

namespace kelvo {
namespace {

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

void FillBlack(QtCanvas& canvas, const Rect& rect) {
    canvas.FillRect(rect, canvas.GetStockBrush(kBlackBrush));
}

TEST(BackingCanvasTest, ImageIsAtTheRatioAndTheCanvasDrawsInLogicalPixels) {
    struct Row {
        QSize size;
        qreal ratio;
        QSize pixels;
    };
    const Row rows[] = {{{40, 30}, 1.0, {40, 30}},
                        {{40, 30}, 2.0, {80, 60}},
                        {{41, 31}, 1.5, {62, 47}},
                        {{0, 0}, 2.0, {2, 2}}};
    for (const Row& row : rows) {
        BackingCanvas backing;
        backing.Resize(row.size, row.ratio);
        const QImage& image = backing.Image();
        EXPECT_EQ(image.size(), row.pixels) << row.ratio;
        EXPECT_EQ(image.devicePixelRatio(), row.ratio);
        EXPECT_TRUE(AllWhite(image));
    }
    BackingCanvas backing;
    backing.Resize({20, 20}, 2.0);
    FillBlack(backing.Canvas(), {0, 0, 5, 5});
    const QImage& image = backing.Image();  // ends the painting: the fill is in it
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
}

// A bitmap made at the surface's ratio lands pixel for device pixel, its corner
// on a whole device pixel, at a fractional ratio too: a checkerboard, which any
// resampling would smear, comes through intact.
TEST(BackingCanvasTest, ABitmapAtTheSurfacesRatioIsCopiedPixelForPixel) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        Bitmap checker;
        checker.width = 14;
        checker.height = 14;
        checker.ratio = ratio;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x)
                checker.pixels.push_back((x + y) % 2 ? 0xFF000000u : 0xFFFFFFFFu);
        BackingCanvas backing;
        backing.Resize({30, 30}, ratio);
        EXPECT_EQ(backing.Canvas().PixelRatio(), ratio);
        backing.Canvas().DrawBitmap(checker, 3, 3);
        const QImage& image = backing.Image();
        const int corner = static_cast<int>(std::lround(3 * ratio));
        int wrong = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x)
                wrong += image.pixel(corner + x, corner + y) !=
                         ((x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(image.pixel(corner + 14, corner), qRgb(255, 255, 255));
    }
}

TEST(BackingCanvasTest, FollowsOnlyANewRatioAndKeepsItsFonts) {
    BackingCanvas backing;
    EXPECT_TRUE(backing.FollowRatio({10, 10}, 1.0));  // the first image is never kept
    LogFont request;
    request.height = -12;
    FontHandle font = backing.Canvas().CreateFontIndirect(request);
    ASSERT_NE(font, nullptr);
    backing.Canvas().SelectFont(font);
    FillBlack(backing.Canvas(), {0, 0, 10, 10});
    EXPECT_FALSE(backing.FollowRatio({10, 10}, 1.0));
    EXPECT_EQ(backing.Image().pixel(5, 5), qRgb(0, 0, 0));  // the same image, drawn on

    EXPECT_TRUE(backing.FollowRatio({10, 10}, 2.0));
    EXPECT_EQ(backing.Image().size(), QSize(20, 20));
    EXPECT_TRUE(AllWhite(backing.Image()));
    EXPECT_EQ(backing.Canvas().SelectedFont(), font);
    EXPECT_TRUE(backing.Canvas().DeleteFont(font));
}

TEST(BackingCanvasTest, ClearPaintsWhiteAndPaintOnCopiesTheImage) {
    BackingCanvas backing;
    backing.Resize({10, 10}, 1.0);
    FillBlack(backing.Canvas(), {2, 2, 6, 6});
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::red);
    backing.PaintOn(&target);
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(8, 8), qRgb(255, 255, 255));

    backing.Clear();
    EXPECT_TRUE(AllWhite(backing.Image()));
}

}  // namespace
}  // namespace kelvo

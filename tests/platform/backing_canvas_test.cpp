// The widgets' backing canvas: an image at the screen's pixel ratio that the
// canvas draws on in logical pixels, made again on a new size or ratio; and the
// deferred one, which keeps drawing calls instead and must show what the image
// would have.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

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

QPoint FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return {-2, -2};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return {x, y};
    return {-1, -1};
}

// Full frames and partial ones over them, as the client area draws: a white
// clear, text on opaque and transparent backgrounds, fills and outlines that
// overlap earlier drawing, a small picture, and the font deleted before the
// picture is looked at.
void DrawFrames(QtCanvas& canvas, QSize size) {
    LogFont request;
    const std::u16string face = u"DejaVu Sans";
    face.copy(request.faceName, face.size());
    request.height = -13;
    FontHandle font = canvas.CreateFontIndirect(request);
    ASSERT_NE(font, nullptr);
    const std::u16string text = u"In the beginning J\u00e9";
    for (int frame = 0; frame < 3; ++frame) {
        FontSelection selected(canvas, font);
        canvas.FillRect({0, 5, size.width(), size.height()}, canvas.GetStockBrush(kWhiteBrush));
        canvas.SetBkMode(BkMode::Opaque);
        canvas.SetBkColor(frame == 1 ? 0x00C0C0C0 : kWhite);
        canvas.SetTextColor(frame == 2 ? kBlue : kBlack);
        canvas.DrawText(text.data(), static_cast<int32_t>(text.size()), {3, 8 + frame, 90, 30}, 0);
        FillBlack(canvas, {10 + frame, 20, 30, 40});
        canvas.SetBkMode(BkMode::Transparent);
        canvas.DrawText(text.data(), static_cast<int32_t>(text.size()), {0, 25, 70, 45}, 0);
        PenSelection pen(canvas, canvas.GetStockPen(kBlackPen));
        canvas.Rectangle(40, 30 + frame, 75, 50);
        Bitmap dot{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80000000}};
        canvas.DrawBitmap(dot, 60 + frame, 10);
    }
    // A partial redraw over the last frame: the date bar alone.
    canvas.FillRect({0, size.height() - 10, size.width(), size.height()},
                    canvas.GetStockBrush(kLtGrayBrush));
    EXPECT_TRUE(canvas.DeleteFont(font));
}

TEST(DeferredBackingTest, ShowsWhatTheImageWouldHave) {
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QSize size(97, 61);
        BackingCanvas image;
        image.Resize(size, ratio);
        DrawFrames(image.Canvas(), size);
        BackingCanvas deferred(BackingCanvas::Making::Deferred);
        deferred.Resize(size, ratio);
        EXPECT_EQ(deferred.Canvas().GetDeviceCaps(DeviceCap::HorzRes),
                  image.Canvas().GetDeviceCaps(DeviceCap::HorzRes));
        EXPECT_EQ(deferred.Canvas().GetDeviceCaps(DeviceCap::LogPixelsY),
                  image.Canvas().GetDeviceCaps(DeviceCap::LogPixelsY));
        DrawFrames(deferred.Canvas(), size);
        const QImage drawn = deferred.Image().convertToFormat(QImage::Format_RGB32);
        const QImage expected = image.Image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(FirstDifference(drawn, expected), QPoint(-1, -1));
        // Each frame's clear paints over the frames before it.
        EXPECT_LT(deferred.KeptCalls(), 20u);
    }
}

TEST(DeferredBackingTest, KeepsAboutOneFrameOfCalls) {
    BackingCanvas deferred(BackingCanvas::Making::Deferred);
    deferred.Resize({50, 40}, 1.0);
    for (int step = 0; step < 500; ++step) {
        FillBlack(deferred.Canvas(), {0, 0, 50, 40});
        deferred.Canvas().FillRect({step % 40, 3, step % 40 + 5, 9},
                                   deferred.Canvas().GetStockBrush(kGrayBrush));
    }
    EXPECT_EQ(deferred.KeptCalls(), 2u);
}

TEST(DeferredBackingTest, PaintEventsDrawOnTheWidgetAndShowRecordedDrawing) {
    BackingCanvas deferred(BackingCanvas::Making::Deferred);
    deferred.Resize({10, 10}, 1.0);
    QImage first(10, 10, QImage::Format_RGB32);
    first.fill(Qt::red);
    // A paint event that draws: straight onto the widget.
    deferred.BeginDirect(&first);
    deferred.Clear();
    FillBlack(deferred.Canvas(), {0, 0, 3, 3});
    deferred.EndDirect(&first);
    EXPECT_EQ(first.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(first.pixel(5, 5), qRgb(255, 255, 255));
    // Drawing outside a paint event is shown by the next one.
    FillBlack(deferred.Canvas(), {6, 6, 9, 9});
    EXPECT_EQ(first.pixel(7, 7), qRgb(255, 255, 255));
    QImage second(10, 10, QImage::Format_RGB32);
    second.fill(Qt::red);
    deferred.BeginDirect(&second);
    deferred.EndDirect(&second);
    EXPECT_EQ(second.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(second.pixel(7, 7), qRgb(0, 0, 0));
    EXPECT_EQ(second.pixel(4, 4), qRgb(255, 255, 255));
    // A size change leaves a white picture, as a new image would be.
    deferred.Resize({12, 12}, 1.0);
    EXPECT_TRUE(AllWhite(deferred.Image()));
}

}  // namespace
}  // namespace kelvo

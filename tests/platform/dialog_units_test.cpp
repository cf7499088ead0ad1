// Dialog units to pixels: the window system's rounding with known metrics, and
// a real font measured on the offscreen platform.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/dialog/dialog_units.h"

namespace kelvo {
namespace {

TEST(DialogUnits, ConvertWithKnownMetrics) {
    struct Case {
        int32_t lettersExtent, charHeight;
        DialogBaseUnits base;
        int32_t width, height;  // of 160 x 160 units
    };
    const Case cases[] = {
        // 52 letters of 6 pixels on average, 13 high: the classic 6 x 13 units.
        {312, 13, {6, 13}, 240, 260},
        // An average of 6.5 rounds up, 6.48 down.
        {338, 13, {7, 13}, 280, 260},
        {337, 16, {6, 16}, 240, 320},
        {0, 0, {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lettersExtent);
        const DialogBaseUnits base = BaseUnitsFromMeasure(c.lettersExtent, c.charHeight);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(DialogUnitsToPixelsX(160, base), c.width);
        EXPECT_EQ(DialogUnitsToPixelsY(160, base), c.height);
    }
    // Quarters and eighths round half away from zero.
    EXPECT_EQ(DialogUnitsToPixelsX(1, {6, 13}), 2);    // 1.5
    EXPECT_EQ(DialogUnitsToPixelsX(3, {5, 13}), 4);    // 3.75
    EXPECT_EQ(DialogUnitsToPixelsY(3, {6, 13}), 5);    // 4.875
    EXPECT_EQ(DialogUnitsToPixelsY(-4, {6, 13}), -7);  // -6.5
}

TEST(DialogUnits, DialogFontIsTheDesktopsFontAtItsOwnSize) {
    const QFont font = DialogFont();
    EXPECT_EQ(font, QGuiApplication::font());
    EXPECT_EQ(font.family(), QFont().family());
    const QFontMetrics metrics(font);
    const DialogBaseUnits base = MeasureBaseUnits(font);
    EXPECT_EQ(base.y, metrics.height());
    EXPECT_GT(base.x, 0);
    EXPECT_EQ(DialogUnitsToPixels(QSize(160, 160), font),
              QSize(DialogUnitsToPixelsX(160, base), DialogUnitsToPixelsY(160, base)));
}

}  // namespace
}  // namespace kelvo

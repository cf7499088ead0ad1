// The year view's layout and drawing on the recording canvas: laid out for the
// text it is drawn in, so that a large font gets larger rows and squares and
// every word still fits its place; drawn in the canvas's palette.
#include "calendar_dialog/year_view.h"

#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.h"

namespace kelvo {
namespace {

constexpr int32_t kYear = 5785;

// A reader who has marked nothing.
const YearMarks* NoMarks(int32_t) {
    return nullptr;
}

AbsoluteDay MiddleOfTheYear() {
    return FirstDayOfHebrewYear(kYear) + 150;
}

struct TextCase {
    const char* name;
    RecordingMetrics metrics;
};

class YearViewText : public testing::TestWithParam<TextCase> {};

// Every word lies inside its rectangle whole: its cell's height and its extent.
TEST_P(YearViewText, EveryWordFitsItsPlace) {
    RecordingCanvas dc(GetParam().metrics);
    const YearView view = MakeYearView(kYear, MiddleOfTheYear(), NoMarks, YearViewTextOf(dc));
    const int32_t cell = GetParam().metrics.ascent + GetParam().metrics.descent;
    EXPECT_GE(view.square * 4, cell * 3 - 3);
    DrawYearView(dc, view);
    int words = 0;
    int32_t lastMonthEnd = 0;  // the month names stand apart
    for (const DrawRecord& r : dc.records) {
        if (r.kind != DrawRecord::Kind::Text) continue;
        ++words;
        if (r.format & kDtBottom) {
            EXPECT_LT(lastMonthEnd, r.textX) << std::string(r.text.begin(), r.text.end());
            lastMonthEnd = r.textX + r.extent;
        }
        const std::string text(r.text.begin(), r.text.end());
        EXPECT_GE(r.textY, r.rect.top) << text;
        EXPECT_LE(r.textY + cell, r.rect.bottom) << text;
        EXPECT_GE(r.textX, r.rect.left) << text;
        EXPECT_LE(r.textX + r.extent, r.rect.right) << text;
        EXPECT_LE(r.rect.right, view.width) << text;
        EXPECT_LE(r.rect.bottom, view.height) << text;
    }
    EXPECT_GE(words, 1 + 12 + 7 + 1 + 4);  // title, months, weekdays, summary, legend
}

RecordingMetrics Letters(int32_t width, int32_t ascent, int32_t descent) {
    RecordingMetrics m;
    m.charWidth = width;
    m.ascent = ascent;
    m.descent = descent;
    return m;
}

INSTANTIATE_TEST_SUITE_P(Sizes, YearViewText,
                         testing::Values(TextCase{"SmallFont", Letters(7, 11, 3)},
                                         TextCase{"EightPointFont", Letters(7, 12, 4)},
                                         TextCase{"SixteenPointFont", Letters(10, 17, 5)},
                                         TextCase{"VeryLargeFont", Letters(16, 30, 8)}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

// A 16-pixel line of 7-pixel letters gives the layout it always had.
TEST(YearView, TheClassicLayoutForAnEightPointFont) {
    const YearView view = MakeYearView(kYear, MiddleOfTheYear(), NoMarks);
    EXPECT_EQ(view.pitch, 14);
    EXPECT_EQ(view.square, 12);
    EXPECT_EQ(view.gridLeft, 24);
    EXPECT_EQ(view.gridTop, 40);
    EXPECT_EQ(view.width, 24 + view.weeks * 14 + 8);
    EXPECT_EQ(view.height, 40 + 7 * 14 + 44);
}

// The page, the words and the marks come from the canvas's palette: the
// classic colours in Light, the dark palette's when handed one.
TEST(YearView, DrawnInTheCanvasPalette) {
    ColorPalette dark = LightPalette();
    dark.dark = true;
    dark.page = 0x00101010;
    dark.text = 0x00E0E0E0;
    dark.studyFuture = 0x00303030;
    dark.studyToday = 0x00FFA040;
    for (const ColorPalette* colors : {&LightPalette(), static_cast<const ColorPalette*>(&dark)}) {
        SCOPED_TRACE(colors->dark ? "dark" : "light");
        RecordingCanvas dc;
        dc.UseColors(colors);
        const YearView view = MakeYearView(kYear, MiddleOfTheYear(), NoMarks);
        DrawYearView(dc, view);
        ASSERT_FALSE(dc.records.empty());
        EXPECT_EQ(dc.records.front().kind, DrawRecord::Kind::Fill);
        EXPECT_EQ(dc.records.front().color, colors->page);
        bool future = false;
        bool today = false;
        for (const DrawRecord& r : dc.records) {
            if (r.kind == DrawRecord::Kind::Text) {
                EXPECT_EQ(r.textColor, colors->text);
            }
            if (r.kind != DrawRecord::Kind::Fill) continue;
            future |= r.color == colors->studyFuture;
            today |= r.color == colors->studyToday;
        }
        EXPECT_TRUE(future);
        EXPECT_TRUE(today);
    }
}

}  // namespace
}  // namespace kelvo

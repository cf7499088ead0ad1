// The reader's palettes: Light is the classic colours, a light desktop gives
// exactly Light, and every text colour the drawing uses keeps a WCAG contrast
// of at least 4.5:1 on its background in the dark palettes made from desktops.
#include "platform/canvas/color_palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>

#include "platform/canvas/canvas.h"
#include "platform/canvas/qt_canvas.h"

namespace kelvo {
namespace {

constexpr ColorRef Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

struct Pair {
    const char* name;
    ColorRef text;
    ColorRef background;
};

// Every text-on-background pair the drawing uses.
std::vector<Pair> TextPairs(const ColorPalette& p) {
    return {
        {"lesson text and verse labels on the page", p.text, p.page},
        {"titles on the page", p.title, p.page},
        {"search hit", p.hitText, p.hitBack},
        {"banner title", p.bannerText, p.bannerBack},
        {"caption", p.captionText, p.captionBack},
        {"calendar cell", p.cellText, p.cellBack},
        {"highlighted calendar cell", p.cellMarkText, p.cellMarkBack},
        {"About link on the dialog", p.link, p.window},
        {"drawn pictures' ink on their paper", p.iconInk, p.iconPaper},
        {"calendar foot on the dialog", p.windowText, p.window},
        {"civil day in a calendar cell", p.studyText, p.cellBack},
        {"year view's words on its page", p.text, p.page},
    };
}

// The study marks: shapes, not text, kept 3:1 from what they are drawn on
// (WCAG's ratio for graphics).
std::vector<Pair> MarkPairs(const ColorPalette& p) {
    return {
        {"a day read on a cell", p.studyRead, p.cellBack},
        {"a day missed on a cell", p.studyMissed, p.cellBack},
        {"a day missed on its fill", p.studyMissed, p.studyMissedFill},
        {"today's frame on a cell", p.studyToday, p.cellBack},
        {"today's frame on a day to come", p.studyToday, p.studyFuture},
    };
}

TEST(ColorPaletteTest, ContrastFollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kWhite), 1.0);
    EXPECT_NEAR(ContrastRatio(kBlue, kWhite), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(kBlue, kYellow), 8.00, 0.01);
    EXPECT_NEAR(ContrastRatio(kRed, kYellow), 3.72, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb(0x77, 0x77, 0x77), kWhite), 4.48, 0.01);
}

TEST(ColorPaletteTest, LightIsTheClassicColours) {
    const ColorPalette& light = LightPalette();
    EXPECT_FALSE(light.dark);
    EXPECT_EQ(light.page, kWhite);
    EXPECT_EQ(light.text, kBlack);
    EXPECT_EQ(light.title, kBlue);
    EXPECT_EQ(light.hitText, kBlue);
    EXPECT_EQ(light.hitBack, kYellow);
    EXPECT_EQ(light.bannerText, kRed);
    EXPECT_EQ(light.bannerBack, kYellow);
    EXPECT_EQ(light.captionText, kBlack);
    EXPECT_EQ(light.captionBack, 0x00C0C0C0u);
    EXPECT_EQ(light.cellMarkText, kWhite);
    EXPECT_EQ(light.cellMarkBack, kBlack);
    EXPECT_EQ(light.link, kBlue);
}

TEST(ColorPaletteTest, ALightDesktopGivesExactlyLight) {
    DesktopColors fusion{Rgb(0xef, 0xef, 0xef), kBlack, kWhite, kBlack,
                         Rgb(0x30, 0x8c, 0xc6), kWhite, kBlue};
    const ColorPalette p = PaletteFromDesktop(fusion);
    EXPECT_FALSE(p.dark);
    EXPECT_EQ(p.page, kWhite);
    EXPECT_EQ(p.title, kBlue);
    EXPECT_EQ(p.hitBack, kYellow);
    EXPECT_EQ(p.captionBack, 0x00C0C0C0u);
}

// Light keeps the classic colours; of them only the banner's red on yellow
// falls short (3.7:1).
TEST(ColorPaletteTest, LightPairsReachFourAndAHalfButTheClassicBanner) {
    for (const Pair& pair : TextPairs(LightPalette())) {
        const double ratio = ContrastRatio(pair.text, pair.background);
        if (std::string(pair.name) == "banner title") {
            EXPECT_NEAR(ratio, 3.72, 0.01);
            continue;
        }
        EXPECT_GE(ratio, 4.5) << pair.name;
    }
    for (const Pair& pair : MarkPairs(LightPalette()))
        EXPECT_GE(ContrastRatio(pair.text, pair.background), 3.0) << pair.name;
}

struct DesktopCase {
    const char* name;
    DesktopColors colors;
};

class DarkPaletteTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DarkPaletteTest, EveryTextPairReachesFourAndAHalf) {
    const ColorPalette p = PaletteFromDesktop(GetParam().colors);
    ASSERT_TRUE(p.dark);
    EXPECT_EQ(p.page, GetParam().colors.base);
    for (const Pair& pair : TextPairs(p)) {
        EXPECT_GE(ContrastRatio(pair.text, pair.background), 4.5)
            << pair.name << " " << std::hex << pair.text << " on " << pair.background;
    }
    for (const Pair& pair : MarkPairs(p)) {
        EXPECT_GE(ContrastRatio(pair.text, pair.background), 3.0)
            << pair.name << " " << std::hex << pair.text << " on " << pair.background;
    }
    // The titles stay apart from the body text.
    EXPECT_NE(p.title, p.text);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DarkPaletteTest,
    ::testing::Values(
        DesktopCase{"ReadersOwnDark", DarkDesktopColors()},
        DesktopCase{"BreezeDark",
                    {Rgb(0x20, 0x23, 0x26), Rgb(0xfc, 0xfc, 0xfc), Rgb(0x14, 0x16, 0x18),
                     Rgb(0xfc, 0xfc, 0xfc), Rgb(0x3d, 0xae, 0xe9), Rgb(0xfc, 0xfc, 0xfc),
                     Rgb(0x1d, 0x99, 0xf3)}},
        // A desktop whose own colours fall short: grey text, a dark blue link,
        // a highlight as light as its text.
        DesktopCase{"PoorContrast",
                    {Rgb(0x30, 0x30, 0x30), Rgb(0x70, 0x70, 0x70), Rgb(0x28, 0x28, 0x28),
                     Rgb(0x60, 0x60, 0x60), Rgb(0xc0, 0xc0, 0xc0), Rgb(0xd0, 0xd0, 0xd0),
                     Rgb(0x00, 0x00, 0x80)}},
        DesktopCase{"BlackPage", {kBlack, kWhite, kBlack, kWhite, kBlue, kWhite, kBlue}}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });

TEST(ColorPaletteTest, WithContrastMovesOnlyAsFarAsNeeded) {
    // Already enough: unchanged.
    EXPECT_EQ(WithContrast(kBlack, kWhite, 4.5), kBlack);
    // Grey on white goes darker, grey on black lighter, each just past 4.5.
    const ColorRef onWhite = WithContrast(Rgb(0xa0, 0xa0, 0xa0), kWhite, 4.5);
    EXPECT_GE(ContrastRatio(onWhite, kWhite), 4.5);
    EXPECT_LT(ContrastRatio(onWhite, kWhite), 5.5);
    const ColorRef onBlack = WithContrast(Rgb(0x30, 0x30, 0x30), kBlack, 4.5);
    EXPECT_GE(ContrastRatio(onBlack, kBlack), 4.5);
    EXPECT_LT(ContrastRatio(onBlack, kBlack), 5.5);
}

TEST(ColorPaletteTest, APrinterCanvasStaysLightWhateverTheScreenShows) {
    ColorPalette dark = PaletteFromDesktop(DarkDesktopColors());
    SetScreenPalette(dark);
    // A printer's canvas is a QtCanvas that nobody hands the screen palette.
    QImage page(8, 8, QImage::Format_ARGB32_Premultiplied);
    QtCanvas printer(&page);
    EXPECT_FALSE(printer.Colors().dark);
    EXPECT_EQ(printer.Colors().page, kWhite);
    EXPECT_EQ(printer.Colors().text, kBlack);
    printer.UseColors(&ScreenPalette());
    EXPECT_TRUE(printer.Colors().dark);
    printer.UseColors(nullptr);
    EXPECT_FALSE(printer.Colors().dark);
    SetScreenPalette(LightPalette());
}

}  // namespace
}  // namespace kelvo

/*
 * Turns a desktop's colours into the set of colours drawn with, and holds the set in use on
 * screen. PaletteFromDesktop hands back the light record or builds a dark one, passing colours
 * through WithContrast, which blends in small steps until ContrastRatio is satisfied. The screen
 * record starts as a copy of the light one and changes only through SetScreenPalette.
 */
#include "platform/canvas/color_palette.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Channels must be 0 to 255, since nothing is masked: Rgb(0x6c, 0xb6, 0xff) gives 0x00FFB66C, red
// in the low byte.
constexpr ColorRef Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}
uint32_t Red(ColorRef c) {
    return c & 0xFF;
}
uint32_t Green(ColorRef c) {
    return (c >> 8) & 0xFF;
}
uint32_t Blue(ColorRef c) {
    return (c >> 16) & 0xFF;
}

double Linear(uint32_t channel) {
    const double s = channel / 255.0;
    // The sRGB curve is a straight line near black, here for channels 0 to 10, and a power above
    // that.
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// a moved towards b by t (0..1), per channel, rounded.
ColorRef Mix(ColorRef a, ColorRef b, double t) {
    auto mix = [t](uint32_t x, uint32_t y) {
        // The subtraction is done in double because an unsigned y - x would wrap whenever y is the
        // smaller.
        return static_cast<uint32_t>(std::lround(x + (static_cast<double>(y) - x) * t));
    };
    return Rgb(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)));
}

ColorPalette& Screen() {
    static ColorPalette palette = LightPalette();
    return palette;
}

}  // namespace

const ColorPalette& LightPalette() {
    // Every field keeps its default from ColorPalette; being static, the record can be pointed to
    // for as long as the program runs.
    static const ColorPalette light{};
    return light;
}

double RelativeLuminance(ColorRef c) {
    return 0.2126 * Linear(Red(c)) + 0.7152 * Linear(Green(c)) + 0.0722 * Linear(Blue(c));
}

double ContrastRatio(ColorRef a, ColorRef b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The order of the two colours doesn't matter. Black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColorRef WithContrast(ColorRef color, ColorRef background, double ratio) {
    if (ContrastRatio(color, background) >= ratio) return color;
    // Towards whichever end leaves more room against the background.
    const double lb = RelativeLuminance(background);
    // White wins up to a background luminance of about 0.179, black above it. Even there the
    // better end gives about 4.58, so 4.5 can be reached on any background.
    const ColorRef end = (1.05 / (lb + 0.05) >= (lb + 0.05) / 0.05) ? Rgb(255, 255, 255) : 0;
    for (int step = 1; step <= 64; ++step) {
        const ColorRef moved = Mix(color, end, step / 64.0);
        if (ContrastRatio(moved, background) >= ratio) return moved;
    }
    // Reached only when the pure end colour, tried at step 64, still misses the ratio.
    return end;
}

ColorPalette PaletteFromDesktop(const DesktopColors& d) {
    // Equal luminances count as light, so an all-zero DesktopColors yields Light.
    if (RelativeLuminance(d.text) <= RelativeLuminance(d.base)) return LightPalette();
    constexpr double kRatio = 4.5;
    // Starts with Light's values, so a field added to ColorPalette but not set below stays light.
    // Backgrounds are set before the colours measured against them.
    ColorPalette p;
    p.dark = true;
    p.page = d.base;
    p.text = WithContrast(d.text, p.page, kRatio);
    p.title = WithContrast(d.link, p.page, kRatio);
    p.hitBack = d.highlight;
    p.hitText = WithContrast(d.highlightedText, p.hitBack, kRatio);
    p.window = d.window;
    p.bannerBack = d.window;
    p.bannerText = WithContrast(Rgb(0xFF, 0x80, 0x60), p.bannerBack, kRatio);
    p.bannerOuter = p.bannerText;
    p.bannerMiddle = p.page;
    p.bannerInner = WithContrast(d.link, p.bannerBack, kRatio);
    p.captionBack = d.window;
    p.captionText = WithContrast(d.windowText, p.captionBack, kRatio);
    p.cellBack = p.page;
    p.cellText = p.text;
    p.cellMarkBack = p.hitBack;
    p.cellMarkText = p.hitText;
    p.link = WithContrast(d.link, p.window, kRatio);
    p.windowText = WithContrast(d.windowText, p.window, kRatio);
    // The marks are no text: 3:1 against the page, as for any drawn shape.
    p.studyText = WithContrast(Mix(p.text, p.page, 0.3), p.page, kRatio);
    p.studyRead = WithContrast(Rgb(0x3c, 0xa0, 0x46), p.page, 3.0);
    p.studyMissed = WithContrast(Rgb(0xf0, 0x60, 0x60), p.page, 3.0);
    // With DarkDesktopColors the red channel goes from 30 a quarter of the way to 240, giving 83.
    p.studyMissedFill = Mix(p.page, p.studyMissed, 0.25);
    p.studyFuture = Mix(p.page, p.text, 0.18);
    // Today's frame stands out from the page and from the day-to-come grey it
    // frames, which is the lighter of the two.
    p.studyToday = WithContrast(WithContrast(d.link, p.page, 3.0), p.studyFuture, 3.0);
    p.iconPaper = p.page;
    p.iconInk = WithContrast(d.windowText, p.page, kRatio);
    p.iconAccent = WithContrast(d.link, p.page, 3.0);
    return p;
}

DesktopColors DarkDesktopColors() {
    DesktopColors d;
    d.window = Rgb(0x2d, 0x2d, 0x30);
    d.windowText = Rgb(0xe8, 0xe8, 0xe8);
    d.base = Rgb(0x1e, 0x1e, 0x1e);
    d.text = Rgb(0xe0, 0xe0, 0xe0);
    d.highlight = Rgb(0x26, 0x4f, 0x78);
    d.highlightedText = Rgb(0xff, 0xff, 0xff);
    d.link = Rgb(0x6c, 0xb6, 0xff);
    return d;
}

const ColorPalette& ScreenPalette() {
    return Screen();
}
void SetScreenPalette(const ColorPalette& palette) {
    // Overwrites the record in place, so references already obtained from ScreenPalette see the
    // new colours.
    Screen() = palette;
}

}  // namespace kelvo

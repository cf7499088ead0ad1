// The colours the reader draws with: one record for the lesson page, its
// titles, labels, search highlight and banner, the caption bar, the calendar's
// cells, the outline and the drawn pictures. Light holds the reader's classic
// colours; a dark desktop's palette is turned into a record of the same shape,
// with every text colour pushed far enough from its background to keep a
// contrast of at least 4.5:1 (WCAG 2). Qt-free: the Qt side hands in the
// desktop's colours as plain values.
#pragma once

#include <cstdint>

namespace kelvo {

using ColorRef = uint32_t;  // 0x00BBGGRR

struct ColorPalette {
    bool dark = false;
    ColorRef page = 0x00FFFFFF;     // the lesson page and the outline
    ColorRef text = 0x00000000;     // lesson text, verse labels, outline entries, rules
    ColorRef title = 0x00FF0000;    // large bold titles (blue)
    ColorRef hitText = 0x00FF0000;  // the search hit
    ColorRef hitBack = 0x0000FFFF;
    // The search banner's title: red on yellow in Light, the classic colours,
    // whose contrast (3.7:1) is the one pair below 4.5:1.
    ColorRef bannerText = 0x000000FF;
    ColorRef bannerBack = 0x0000FFFF;
    ColorRef bannerOuter = 0x000000FF;  // the banner's three frames, outside in
    ColorRef bannerMiddle = 0x00FFFFFF;
    ColorRef bannerInner = 0x00FF0000;
    ColorRef captionText = 0x00000000;  // the date caption bar
    ColorRef captionBack = 0x00C0C0C0;
    ColorRef cellText = 0x00000000;  // calendar cells and the year box
    ColorRef cellBack = 0x00FFFFFF;
    ColorRef cellMarkText = 0x00FFFFFF;  // a highlighted (inverted) cell
    ColorRef cellMarkBack = 0x00000000;
    ColorRef link = 0x00FF0000;        // the About box's link, on the dialog's window colour
    ColorRef window = 0x00F0F0F0;      // dialogs' background (the link's background)
    ColorRef windowText = 0x00000000;  // text drawn on it (the calendar's foot line)
    // The study marks, on the cells and on the year view's page: the civil day
    // (text, grey), a day read (green), a day missed (a red line on pale red),
    // a day to come (pale grey) and today's frame (blue).
    ColorRef studyText = 0x00606060;
    ColorRef studyRead = 0x00207000;
    ColorRef studyMissed = 0x000000C0;
    ColorRef studyMissedFill = 0x00D8D8F8;
    ColorRef studyFuture = 0x00E4E4E4;
    ColorRef studyToday = 0x00C05000;
    ColorRef iconInk = 0x00202020;  // drawn pictures: strokes, marks, fills
    ColorRef iconAccent = 0x00B85F1C;
    ColorRef iconPaper = 0x00FFFFFF;
};

// The desktop's colours a palette is made from (Qt's window, base, text,
// highlight, highlighted text and link roles).
struct DesktopColors {
    ColorRef window = 0;
    ColorRef windowText = 0;
    ColorRef base = 0;
    ColorRef text = 0;
    ColorRef highlight = 0;
    ColorRef highlightedText = 0;
    ColorRef link = 0;
};

// Which palette the reader uses; stored as its number.
enum class ColorScheme : int32_t { FollowDesktop = 0, Light = 1, Dark = 2 };

// The classic colours (a light desktop's, and the printed page's).
const ColorPalette& LightPalette();
// Colours for a desktop: exactly Light when its text is darker than its base,
// otherwise a dark palette built from its colours (window kept for the link).
ColorPalette PaletteFromDesktop(const DesktopColors& desktop);
// The reader's own dark desktop colours, used when Dark is chosen.
DesktopColors DarkDesktopColors();

// WCAG 2 relative luminance (0..1) and contrast ratio (1..21).
double RelativeLuminance(ColorRef color);
double ContrastRatio(ColorRef a, ColorRef b);
// color, moved towards white or black (whichever gives more room against
// background) just far enough to reach the ratio.
ColorRef WithContrast(ColorRef color, ColorRef background, double ratio);

// The palette screen drawing uses (Light until the reader sets another); a
// canvas on the screen reads it at every drawing step.
const ColorPalette& ScreenPalette();
void SetScreenPalette(const ColorPalette& palette);

}  // namespace kelvo

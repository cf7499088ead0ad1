// Dialog sizes given in dialog units, converted through the dialog's font the
// way the window system converts them, so that a dialog grows with its font.
//
// A horizontal dialog unit is a quarter of the font's average character width,
// averaged over the 52 ASCII letters; a vertical unit is an eighth of its
// character height (ascent plus descent). The arithmetic is kept apart from the
// measuring, so it can be checked with known metrics.
#pragma once

#include <QFont>
#include <QSize>
#include <cstdint>

namespace kelvo {

struct DialogBaseUnits {
    int32_t x = 0;  // the average character width in pixels
    int32_t y = 0;  // the character height in pixels
    friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

// From the extent of "A..Za..z" in one run and the character height; the
// average is rounded to the nearest pixel, halves up.
DialogBaseUnits BaseUnitsFromMeasure(int32_t lettersExtent, int32_t charHeight);

// units * base / 4 horizontally and units * base / 8 vertically, rounded to the
// nearest pixel, halves away from zero.
int32_t DialogUnitsToPixelsX(int32_t units, DialogBaseUnits base);
int32_t DialogUnitsToPixelsY(int32_t units, DialogBaseUnits base);

// The dialogs' font: the desktop's own (the application's default font), at
// the size the desktop gives it, so that the dialogs grow with a large font.
QFont DialogFont();

// The base units of a font, measured without kerning.
DialogBaseUnits MeasureBaseUnits(const QFont& font);

// A size in dialog units as pixels of the font's base units.
QSize DialogUnitsToPixels(QSize units, const QFont& font);

}  // namespace kelvo

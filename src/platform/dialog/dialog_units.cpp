/*
 * Converts dialog units to pixels in two steps: MeasureBaseUnits turns a font into base units, and
 * Scale applies them to each axis. BaseUnitsFromMeasure and the two axis functions are plain
 * integer arithmetic with no state.
 */
#include "platform/dialog/dialog_units.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

namespace kelvo {
namespace {

constexpr int32_t kLetterCount = 52;

// units * base / divisor rounded half away from zero, in 64 bits.
int32_t Scale(int32_t units, int32_t base, int32_t divisor) {
    // The product can pass 32 bits, so it is widened first. Rounding works on the magnitude: -2
    // units at base 7 give 14, (14 + 2) / 4 = 4, so -4.
    const int64_t product = static_cast<int64_t>(units) * base;
    const int64_t magnitude = (product < 0 ? -product : product) + divisor / 2;
    const int64_t quotient = magnitude / divisor;
    return static_cast<int32_t>(product < 0 ? -quotient : quotient);
}

}  // namespace

// An extent of 338 gives 338 / 26 = 13, (13 + 1) / 2 = 7 for an average of 6.5; 337 gives 12, then
// 6.
DialogBaseUnits BaseUnitsFromMeasure(int32_t lettersExtent, int32_t charHeight) {
    // Twice the average, truncated, then halved with rounding.
    return {(lettersExtent / (kLetterCount / 2) + 1) / 2, charHeight};
}

int32_t DialogUnitsToPixelsX(int32_t units, DialogBaseUnits base) {
    return Scale(units, base.x, 4);
}

int32_t DialogUnitsToPixelsY(int32_t units, DialogBaseUnits base) {
    return Scale(units, base.y, 8);
}

QFont DialogFont() {
    return QGuiApplication::font();
}

DialogBaseUnits MeasureBaseUnits(const QFont& font) {
    QFont unkerned = font;
    unkerned.setKerning(false);
    const QFontMetrics metrics(unkerned);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return BaseUnitsFromMeasure(metrics.horizontalAdvance(letters), metrics.height());
}

QSize DialogUnitsToPixels(QSize units, const QFont& font) {
    const DialogBaseUnits base = MeasureBaseUnits(font);
    return {DialogUnitsToPixelsX(units.width(), base), DialogUnitsToPixelsY(units.height(), base)};
}

}  // namespace kelvo

// The reader's colour scheme on the Qt side: reads the desktop's palette into
// the plain DesktopColors, gives the widgets a palette for the chosen scheme
// and sets the screen palette the drawing takes its colours from.
#pragma once

#include <QPalette>

#include "platform/canvas/color_palette.h"

namespace kelvo {

DesktopColors DesktopColorsOf(const QPalette& palette);
// The widgets' palette of Dark (made from DarkDesktopColors).
QPalette DarkWidgetPalette();
// Applies a scheme: Light and Dark set the application's palette (the style's
// light one, or the dark one); Follow the Desktop puts back the palette the
// desktop gave at start. Then the screen palette is made from the palette in
// force. Returns the screen palette.
const ColorPalette& ApplyColorScheme(ColorScheme scheme);
// ColorRef <-> QColor.
QColor QColorOfRef(ColorRef color);
ColorRef RefOfQColor(const QColor& color);

}  // namespace kelvo

/*
 * Turns a colour scheme into two matching sets of colours: the Qt palette for the widgets and the
 * screen palette for the drawing. ApplyColorScheme picks the Qt palette, reduces it to
 * DesktopColors and derives the screen colours from those. The desktop's own palette is kept from
 * the first call, before setPalette replaces it.
 */
#include "platform/shell/desktop_palette.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <optional>

namespace kelvo {
namespace {

// The palette the desktop handed the application before any scheme was applied.
std::optional<QPalette>& DesktopPalette() {
    static std::optional<QPalette> palette;
    return palette;
}

}  // namespace

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
QColor QColorOfRef(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The inverse packing; alpha is dropped.
ColorRef RefOfQColor(const QColor& c) {
    return static_cast<ColorRef>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

DesktopColors DesktopColorsOf(const QPalette& p) {
    DesktopColors d;
    d.window = RefOfQColor(p.color(QPalette::Window));
    d.windowText = RefOfQColor(p.color(QPalette::WindowText));
    d.base = RefOfQColor(p.color(QPalette::Base));
    d.text = RefOfQColor(p.color(QPalette::Text));
    d.highlight = RefOfQColor(p.color(QPalette::Highlight));
    d.highlightedText = RefOfQColor(p.color(QPalette::HighlightedText));
    d.link = RefOfQColor(p.color(QPalette::Link));
    return d;
}

QPalette DarkWidgetPalette() {
    const DesktopColors d = DarkDesktopColors();
    QPalette p;
    p.setColor(QPalette::Window, QColorOfRef(d.window));
    p.setColor(QPalette::WindowText, QColorOfRef(d.windowText));
    p.setColor(QPalette::Base, QColorOfRef(d.base));
    p.setColor(QPalette::AlternateBase, QColorOfRef(d.window));
    p.setColor(QPalette::Text, QColorOfRef(d.text));
    p.setColor(QPalette::Button, QColorOfRef(d.window));
    p.setColor(QPalette::ButtonText, QColorOfRef(d.windowText));
    p.setColor(QPalette::ToolTipBase, QColorOfRef(d.base));
    p.setColor(QPalette::ToolTipText, QColorOfRef(d.text));
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColorOfRef(d.highlight));
    p.setColor(QPalette::HighlightedText, QColorOfRef(d.highlightedText));
    p.setColor(QPalette::Link, QColorOfRef(d.link));
    p.setColor(QPalette::LinkVisited, QColorOfRef(d.link));
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x54));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x44));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x33));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    p.setColor(QPalette::Shadow, Qt::black);
    // setColor without a group writes the active, inactive and disabled groups alike, so the
    // disabled grey has to come after the calls above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

const ColorPalette& ApplyColorScheme(ColorScheme scheme) {
    // Read on the first call only: later the application's palette is one that this function set.
    if (!DesktopPalette()) DesktopPalette() = QGuiApplication::palette();
    QPalette palette = *DesktopPalette();
    if (scheme == ColorScheme::Dark) {
        palette = DarkWidgetPalette();
    } else if (scheme == ColorScheme::Light) {
        const DesktopColors desktop = DesktopColorsOf(palette);
        // A light desktop keeps its own palette under Light; a dark one gives way to the style's
        // standard palette.
        if (PaletteFromDesktop(desktop).dark && QApplication::style())
            palette = QApplication::style()->standardPalette();
    }
    QApplication::setPalette(palette);
    ColorPalette colors = PaletteFromDesktop(DesktopColorsOf(palette));
    // Light draws in the fixed light colours, whatever the widgets' palette would yield.
    if (scheme == ColorScheme::Light) colors = LightPalette();
    SetScreenPalette(colors);
    return ScreenPalette();
}

}  // namespace kelvo

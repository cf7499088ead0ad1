/*
 * Draws the toolbar's pictures and the book picture as vector shapes, so one drawing serves each
 * size asked for. A public paint function picks three colours from the screen palette and the
 * enabled state, saves the painter, maps a fixed grid (16 x 16 for the toolbar, 32 x 32 for the
 * book) onto the target rectangle, draws in grid units and restores the painter. The toolbar
 * helpers set pen and brush freely, relying on that save and restore. Nothing is cached here, so a
 * palette change shows at the next paint.
 */
#include "platform/shell/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "platform/canvas/color_palette.h"

namespace kelvo {
namespace {

struct Palette {
    QColor ink;     // outlines and strokes
    QColor accent;  // arrows and marks
    QColor paper;   // fills behind the ink
};

// The lowest byte is red: 0x00B85F1C gives red 0x1C, green 0x5F, blue 0xB8. Bits above the third
// byte are ignored and the result is opaque.
QColor QColorOf(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The screen palette's icon colours (in Light exactly the classic ones); a
// disabled picture is its colours halfway to the paper.
Palette PaletteFor(bool enabled) {
    const ColorPalette& screen = ScreenPalette();
    if (screen.dark) {
        const QColor paper = QColorOf(screen.iconPaper);
        // Halves the distance to the paper per channel, in whole numbers: red 200 on paper red 41
        // gives 120. The paper itself is never dimmed, so it can serve as the fixed end.
        auto dim = [&](ColorRef c) {
            const QColor q = QColorOf(c);
            return enabled ? q
                           : QColor((q.red() + paper.red()) / 2, (q.green() + paper.green()) / 2,
                                    (q.blue() + paper.blue()) / 2);
        };
        return {dim(screen.iconInk), dim(screen.iconAccent), paper};
    }
    // The light colours are constants here, not read from the palette's icon fields; changing
    // those fields affects the dark pictures only.
    if (!enabled)
        return {QColor(0x9a, 0x9a, 0x9a), QColor(0xb4, 0xb4, 0xb4), QColor(0xee, 0xee, 0xee)};
    return {QColor(0x20, 0x20, 0x20), QColor(0x1c, 0x5f, 0xb8), QColor(0xff, 0xff, 0xff)};
}

// The width is in grid units and grows with the painter's scale: 1.0 on the 16-unit grid is 2
// pixels in a 32-pixel picture. Round caps also lengthen a line by half its width at both ends.
QPen Stroke(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A solid arrow pointing left (direction -1) or right (+1), centred at x.
void Arrow(QPainter& p, const Palette& c, qreal x, int direction) {
    QPainterPath path;
    // With x = 8 and direction -1 the tip is at 2.5, the back at 13.5 and the neck at 8.5; +1
    // mirrors these to 13.5, 2.5 and 7.5.
    const qreal tip = x + direction * 5.5;
    const qreal back = x - direction * 5.5;
    const qreal neck = x - direction * 0.5;
    path.moveTo(tip, 8);
    path.lineTo(neck, 2.5);
    path.lineTo(neck, 5.5);
    path.lineTo(back, 5.5);
    path.lineTo(back, 10.5);
    path.lineTo(neck, 10.5);
    path.lineTo(neck, 13.5);
    path.closeSubpath();
    p.setPen(Stroke(c.ink, 0.8));
    p.setBrush(c.accent);
    p.drawPath(path);
}

// A calendar page with today's square marked.
void Today(QPainter& p, const Palette& c) {
    p.setPen(Stroke(c.ink, 1.0));
    p.setBrush(c.paper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    // The header band goes over the page's top edge, so it must follow the page, whose fill would
    // cover it.
    p.setBrush(c.accent);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(Stroke(c.ink, 1.4));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 3.5));
    p.drawLine(QPointF(11.5, 1), QPointF(11.5, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRect(QRectF(6, 8, 4, 4));
}

// A capital A beside a small a.
void Font(QPainter& p, const Palette& c) {
    p.setPen(Stroke(c.ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(1.5, 14), QPointF(5.5, 2));
    p.drawLine(QPointF(5.5, 2), QPointF(9.5, 14));
    // At y 9.5 the legs stand at x 3 and 8, so the bar's round caps end inside their strokes.
    p.drawLine(QPointF(3.2, 9.5), QPointF(7.8, 9.5));
    p.setPen(Stroke(c.accent, 1.4));
    p.drawEllipse(QRectF(10, 9.5, 4, 4.5));
    p.drawLine(QPointF(14.5, 8.5), QPointF(14.5, 14.2));
}

// A magnifying glass; with again set, a small arrow for "once more".
void Search(QPainter& p, const Palette& c, bool again) {
    p.setPen(Stroke(c.ink, 1.5));
    p.setBrush(c.paper);
    p.drawEllipse(QRectF(1.5, 1.5, 8.5, 8.5));
    p.setPen(Stroke(c.ink, 2.6));
    // The lens has centre 5.75 and radius 4.25, so its rim crosses the diagonal near 8.76; the
    // handle's wide round cap reaches back from 9.2 to join it.
    p.drawLine(QPointF(9.2, 9.2), QPointF(14, 14));
    if (!again) return;
    p.setPen(Stroke(c.accent, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3.8, 5.75), QPointF(7.8, 5.75));
    p.drawLine(QPointF(6, 3.8), QPointF(7.9, 5.75));
    p.drawLine(QPointF(6, 7.7), QPointF(7.9, 5.75));
}

// A table of contents: bullets and lines, the middle one indented.
void SectionIndex(QPainter& p, const Palette& c) {
    p.setPen(Stroke(c.ink, 1.0));
    p.setBrush(c.paper);
    p.drawRect(QRectF(1.5, 0.5, 13, 15));
    const qreal rows[] = {4, 8, 12};
    for (int i = 0; i < 3; ++i) {
        const qreal indent = i == 1 ? 2.5 : 0;
        // Set anew for each row, because the line below leaves a pen that would outline the next
        // bullet.
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawRect(QRectF(3.5 + indent, rows[i] - 1, 2, 2));
        p.setPen(Stroke(c.ink, 1.2));
        // The indent moves only the start: the middle line runs from 9.5 to 12.5, and all three
        // end at the same x.
        p.drawLine(QPointF(7 + indent, rows[i]), QPointF(12.5, rows[i]));
    }
}

// A tick over a page: the day marked read.
void MarkRead(QPainter& p, const Palette& c) {
    p.setPen(Stroke(c.ink, 1.0));
    p.setBrush(c.paper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    QPainterPath tick;
    tick.moveTo(4, 8.5);
    tick.lineTo(7, 11.5);
    tick.lineTo(12.5, 4.5);
    p.setPen(Stroke(c.accent, 2.0));
    // A path is filled as if closed, even an open one, so the page's brush has to go before the
    // tick is drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

}  // namespace

// The icon engine asks this before copying baked pixels, which hold the light colours. It tests
// the same flag as PaletteFor, and the two must stay in agreement.
bool PicturesInLightColors() {
    return !ScreenPalette().dark;
}

void PaintToolbarImage(QPainter& painter, const QRectF& rect, ToolbarImage image, bool enabled) {
    const Palette c = PaletteFor(enabled);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    // Width and height scale separately, so a rectangle that is not square stretches the picture.
    painter.scale(rect.width() / 16.0, rect.height() / 16.0);
    // There is no default: a value without a case draws nothing, so a new picture needs its case
    // here.
    switch (image) {
        case ToolbarImage::PreviousDay:
            Arrow(painter, c, 8, -1);
            break;
        case ToolbarImage::Today:
            Today(painter, c);
            break;
        case ToolbarImage::NextDay:
            Arrow(painter, c, 8, +1);
            break;
        case ToolbarImage::Font:
            Font(painter, c);
            break;
        case ToolbarImage::Search:
            Search(painter, c, false);
            break;
        case ToolbarImage::SearchAgain:
            Search(painter, c, true);
            break;
        case ToolbarImage::SectionIndex:
            SectionIndex(painter, c);
            break;
        case ToolbarImage::MarkRead:
            MarkRead(painter, c);
            break;
    }
    painter.restore();
}

// An open book on a 32 x 32 grid: two pages, their lines, and a blue ribbon.
void PaintReaderImage(QPainter& p, const QRectF& rect, bool enabled) {
    const Palette c = PaletteFor(enabled);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.topLeft());
    p.scale(rect.width() / 32.0, rect.height() / 32.0);
    p.setPen(Stroke(c.ink, 1.4));
    p.setBrush(c.paper);
    QPainterPath left;
    left.moveTo(16, 8);
    left.cubicTo(12, 5, 6, 5, 2.5, 6.5);
    left.lineTo(2.5, 26.5);
    left.cubicTo(6, 25, 12, 25, 16, 28);
    left.closeSubpath();
    p.drawPath(left);
    // Maps x to 32 - x: the outer edge at 2.5 lands on 29.5, while the spine at 16 stays put, so
    // the pages meet there.
    p.drawPath(QTransform(-1, 0, 0, 1, 32, 0).map(left));
    p.setPen(Stroke(c.ink, 1.0));
    for (qreal y : {11.0, 14.5, 18.0, 21.5}) {
        p.drawLine(QPointF(5.5, y), QPointF(13, y + 0.5));
        p.drawLine(QPointF(19, y + 0.5), QPointF(26.5, y));
    }
    // The ribbon comes last because it covers part of the right page's upper lines. Its lower edge
    // is notched up to y 13 between the two ends at 15.
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    QPainterPath ribbon;
    ribbon.moveTo(21, 6);
    ribbon.lineTo(24, 6);
    ribbon.lineTo(24, 15);
    ribbon.lineTo(22.5, 13);
    ribbon.lineTo(21, 15);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
    p.restore();
}

}  // namespace kelvo

#include "platform/shell/toolbar_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

namespace kelvo {
namespace {

struct Palette {
    QColor ink;     // outlines and strokes
    QColor accent;  // arrows and marks
    QColor paper;   // fills behind the ink
};

Palette PaletteFor(bool enabled) {
    if (!enabled)
        return {QColor(0x9a, 0x9a, 0x9a), QColor(0xb4, 0xb4, 0xb4), QColor(0xee, 0xee, 0xee)};
    return {QColor(0x20, 0x20, 0x20), QColor(0x1c, 0x5f, 0xb8), QColor(0xff, 0xff, 0xff)};
}

QPen Stroke(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A solid arrow pointing left (direction -1) or right (+1), centred at x.
void Arrow(QPainter& p, const Palette& c, qreal x, int direction) {
    QPainterPath path;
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
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawRect(QRectF(3.5 + indent, rows[i] - 1, 2, 2));
        p.setPen(Stroke(c.ink, 1.2));
        p.drawLine(QPointF(7 + indent, rows[i]), QPointF(12.5, rows[i]));
    }
}

class ToolbarIconEngine final : public QIconEngine {
  public:
    explicit ToolbarIconEngine(ToolbarImage image) : image_(image) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        PaintToolbarImage(*painter, QRectF(rect), image_, mode != QIcon::Disabled);
    }
    QIconEngine* clone() const override { return new ToolbarIconEngine(image_); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // Qt asks with size already in device pixels; the picture is drawn at that
    // resolution, never scaled from a smaller one.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(scale);
        QPainter painter(&pixmap);
        PaintToolbarImage(painter, QRectF(QPointF(0, 0), QSizeF(size) / scale), image_,
                          mode != QIcon::Disabled);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16)}; }

  private:
    ToolbarImage image_;
};

}  // namespace

void PaintToolbarImage(QPainter& painter, const QRectF& rect, ToolbarImage image, bool enabled) {
    const Palette c = PaletteFor(enabled);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 16.0, rect.height() / 16.0);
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
    }
    painter.restore();
}

QIcon ToolbarIcon(ToolbarImage image) {
    return QIcon(new ToolbarIconEngine(image));
}

}  // namespace kelvo

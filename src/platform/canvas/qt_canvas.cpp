// QtCanvas: fonts as QRawFont plus a 256-entry glyph/advance table; text as glyph runs.
#include "platform/canvas/qt_canvas.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "platform/qt_text.h"

namespace kelvo {

namespace {

// Beyond this a request is nonsense, not a font. A print at 1200 dots per inch
// asks for up to 20,834 pixels (a large heading of a 1000-point font).
constexpr int kMaxPixelSize = 32768;

QColor ToQColor(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Whole device pixels at a fractional pixel ratio (1.5, say). There a line one
// logical pixel wide would cover one device pixel here and two there, so lines
// and fills are put on the device's own pixels instead: the line at logical
// column c covers the device pixels from Edge(c) on, the pen's width times the
// ratio of them (rounded, at least one); a fill starts where a one-pixel line
// just before it ends and ends where a line on its last edge would begin, so
// lines and fills meet without gap or overlap. At a whole ratio this is the
// plain scaling, which is drawn as it always was.
class DeviceGrid {
  public:
    explicit DeviceGrid(qreal ratio) : ratio_(ratio) {}
    bool Whole() const { return ratio_ == std::floor(ratio_) && ratio_ >= 1; }
    int Edge(int32_t v) const { return static_cast<int>(std::lround(v * ratio_)); }
    int Width(int32_t logical) const {
        return std::max(1, static_cast<int>(std::lround(logical * ratio_)));
    }
    // A fill's device rectangle, as left, top, right, bottom.
    QRect FillOf(const Rect& r) const {
        return QRect(QPoint(Edge(r.left - 1) + Width(1), Edge(r.top - 1) + Width(1)),
                     QPoint(Edge(r.right) - 1, Edge(r.bottom) - 1));
    }
    // Fills device pixels through a painter that works in logical pixels.
    void Fill(QPainter* painter, const QRect& device, const QColor& color) const {
        if (device.isEmpty()) return;
        painter->fillRect(QRectF(device.left() / ratio_, device.top() / ratio_,
                                 device.width() / ratio_, device.height() / ratio_),
                          color);
    }

  private:
    qreal ratio_;
};

// A raw font with its glyph and advance table for U+0000..U+00FF and its
// metrics: measuring all 256 glyphs is the costly part of making a font, so
// fonts made for the same request share one (the view's styles, the caption's
// font and the print view often ask for the same font).
struct MeasuredFont {
    explicit MeasuredFont(const QRawFont& font) : raw(font) {
        std::array<QChar, 256> chars;
        for (int c = 0; c < 256; ++c) chars[c] = QChar(static_cast<char16_t>(c));
        int n = 256;
        raw.glyphIndexesForChars(chars.data(), 256, glyphs.data(), &n);
        std::array<QPointF, 256> measured;
        raw.advancesForGlyphIndexes(glyphs.data(), measured.data(), 256);
        for (int c = 0; c < 256; ++c) advances[c] = std::max(0, qRound(measured[c].x()));
        metrics.tmAscent = qRound(raw.ascent());
        metrics.tmDescent = qRound(raw.descent());
        metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
        metrics.tmInternalLeading =
            std::max(0, metrics.tmHeight - static_cast<int32_t>(qRound(raw.pixelSize())));
        metrics.tmExternalLeading = qRound(raw.leading());
        metrics.tmAveCharWidth = advances['x'];
    }

    QRawFont raw;
    std::array<quint32, 256> glyphs{};
    std::array<int32_t, 256> advances{};
    TextMetrics metrics;
};

class QtFont final : public CanvasFont {
  public:
    QtFont(const LogFont& logFont, std::shared_ptr<const MeasuredFont> measured)
        : CanvasFont(logFont), measured_(std::move(measured)) {
        advances_ = measured_->advances;
        metrics_ = measured_->metrics;
        ComputeMaxCharWidth();
    }

    quint32 Glyph(char16_t c) const {
        if (c < 256) return measured_->glyphs[c];
        QChar ch(c);
        quint32 glyph = 0;
        int n = 1;
        raw().glyphIndexesForChars(&ch, 1, &glyph, &n);
        return glyph;
    }
    const QRawFont& raw() const { return measured_->raw; }

  protected:
    int32_t AdvanceBeyondLatin1(char16_t c) const override {
        quint32 glyph = Glyph(c);
        QPointF advance;
        raw().advancesForGlyphIndexes(&glyph, &advance, 1);
        return std::max(0, qRound(advance.x()));
    }

  private:
    std::shared_ptr<const MeasuredFont> measured_;
};

QRawFont RawFontAt(QFont font, int pixelSize) {
    font.setPixelSize(std::clamp(pixelSize, 1, kMaxPixelSize));
    return QRawFont::fromFont(font);
}

// The measured font for a request at a pixel size: the one a living font made
// for the same request already uses, or a new one; null when the font cannot be
// made. Only fonts still in use are shared, so the table holds no more than the
// fonts that exist.
std::shared_ptr<const MeasuredFont> MeasuredFontAt(QFont font, int pixelSize) {
    static std::map<QString, std::weak_ptr<const MeasuredFont>> living;
    font.setPixelSize(std::clamp(pixelSize, 1, kMaxPixelSize));
    const QString key = font.key();
    auto found = living.find(key);
    if (found != living.end()) {
        if (std::shared_ptr<const MeasuredFont> shared = found->second.lock()) return shared;
    }
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return nullptr;
    std::erase_if(living, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<const MeasuredFont>(raw);
    living[key] = made;
    return made;
}

}  // namespace

int PixelSizeForCellHeight(const QFont& font, int cellHeight) {
    // Scale the em so that ascent + descent come to the request.
    QRawFont probe = RawFontAt(font, cellHeight);
    if (!probe.isValid()) return 0;
    const qreal cell = probe.ascent() + probe.descent();
    return cell > 0 ? qRound(cellHeight * probe.pixelSize() / cell) : cellHeight;
}

QtCanvas::QtCanvas(QPaintDevice* device) : device_(device) {}

QtCanvas::QtCanvas(QPainter* painter)
    : device_(painter ? painter->device() : nullptr), borrowed_(painter) {}

QtCanvas::~QtCanvas() {
    EndPainting();
}

void QtCanvas::SetDevice(QPaintDevice* device) {
    EndPainting();
    borrowed_ = nullptr;
    device_ = device;
}

void QtCanvas::EndPainting() {
    if (own_) {
        own_->end();
        own_.reset();
    }
}

QPainter* QtCanvas::Painter() {
    if (borrowed_) return borrowed_;
    if (!device_) return nullptr;
    if (!own_) {
        own_ = std::make_unique<QPainter>();
        if (!own_->begin(device_)) {
            own_.reset();
            return nullptr;
        }
    }
    return own_.get();
}

int32_t QtCanvas::GetDeviceCaps(DeviceCap cap) const {
    if (!device_) return 0;
    switch (cap) {
        case DeviceCap::LogPixelsX:
            return device_->logicalDpiX();
        case DeviceCap::LogPixelsY:
            return device_->logicalDpiY();
        case DeviceCap::HorzRes:
            return device_->width();
        case DeviceCap::VertRes:
            return device_->height();
    }
    return 0;
}

double QtCanvas::PixelRatio() const {
    return device_ ? device_->devicePixelRatioF() : 1.0;
}

std::unique_ptr<CanvasFont> QtCanvas::MakeFont(const LogFont& logFont) {
    QFont font = QGuiApplication::font();
    int len = 0;
    while (len < kLogFontFaceSize && logFont.faceName[len] != 0) ++len;
    if (len > 0) font.setFamily(ToQString(std::u16string_view(logFont.faceName, len)));
    font.setKerning(false);
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp(logFont.weight == 0 ? 400 : logFont.weight, 1, 1000)));
    font.setUnderline(logFont.underline);

    int pixelSize = 0;
    if (logFont.height < 0) {
        pixelSize = logFont.height == INT32_MIN ? kMaxPixelSize : -logFont.height;
    } else if (logFont.height > 0) {
        pixelSize = PixelSizeForCellHeight(font, logFont.height);
        if (pixelSize == 0) return nullptr;
    } else {
        qreal points = QGuiApplication::font().pointSizeF();
        if (points <= 0) points = 9;
        int dpi = GetDeviceCaps(DeviceCap::LogPixelsY);
        pixelSize = qRound(points * (dpi > 0 ? dpi : 96) / 72.0);
    }
    std::shared_ptr<const MeasuredFont> measured = MeasuredFontAt(font, pixelSize);
    if (!measured) return nullptr;
    return std::make_unique<QtFont>(logFont, std::move(measured));
}

void QtCanvas::PaintText(const char16_t* text, int32_t count, const Rect& rect, uint32_t,
                         const TextPlacement& place, const CanvasFont& canvasFont) {
    QPainter* painter = Painter();
    if (!painter || rect.right <= rect.left || rect.bottom <= rect.top) return;
    const auto& font = static_cast<const QtFont&>(canvasFont);
    QRect clip(rect.left, rect.top, rect.width(), rect.height());
    QRect cell(place.x, place.y, place.extent, place.height);
    // Always clipped: glyphs may reach past their advance box (a 'J' to the
    // left, an accent above the ascent), and a run must not leave its rectangle.
    painter->save();
    painter->setClipRect(clip);
    if (GetBkMode() == BkMode::Opaque) {
        const QRect back = cell & clip;
        const DeviceGrid grid(painter->device()->devicePixelRatioF());
        if (grid.Whole() || back.isEmpty()) {
            painter->fillRect(back, ToQColor(GetBkColor()));
        } else {
            grid.Fill(painter,
                      grid.FillOf({back.left(), back.top(), back.right() + 1, back.bottom() + 1}),
                      ToQColor(GetBkColor()));
        }
    }
    if (count > 0) {
        QList<quint32> glyphs(count);
        QList<QPointF> positions(count);
        int32_t x = 0;
        for (int32_t i = 0; i < count; ++i) {
            glyphs[i] = font.Glyph(text[i]);
            positions[i] = QPointF(x, 0);
            x += font.Advance(text[i]);
        }
        QGlyphRun run;
        run.setRawFont(font.raw());
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setUnderline(font.logFont().underline);
        painter->setPen(ToQColor(GetTextColor()));
        painter->drawGlyphRun(QPointF(place.x, place.y + font.metrics().tmAscent), run);
    }
    painter->restore();
}

void QtCanvas::PaintFill(const Rect& rect, ColorRef color) {
    QPainter* painter = Painter();
    if (!painter) return;
    const DeviceGrid grid(painter->device()->devicePixelRatioF());
    if (grid.Whole()) {
        painter->fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), ToQColor(color));
    } else if (rect.width() > 0 && rect.height() > 0) {
        grid.Fill(painter, grid.FillOf(rect), ToQColor(color));
    }
}

void QtCanvas::PaintRectangle(const Rect& rect, const CanvasPen& pen, const CanvasBrush& brush) {
    QPainter* painter = Painter();
    if (!painter) return;
    const DeviceGrid grid(painter->device()->devicePixelRatioF());
    if (grid.Whole() || pen.isNull) {
        Canvas::PaintRectangle(rect, pen, brush);
        return;
    }
    // The outline on whole device pixels: each side the same width all round.
    const int32_t w = std::max(pen.width, 1);
    const int line = grid.Width(w);
    const int left = grid.Edge(rect.left);
    const int top = grid.Edge(rect.top);
    const int right = grid.Edge(rect.right - w) + line;
    const int bottom = grid.Edge(rect.bottom - w) + line;
    const QColor ink = ToQColor(pen.color);
    if (right - left <= 2 * line || bottom - top <= 2 * line) {
        grid.Fill(painter, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ink);
        return;
    }
    if (!brush.isNull) {
        grid.Fill(
            painter,
            QRect(QPoint(left + line, top + line), QPoint(right - line - 1, bottom - line - 1)),
            ToQColor(brush.color));
    }
    grid.Fill(painter, QRect(left, top, right - left, line), ink);
    grid.Fill(painter, QRect(left, bottom - line, right - left, line), ink);
    grid.Fill(painter, QRect(left, top + line, line, bottom - top - 2 * line), ink);
    grid.Fill(painter, QRect(right - line, top + line, line, bottom - top - 2 * line), ink);
}

void QtCanvas::PaintBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                           int32_t width, int32_t height) {
    QPainter* painter = Painter();
    if (!painter) return;
    QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                 bitmap.width * 4, QImage::Format_ARGB32);
    image.setDevicePixelRatio(bitmap.ratio > 0 ? bitmap.ratio : 1.0);
    // The corner on a whole device pixel, so that the picture's pixels are the
    // device's own at a fractional ratio too.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QPointF at(std::lround(x * ratio) / ratio, std::lround(y * ratio) / ratio);
    painter->drawImage(at, image, QRectF(srcX, srcY, width, height));
}

QImage MakePictureImage(int width, int height, qreal ratio) {
    if (!(ratio > 0)) ratio = 1.0;
    QImage image(std::max(1, static_cast<int>(std::ceil(width * ratio))),
                 std::max(1, static_cast<int>(std::ceil(height * ratio))), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

QImage MakeBackingImage(int width, int height, int dpi) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace kelvo

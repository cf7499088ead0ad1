// QtCanvas: fonts as QRawFont plus a 256-entry glyph/advance table filled on
// first use; text as glyph runs.
#include "platform/canvas/qt_canvas.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QtMath>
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

// The low byte is red, so kBlue (0x00FF0000) becomes QColor(0, 0, 255); the top byte is ignored
// and the result is opaque.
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

// The device pixels a drawing clipped to the logical rectangle r may change at
// ratio, with a pixel to spare on every side.
QRect DeviceBounds(const QRect& r, qreal ratio) {
    if (r.isEmpty()) return {};
    return QRect(QPoint(qFloor(r.left() * ratio) - 1, qFloor(r.top() * ratio) - 1),
                 QPoint(qCeil((r.right() + 1) * ratio), qCeil((r.bottom() + 1) * ratio)));
}

// The device pixels a fill of the logical rectangle r paints at ratio.
QRect FillDevicePixels(const Rect& r, qreal ratio) {
    if (r.width() <= 0 || r.height() <= 0) return {};
    const DeviceGrid grid(ratio);
    if (!grid.Whole()) return grid.FillOf(r);
    const int k = static_cast<int>(ratio);
    return QRect(r.left * k, r.top * k, r.width() * k, r.height() * k);
}

// A raw font with its glyph and advance table for U+0000..U+00FF and its
// metrics. Measuring a glyph is the costly part of making a font (the first
// frame uses a few dozen of the 256), so glyphs and advances are looked up as
// characters are first asked for, and fonts made for the same request share
// one table (the view's styles, the caption's font and the print view often
// ask for the same font). Only the GUI thread makes and measures fonts.
class MeasuredFont {
  public:
    explicit MeasuredFont(const QRawFont& font) : raw(font) {
        glyphs_.fill(kNoGlyph);
        advances_.fill(-1);
        metrics.tmAscent = qRound(raw.ascent());
        metrics.tmDescent = qRound(raw.descent());
        metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
        metrics.tmInternalLeading =
            std::max(0, metrics.tmHeight - static_cast<int32_t>(qRound(raw.pixelSize())));
        metrics.tmExternalLeading = qRound(raw.leading());
        metrics.tmAveCharWidth = Advance(u'x');
    }

    quint32 Glyph(char16_t c) const {
        if (c < 256 && glyphs_[c] != kNoGlyph) return glyphs_[c];
        QChar ch(c);
        quint32 glyph = 0;
        int n = 1;
        raw.glyphIndexesForChars(&ch, 1, &glyph, &n);
        if (c < 256) glyphs_[c] = glyph;
        return glyph;
    }
    int32_t Advance(char16_t c) const {
        if (c < 256 && advances_[c] >= 0) return advances_[c];
        quint32 glyph = Glyph(c);
        QPointF advance;
        raw.advancesForGlyphIndexes(&glyph, &advance, 1);
        const int32_t rounded = std::max(0, qRound(advance.x()));
        if (c < 256) advances_[c] = rounded;
        return rounded;
    }

    QRawFont raw;
    TextMetrics metrics;

  private:
    // Glyph indexes are 16 bits in every font format Qt reads.
    static constexpr quint32 kNoGlyph = 0xFFFFFFFF;
    mutable std::array<quint32, 256> glyphs_{};
    mutable std::array<int32_t, 256> advances_{};
};

class QtFont final : public CanvasFont {
  public:
    QtFont(const LogFont& logFont, std::shared_ptr<const MeasuredFont> measured)
        : CanvasFont(logFont), measured_(std::move(measured)) {
        advances_.fill(kNotMeasured);
        metrics_ = measured_->metrics;
    }

    quint32 Glyph(char16_t c) const { return measured_->Glyph(c); }
    const QRawFont& raw() const { return measured_->raw; }

  protected:
    int32_t AdvanceBeyondLatin1(char16_t c) const override { return measured_->Advance(c); }
    int32_t MeasureLatin1(char16_t c) const override { return measured_->Advance(c); }

  private:
    std::shared_ptr<const MeasuredFont> measured_;
};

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
    // Scale the em so that ascent + descent come to the request, measured at
    // the request. The probe is the font at its own size moved to that size:
    // the font at its own size is usually one Qt has made already (the
    // widgets' font), and moving a raw font to another size copies its engine
    // rather than asking the font configuration for a new one.
    QRawFont probe = QRawFont::fromFont(font);
    if (!probe.isValid()) return 0;
    const int size = std::clamp(cellHeight, 1, kMaxPixelSize);
    if (probe.pixelSize() != size) probe.setPixelSize(size);
    if (!probe.isValid()) return 0;
    const qreal cell = probe.ascent() + probe.descent();
    return cell > 0 ? qRound(cellHeight * probe.pixelSize() / cell) : cellHeight;
}

QtCanvas::QtCanvas(QPaintDevice* device) : device_(device) {}

// The device is taken from the painter only so that GetDeviceCaps can answer; own_ stays empty
// while a painter is borrowed.
QtCanvas::QtCanvas(QPainter* painter)
    : device_(painter ? painter->device() : nullptr), borrowed_(painter) {}

QtCanvas::~QtCanvas() {
    EndPainting();
}

// The own painter must end while its old device is still the current one. A borrowed painter is
// only forgotten, never ended, and later drawing goes through a painter of the canvas's own.
void QtCanvas::SetDevice(QPaintDevice* device) {
    EndPainting();
    borrowed_ = nullptr;
    device_ = device;
}

// Resetting own_ lets the next drawing call begin a new painter; a second call in a row does
// nothing.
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
        // Qt allows one active painter per device, so begin can fail. The failed painter is
        // dropped, this drawing call does nothing and the next one tries again.
        if (!own_->begin(device_)) {
            own_.reset();
            return nullptr;
        }
    }
    return own_.get();
}

qreal QtCanvas::DeviceRatio() const {
    if (device_) return device_->devicePixelRatioF();
    return metrics_ ? metrics_->ratio : 1;
}

void QtCanvas::Draw(std::function<void(QPainter&)> draw, QRect touches, QRect covers) {
    if (QPainter* painter = Painter())
        draw(*painter);
    else if (!recorder_)
        return;
    if (recorder_) recorder_({std::move(draw), touches, covers});
}

int32_t QtCanvas::GetDeviceCaps(DeviceCap cap) const {
    if (metrics_) {
        switch (cap) {
            case DeviceCap::LogPixelsX:
                return metrics_->dpiX;
            case DeviceCap::LogPixelsY:
                return metrics_->dpiY;
            case DeviceCap::HorzRes:
                return metrics_->width;
            case DeviceCap::VertRes:
                return metrics_->height;
        }
        return 0;
    }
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
    return DeviceRatio();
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
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    const auto& font = static_cast<const QtFont&>(canvasFont);
    const QRect clip(rect.left, rect.top, rect.width(), rect.height());
    const QRect cell(place.x, place.y, place.extent, place.height);
    const bool opaque = GetBkMode() == BkMode::Opaque;
    const QColor back = ToQColor(GetBkColor());
    const QColor ink = ToQColor(GetTextColor());
    QGlyphRun run;
    if (count > 0) {
        QList<quint32> glyphs(count);
        QList<QPointF> positions(count);
        int32_t x = 0;
        for (int32_t i = 0; i < count; ++i) {
            glyphs[i] = font.Glyph(text[i]);
            positions[i] = QPointF(x, 0);
            x += font.Advance(text[i]);
        }
        run.setRawFont(font.raw());
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setUnderline(font.logFont().underline);
    }
    const QPointF origin(place.x, place.y + font.metrics().tmAscent);
    const bool glyphsToDraw = count > 0;
    const qreal ratio = DeviceRatio();
    // The opaque background fill decides its pixels whatever lay beneath.
    QRect covers;
    if (opaque && DeviceGrid(ratio).Whole()) {
        const QRect behind = cell & clip;
        covers = FillDevicePixels(
            {behind.left(), behind.top(), behind.right() + 1, behind.bottom() + 1}, ratio);
    }
    Draw(
        [=](QPainter& painter) {
            // Always clipped: glyphs may reach past their advance box (a 'J' to
            // the left, an accent above the ascent), and a run must not leave its
            // rectangle.
            painter.save();
            painter.setClipRect(clip);
            if (opaque) {
                const QRect behind = cell & clip;
                const DeviceGrid grid(painter.device()->devicePixelRatioF());
                if (grid.Whole() || behind.isEmpty()) {
                    painter.fillRect(behind, back);
                } else {
                    grid.Fill(&painter,
                              grid.FillOf({behind.left(), behind.top(), behind.right() + 1,
                                           behind.bottom() + 1}),
                              back);
                }
            }
            if (glyphsToDraw) {
                painter.setPen(ink);
                painter.drawGlyphRun(origin, run);
            }
            painter.restore();
        },
        DeviceBounds(clip, ratio), covers);
}

void QtCanvas::PaintFill(const Rect& rect, ColorRef color) {
    const QColor fill = ToQColor(color);
    const QRect pixels = FillDevicePixels(rect, DeviceRatio());
    Draw(
        [rect, fill](QPainter& painter) {
            const DeviceGrid grid(painter.device()->devicePixelRatioF());
            if (grid.Whole()) {
                painter.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), fill);
            } else if (rect.width() > 0 && rect.height() > 0) {
                grid.Fill(&painter, grid.FillOf(rect), fill);
            }
        },
        pixels, pixels);
}

void QtCanvas::PaintRectangle(const Rect& rect, const CanvasPen& pen, const CanvasBrush& brush) {
    const qreal ratio = DeviceRatio();
    if (DeviceGrid(ratio).Whole() || pen.isNull) {
        Canvas::PaintRectangle(rect, pen, brush);
        return;
    }
    const QRect bounds =
        DeviceBounds(QRect(rect.left, rect.top, rect.width(), rect.height()), ratio);
    Draw(
        [rect, pen, brush](QPainter& painter) {
            // The outline on whole device pixels: each side the same width all round.
            const DeviceGrid grid(painter.device()->devicePixelRatioF());
            const int32_t w = std::max(pen.width, 1);
            const int line = grid.Width(w);
            const int left = grid.Edge(rect.left);
            const int top = grid.Edge(rect.top);
            const int right = grid.Edge(rect.right - w) + line;
            const int bottom = grid.Edge(rect.bottom - w) + line;
            const QColor ink = ToQColor(pen.color);
            if (right - left <= 2 * line || bottom - top <= 2 * line) {
                grid.Fill(&painter, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ink);
                return;
            }
            if (!brush.isNull) {
                grid.Fill(&painter,
                          QRect(QPoint(left + line, top + line),
                                QPoint(right - line - 1, bottom - line - 1)),
                          ToQColor(brush.color));
            }
            grid.Fill(&painter, QRect(left, top, right - left, line), ink);
            grid.Fill(&painter, QRect(left, bottom - line, right - left, line), ink);
            grid.Fill(&painter, QRect(left, top + line, line, bottom - top - 2 * line), ink);
            grid.Fill(&painter, QRect(right - line, top + line, line, bottom - top - 2 * line),
                      ink);
        },
        bounds);
}

void QtCanvas::PaintBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                           int32_t width, int32_t height) {
    QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                 bitmap.width * 4, QImage::Format_ARGB32);
    const qreal pictureRatio = bitmap.ratio > 0 ? bitmap.ratio : 1.0;
    // A recorded call keeps pixels of its own: the caller's may be gone by then.
    if (recorder_) image = image.copy();
    image.setDevicePixelRatio(pictureRatio);
    const QRectF source(srcX, srcY, width, height);
    const QRect drawn(x, y, qCeil(width / pictureRatio), qCeil(height / pictureRatio));
    Draw(
        [image, x, y, source](QPainter& painter) {
            // The corner on a whole device pixel, so that the picture's pixels
            // are the device's own at a fractional ratio too.
            const qreal ratio = painter.device()->devicePixelRatioF();
            const QPointF at(std::lround(x * ratio) / ratio, std::lround(y * ratio) / ratio);
            painter.drawImage(at, image, source);
        },
        DeviceBounds(drawn, DeviceRatio()));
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
    // A QImage without area is null and cannot be painted on, so each side is at least 1.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    // 96 dots per inch give 3779.5, rounded to 3780, which reads back as 96.
    int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace kelvo

#include "platform/shell/toolbar_icons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>

#include "platform/shell/baked_pictures.h"

namespace kelvo {
namespace {

// The reader's picture comes after the toolbar's among the baked ones.
constexpr int kBakedReaderPicture = kToolbarImageCount;

// The build's drawing of picture at size pixels, or null when it drew none
// there or the colours are not the light ones it drew with.
const uint32_t* BakedPixels(int picture, QSize size, bool enabled) {
    const std::span<const BakedPicture> baked = BakedPictures();
    if (picture < 0 || static_cast<size_t>(picture) >= baked.size()) return nullptr;
    const BakedPicture& entry = baked[static_cast<size_t>(picture)];
    if (size != QSize(entry.size, entry.size) || !PicturesInLightColors()) return nullptr;
    return enabled ? entry.enabled : entry.disabled;
}

// An icon drawn by a paint function at whatever size and pixel ratio Qt asks for.
class DrawnIconEngine final : public QIconEngine {
  public:
    using Paint = void (*)(QPainter&, const QRectF&, int picture, bool enabled);
    DrawnIconEngine(Paint paint, int picture, QSize designSize, int baked)
        : paint_(paint), picture_(picture), designSize_(designSize), baked_(baked) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        paint_(*painter, QRectF(rect), picture_, mode != QIcon::Disabled);
    }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // Qt asks with size already in device pixels; the picture is drawn at that
    // resolution, never scaled from a smaller one. At the sizes the build drew,
    // its pixels (the same drawing) are copied instead.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // A widget squeezed to nothing asks for an empty size: nothing to draw on.
        if (size.isEmpty()) return {};
        const bool enabled = mode != QIcon::Disabled;
        if (scale == 1.0) {
            if (const uint32_t* pixels = BakedPixels(baked_, size, enabled)) {
                return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels),
                                                 size.width(), size.height(), size.width() * 4,
                                                 QImage::Format_ARGB32_Premultiplied));
            }
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(scale);
        QPainter painter(&pixmap);
        paint_(painter, QRectF(QPointF(0, 0), QSizeF(size) / scale), picture_, enabled);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {designSize_}; }

  private:
    Paint paint_;
    int picture_;
    QSize designSize_;
    int baked_;  // the picture's place among the baked ones
};

// Adapts PaintToolbarImage to the engine's Paint signature, undoing the cast to int made in
// ToolbarIcon.
void PaintToolbarPicture(QPainter& painter, const QRectF& rect, int picture, bool enabled) {
    PaintToolbarImage(painter, rect, static_cast<ToolbarImage>(picture), enabled);
}

void PaintReaderPicture(QPainter& painter, const QRectF& rect, int, bool enabled) {
    PaintReaderImage(painter, rect, enabled);
}

}  // namespace

QIcon ToolbarIcon(ToolbarImage image) {
    const int picture = static_cast<int>(image);
    return QIcon(new DrawnIconEngine(PaintToolbarPicture, picture, QSize(16, 16), picture));
}

const char* ReaderIconName() {
    return KELVO_APP_ID;
}

QIcon ReaderIcon() {
    // The drawn picture is the one the package installs under the theme, so it is
    // set directly: a theme lookup would parse the theme's whole index first.
    return QIcon(new DrawnIconEngine(PaintReaderPicture, 0, QSize(32, 32), kBakedReaderPicture));
}

}  // namespace kelvo

#include "platform/canvas/backing_canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace kelvo {
namespace {

QColor PageColor(const ColorPalette& colors) {
    return QColor(colors.page & 0xFF, (colors.page >> 8) & 0xFF, (colors.page >> 16) & 0xFF);
}

}  // namespace

BackingCanvas::BackingCanvas()
    : image_(MakeBackingImage(1, 1)), canvas_(std::make_unique<QtCanvas>(&image_)) {
    canvas_->UseColors(&ScreenPalette());
}

BackingCanvas::~BackingCanvas() = default;

const QImage& BackingCanvas::Image() {
    canvas_->EndPainting();
    return image_;
}

void BackingCanvas::Resize(QSize size, qreal ratio) {
    canvas_->EndPainting();
    image_ = MakeBackingImage(qCeil(std::max(size.width(), 1) * ratio),
                              qCeil(std::max(size.height(), 1) * ratio));
    image_.setDevicePixelRatio(ratio);
    if (canvas_->Colors().dark) image_.fill(PageColor(canvas_->Colors()));
    canvas_->SetDevice(&image_);
}

bool BackingCanvas::FollowRatio(QSize size, qreal ratio) {
    if (image_.devicePixelRatio() == ratio && image_.width() > 1) return false;
    Resize(size, ratio);
    return true;
}

void BackingCanvas::Clear() {
    canvas_->EndPainting();
    image_.fill(PageColor(canvas_->Colors()));
}

void BackingCanvas::PaintOn(QPaintDevice* widget) {
    QPainter painter(widget);
    painter.drawImage(0, 0, Image());
}

}  // namespace kelvo

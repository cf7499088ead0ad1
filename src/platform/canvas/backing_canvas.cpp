#include "platform/canvas/backing_canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace kelvo {

BackingCanvas::BackingCanvas()
    : image_(MakeBackingImage(1, 1)), canvas_(std::make_unique<QtCanvas>(&image_)) {}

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
    canvas_->SetDevice(&image_);
}

bool BackingCanvas::FollowRatio(QSize size, qreal ratio) {
    if (image_.devicePixelRatio() == ratio && image_.width() > 1) return false;
    Resize(size, ratio);
    return true;
}

void BackingCanvas::Clear() {
    canvas_->EndPainting();
    image_.fill(Qt::white);
}

void BackingCanvas::PaintOn(QPaintDevice* widget) {
    QPainter painter(widget);
    painter.drawImage(0, 0, Image());
}

}  // namespace kelvo

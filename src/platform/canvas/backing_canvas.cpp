#include "platform/canvas/backing_canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace kelvo {

namespace {

constexpr int kImageDpi = 96;  // MakeBackingImage's default

QSize ImageSize(QSize size, qreal ratio) {
    return {qCeil(std::max(size.width(), 1) * ratio), qCeil(std::max(size.height(), 1) * ratio)};
}

}  // namespace

BackingCanvas::BackingCanvas(Making when)
    : image_(when == Making::Deferred ? QImage() : MakeBackingImage(1, 1)),
      canvas_(std::make_unique<QtCanvas>(when == Making::Deferred ? nullptr : &image_)),
      direct_(when == Making::Deferred) {
    if (direct_) {
        canvas_->SetMetrics(ImageMetrics());
        canvas_->SetDeviceWanted([this] { MakeImage(); });
    }
}

BackingCanvas::~BackingCanvas() = default;

QtCanvas::DeviceMetrics BackingCanvas::ImageMetrics() const {
    const QSize pixels = ImageSize(size_, ratio_);
    return {kImageDpi, kImageDpi, pixels.width(), pixels.height()};
}

void BackingCanvas::MakeImage() {
    if (!direct_) return;
    direct_ = false;
    const QSize pixels = ImageSize(size_, ratio_);
    image_ = MakeBackingImage(pixels.width(), pixels.height(), kImageDpi);
    image_.setDevicePixelRatio(ratio_);
    {
        QPainter painter(&image_);
        for (const QtCanvas::DrawnOp& op : last_) op(painter);
    }
    last_ = {};
    next_ = {};
    canvas_->SetDeviceWanted({});
    canvas_->SetRecorder(nullptr);
    canvas_->SetMetrics(std::nullopt);
    canvas_->SetDevice(&image_);
}

const QImage& BackingCanvas::Image() {
    MakeImage();
    canvas_->EndPainting();
    return image_;
}

void BackingCanvas::Resize(QSize size, qreal ratio) {
    if (direct_) {
        // Nothing drawn before the size change is shown after it.
        size_ = size;
        ratio_ = ratio;
        last_ = {};
        canvas_->SetMetrics(ImageMetrics());
        return;
    }
    canvas_->EndPainting();
    const QSize pixels = ImageSize(size, ratio);
    image_ = MakeBackingImage(pixels.width(), pixels.height());
    image_.setDevicePixelRatio(ratio);
    canvas_->SetDevice(&image_);
}

bool BackingCanvas::FollowRatio(QSize size, qreal ratio) {
    if (direct_) {
        if (ratio_ == ratio && size_ == size) return false;
        Resize(size, ratio);
        return true;
    }
    if (image_.devicePixelRatio() == ratio && image_.width() > 1) return false;
    Resize(size, ratio);
    return true;
}

void BackingCanvas::Clear() {
    if (direct_) {
        if (canvas_->device()) {
            canvas_->FillRect({0, 0, size_.width(), size_.height()},
                              canvas_->GetStockBrush(kWhiteBrush));
        } else {
            last_ = {};  // the image, once made, starts white
        }
        return;
    }
    canvas_->EndPainting();
    image_.fill(Qt::white);
}

void BackingCanvas::PaintOn(QPaintDevice* widget) {
    QPainter painter(widget);
    painter.drawImage(0, 0, Image());
}

void BackingCanvas::BeginDirect(QPaintDevice* widget) {
    next_.clear();
    canvas_->SetDevice(widget);
    canvas_->SetRecorder(&next_);
}

void BackingCanvas::EndDirect(QPaintDevice* widget) {
    canvas_->EndPainting();
    canvas_->SetRecorder(nullptr);
    canvas_->SetDevice(nullptr);
    if (!next_.empty()) {
        last_ = std::move(next_);
        next_ = {};
        return;
    }
    QPainter painter(widget);
    if (last_.empty()) painter.fillRect(QRect(QPoint(0, 0), size_), Qt::white);
    for (const QtCanvas::DrawnOp& op : last_) op(painter);
}

}  // namespace kelvo

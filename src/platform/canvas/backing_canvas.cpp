/*
 * Holds a widget's picture in one of two forms, fixed at construction by direct_: pixels in
 * image_, or recorded drawing calls in picture_. In the second form the canvas's recorder passes
 * each call to Keep, which drops the calls it hides, and Image and EndDirect replay the rest in
 * order. A paint event brackets its drawing with BeginDirect and EndDirect, or calls PaintOn when
 * there is an image.
 */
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

// The palette keeps red in the lowest byte: 0x00C08040 is red 0x40, green 0x80, blue 0xC0.
QColor PageColor(const ColorPalette& colors) {
    return QColor(colors.page & 0xFF, (colors.page >> 8) & 0xFF, (colors.page >> 16) & 0xFF);
}

}  // namespace

// The canvas is given the address of image_, so image_ must be declared, and thus built, before
// canvas_. Resize later assigns into the same member, which keeps that address good.
BackingCanvas::BackingCanvas(Making when)
    : image_(when == Making::Deferred ? QImage() : MakeBackingImage(1, 1)),
      canvas_(std::make_unique<QtCanvas>(when == Making::Deferred ? nullptr : &image_)),
      direct_(when == Making::Deferred) {
    canvas_->UseColors(&ScreenPalette());
    if (direct_) {
        canvas_->SetMetrics(ImageMetrics());
        canvas_->SetRecorder([this](QtCanvas::DrawnOp op) { Keep(std::move(op)); });
    }
}

BackingCanvas::~BackingCanvas() = default;

QtCanvas::DeviceMetrics BackingCanvas::ImageMetrics() const {
    const QSize pixels = ImageSize(size_, ratio_);
    return {kImageDpi, kImageDpi, pixels.width(), pixels.height(), ratio_};
}

// Compares only the parts inside the widget, so a kept call that reaches past the edge is still
// dropped once its visible part is covered. A fill over the whole widget therefore leaves just
// itself. New calls go last, because replay order decides what lies on top.
void BackingCanvas::Keep(QtCanvas::DrawnOp op) {
    const QRect widget(QPoint(0, 0), ImageSize(size_, ratio_));
    if ((op.touches & widget).isEmpty()) return;
    if (!op.covers.isEmpty()) {
        std::erase_if(picture_, [&](const QtCanvas::DrawnOp& kept) {
            return op.covers.contains(kept.touches & widget);
        });
    }
    picture_.push_back(std::move(op));
}

// In the deferred form each call builds the image anew in image_, so a reference from an earlier
// call shows the new content.
const QImage& BackingCanvas::Image() {
    if (direct_) {
        const QSize pixels = ImageSize(size_, ratio_);
        image_ = MakeBackingImage(pixels.width(), pixels.height(), kImageDpi);
        image_.setDevicePixelRatio(ratio_);
        if (canvas_->Colors().dark) image_.fill(PageColor(canvas_->Colors()));
        QPainter painter(&image_);
        for (const QtCanvas::DrawnOp& op : picture_) op.draw(painter);
        return image_;
    }
    canvas_->EndPainting();
    return image_;
}

void BackingCanvas::Resize(QSize size, qreal ratio) {
    if (direct_) {
        // A new white picture, as a new image would be.
        size_ = size;
        ratio_ = ratio;
        sized_ = true;
        picture_.clear();
        canvas_->SetMetrics(ImageMetrics());
        return;
    }
    // Painting must end before the image is replaced, as a QPainter may not stay active on an
    // image that goes away.
    canvas_->EndPainting();
    const QSize pixels = ImageSize(size, ratio);
    image_ = MakeBackingImage(pixels.width(), pixels.height());
    image_.setDevicePixelRatio(ratio);
    if (canvas_->Colors().dark) image_.fill(PageColor(canvas_->Colors()));
    canvas_->SetDevice(&image_);
}

bool BackingCanvas::FollowRatio(QSize size, qreal ratio) {
    if (direct_) {
        if (sized_ && ratio_ == ratio) return false;
        Resize(size, ratio);
        return true;
    }
    // A width of 1 is taken as the constructor's placeholder, which has never been sized.
    if (image_.devicePixelRatio() == ratio && image_.width() > 1) return false;
    Resize(size, ratio);
    return true;
}

void BackingCanvas::Clear() {
    if (direct_) {
        // A device is set only between BeginDirect and EndDirect. There the fill is drawn and
        // recorded, and being opaque over the widget it pushes out the older calls.
        if (canvas_->device()) {
            OwnedBrush page(*canvas_, canvas_->CreateSolidBrush(canvas_->Colors().page));
            canvas_->FillRect({0, 0, size_.width(), size_.height()}, page.get());
        } else {
            picture_.clear();  // the image, once made, starts in the page colour
        }
        return;
    }
    canvas_->EndPainting();
    image_.fill(PageColor(canvas_->Colors()));
}

void BackingCanvas::PaintOn(QPaintDevice* widget) {
    QPainter painter(widget);
    painter.drawImage(0, 0, Image());
}

void BackingCanvas::BeginDirect(QPaintDevice* widget) {
    // Cleared for each paint event; the first recorded call sets it, which tells EndDirect whether
    // the subclass drew.
    drewDirect_ = false;
    canvas_->SetDevice(widget);
    canvas_->SetRecorder([this](QtCanvas::DrawnOp op) {
        drewDirect_ = true;
        Keep(std::move(op));
    });
}

void BackingCanvas::EndDirect(QPaintDevice* widget) {
    // The canvas has to finish with the widget before the painter below opens on it, since Qt
    // allows one active painter per device.
    canvas_->EndPainting();
    canvas_->SetDevice(nullptr);
    canvas_->SetRecorder([this](QtCanvas::DrawnOp op) { Keep(std::move(op)); });
    // What was drawn here is on the widget already; its opening Clear left
    // nothing of the calls before it.
    if (drewDirect_) return;
    QPainter painter(widget);
    painter.fillRect(QRect(QPoint(0, 0), size_), PageColor(canvas_->Colors()));
    for (const QtCanvas::DrawnOp& op : picture_) op.draw(painter);
}

}  // namespace kelvo

// A widget's backing image and the canvas that draws on it: the one drawing
// surface of the client area, the section index's outline and the calendar.
//
// The image is made at the screen's pixel ratio, so that text stays sharp on
// dense screens, while the canvas works in the widget's own (logical) pixels.
// Drawing goes into the image at once; the widget's paint event only copies the
// image to the screen (PaintOn). The canvas lives as long as the backing and
// follows the image when a new size or ratio replaces it; its fonts, pens and
// brushes stay valid across that.
//
// A deferred backing makes no image until one is needed: until something draws
// outside a paint event, the widget's paint events draw straight onto the
// widget (Qt's own backing store keeps what they drew) and the calls of the last
// such drawing are kept. The first drawing outside a paint event (or a look at
// Image) makes the image, draws those calls into it again, so that it holds what
// the screen shows, and from then on the backing works as an undeferred one.
// Until then the canvas answers GetDeviceCaps as the image would.
#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <vector>

#include "platform/canvas/qt_canvas.h"

class QPaintDevice;

namespace kelvo {

class BackingCanvas {
  public:
    enum class Making { AtOnce, Deferred };
    // A one-pixel image until the first Resize (none yet when deferred).
    explicit BackingCanvas(Making when = Making::AtOnce);
    ~BackingCanvas();
    BackingCanvas(const BackingCanvas&) = delete;
    BackingCanvas& operator=(const BackingCanvas&) = delete;

    QtCanvas& Canvas() const { return *canvas_; }
    // The image as last drawn: painting is ended first, so everything drawn is
    // in it. A deferred backing makes its image here.
    const QImage& Image();

    // A new white image for a widget of size (each side at least 1) at ratio.
    void Resize(QSize size, qreal ratio);
    // Resize, only when ratio is not the image's own or the image was never
    // sized; true when the image was made again.
    bool FollowRatio(QSize size, qreal ratio);
    // Fills the whole image white (the whole widget, while drawing on it).
    void Clear();
    // Copies the image to the widget's top-left corner (from its paint event).
    void PaintOn(QPaintDevice* widget);

    // True while a deferred backing has no image: the paint event then draws
    // through BeginDirect and EndDirect instead of PaintOn.
    bool Direct() const { return direct_; }
    // From the paint event: the canvas draws on the widget, and what it draws
    // there is kept.
    void BeginDirect(QPaintDevice* widget);
    // After the widget's own drawing: when it drew nothing, the kept calls of
    // the last drawing are drawn again (a paint request of the window system).
    void EndDirect(QPaintDevice* widget);

  private:
    void MakeImage();
    QtCanvas::DeviceMetrics ImageMetrics() const;

    QImage image_;
    std::unique_ptr<QtCanvas> canvas_;
    bool direct_ = false;
    QSize size_{1, 1};
    qreal ratio_ = 1;
    std::vector<QtCanvas::DrawnOp> last_;  // the last direct drawing's calls
    std::vector<QtCanvas::DrawnOp> next_;  // the calls of the drawing under way
};

}  // namespace kelvo

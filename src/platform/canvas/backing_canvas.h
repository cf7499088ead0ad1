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
// A deferred backing keeps no image at all: Qt's own backing store already
// holds what the widget shows. It keeps the drawing calls that make up the
// widget's picture instead (as QtCanvas records them, each with the device
// pixels it changes), dropping every call whose pixels a later opaque fill
// paints over, so that they stay about one frame's worth. Drawing outside a
// paint event is only recorded, and the widget's paint events draw the calls
// on the widget, over the page colour, as copying the image would have shown them; what
// the subclass draws in the paint event itself goes straight onto the widget.
// Image() draws the calls into an image made for the asking. Meanwhile the
// canvas answers GetDeviceCaps as the image would.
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
    // in it. A deferred backing draws its calls into a new one.
    const QImage& Image();

    // A new image (white, or the dark palette's page) for a widget of size
    // (each side at least 1) at ratio.
    void Resize(QSize size, qreal ratio);
    // Resize, only when ratio is not the image's own or the image was never
    // sized; true when the image was made again.
    bool FollowRatio(QSize size, qreal ratio);
    // Fills the whole image with the palette's page colour (white in Light;
    // the whole widget, while drawing on it).
    void Clear();
    // Copies the image to the widget's top-left corner (from its paint event).
    void PaintOn(QPaintDevice* widget);

    // True for a deferred backing: the paint event then draws through
    // BeginDirect and EndDirect instead of PaintOn.
    bool Direct() const { return direct_; }
    // From the paint event: the canvas draws on the widget. A subclass that
    // draws there draws its whole picture, beginning with Clear.
    void BeginDirect(QPaintDevice* widget);
    // After the subclass's drawing: when it drew nothing, the kept calls are
    // drawn on the widget (recorded drawing, or a paint request of the
    // window system).
    void EndDirect(QPaintDevice* widget);
    // How many drawing calls a deferred backing keeps (about one frame's).
    size_t KeptCalls() const { return picture_.size(); }

  private:
    QtCanvas::DeviceMetrics ImageMetrics() const;
    // Keeps a call of the picture, dropping the kept ones whose pixels it
    // paints over opaquely.
    void Keep(QtCanvas::DrawnOp op);

    QImage image_;
    std::unique_ptr<QtCanvas> canvas_;
    bool direct_ = false;
    bool sized_ = false;
    QSize size_{1, 1};
    qreal ratio_ = 1;
    std::vector<QtCanvas::DrawnOp> picture_;  // the calls that make the picture shown
    bool drewDirect_ = false;                 // the paint event under way drew
};

}  // namespace kelvo

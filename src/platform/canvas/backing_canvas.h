// A widget's backing image and the canvas that draws on it: the one drawing
// surface of the client area, the section index's outline and the calendar.
//
// The image is made at the screen's pixel ratio, so that text stays sharp on
// dense screens, while the canvas works in the widget's own (logical) pixels.
// Drawing goes into the image at once; the widget's paint event only copies the
// image to the screen (PaintOn). The canvas lives as long as the backing and
// follows the image when a new size or ratio replaces it; its fonts, pens and
// brushes stay valid across that.
#pragma once

#include <QImage>
#include <QSize>
#include <memory>

#include "platform/canvas/qt_canvas.h"

class QPaintDevice;

namespace kelvo {

class BackingCanvas {
  public:
    // A one-pixel image until the first Resize.
    BackingCanvas();
    ~BackingCanvas();
    BackingCanvas(const BackingCanvas&) = delete;
    BackingCanvas& operator=(const BackingCanvas&) = delete;

    QtCanvas& Canvas() const { return *canvas_; }
    // The image as last drawn: painting is ended first, so everything drawn is in it.
    const QImage& Image();

    // A new image (white, or the dark palette's page) for a widget of size (each side at least 1)
    // at ratio.
    void Resize(QSize size, qreal ratio);
    // Resize, only when ratio is not the image's own or the image was never
    // sized; true when the image was made again.
    bool FollowRatio(QSize size, qreal ratio);
    // Fills the whole image with the palette's page colour (white in Light).
    void Clear();
    // Copies the image to the widget's top-left corner (from its paint event).
    void PaintOn(QPaintDevice* widget);

  private:
    QImage image_;
    std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace kelvo

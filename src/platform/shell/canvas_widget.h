// A widget drawn from a backing canvas (platform/canvas/backing_canvas.h): the
// client area of the main window and the section index's outline.
//
// Every size change makes the backing image again, white, at the screen's pixel
// ratio, and then tells the subclass; a paint request first lets the subclass
// bring the image up to date and then only copies it to the screen. What is
// drawn, and when, is the subclass's. A widget whose backing is deferred
// (BackingCanvas::Making::Deferred) has no image: its paint events draw its
// kept drawing calls, or what the subclass draws there, straight onto it.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/canvas/backing_canvas.h"

namespace kelvo {

class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(QWidget* parent,
                          BackingCanvas::Making image = BackingCanvas::Making::AtOnce);
    ~CanvasWidget() override;

    // The canvas over the backing image; it lives as long as the widget and
    // follows the image when a size change replaces it.
    QtCanvas& Canvas() const { return backing_.Canvas(); }
    // The backing image as last drawn.
    const QImage& Image() { return backing_.Image(); }

  protected:
    // After a size change, with the new image white (or none yet).
    virtual void CanvasResized() = 0;
    // Before the image is copied to the screen; for a deferred backing, what
    // this draws (the whole picture, from ClearCanvas on) goes onto the widget.
    virtual void CanvasBeforePaint() {}
    // Fills the whole image white.
    void ClearCanvas() { backing_.Clear(); }

    void paintEvent(QPaintEvent* event) final;
    void resizeEvent(QResizeEvent* event) final;

  private:
    BackingCanvas backing_;
};

}  // namespace kelvo

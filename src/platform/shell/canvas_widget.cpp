/*
 * Lets the subclass draw at the right moment of each resize and paint, around the backing canvas.
 */
#include "platform/shell/canvas_widget.h"

namespace kelvo {

CanvasWidget::CanvasWidget(QWidget* parent, BackingCanvas::Making image)
    : QWidget(parent), backing_(image) {}

CanvasWidget::~CanvasWidget() = default;

void CanvasWidget::resizeEvent(QResizeEvent*) {
    backing_.Resize(size(), devicePixelRatioF());
    CanvasResized();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    if (backing_.Direct()) {
        // The subclass has to draw between these two calls, which aim the canvas at the widget.
        backing_.BeginDirect(this);
        CanvasBeforePaint();
        backing_.EndDirect(this);
        return;
    }
    CanvasBeforePaint();
    backing_.PaintOn(this);
}

}  // namespace kelvo

#include "platform/shell/canvas_widget.h"

namespace kelvo {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {}

CanvasWidget::~CanvasWidget() = default;

void CanvasWidget::resizeEvent(QResizeEvent*) {
    backing_.Resize(size(), devicePixelRatioF());
    CanvasResized();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    CanvasBeforePaint();
    backing_.PaintOn(this);
}

}  // namespace kelvo

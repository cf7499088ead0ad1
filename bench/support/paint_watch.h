// Waiting for a widget's first paint, for benchmarks that time a window or a
// dialog from its making to its first frame.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kelvo {

// Sees the first paint event of one widget.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

inline void WaitForPaint(const PaintWatch& watch) {
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();  // the paint itself has finished
}

}  // namespace kelvo

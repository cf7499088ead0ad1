// For benchmarks that time a window or a dialog from its making to its first
// frame: waiting for a widget's first paint, and a main that runs the
// benchmarks in an application on the offscreen platform.
#pragma once

#include <benchmark/benchmark.h>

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

// Runs the registered benchmarks in a QApplication (on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise), then prints the summary.
template <typename Summary>
int RunQtBenchmarks(int argc, char** argv, Summary summary) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}

}  // namespace kelvo

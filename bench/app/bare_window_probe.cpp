// The yardstick for the start-up probe: a bare Qt main window of the reader's
// default size with an empty central widget, ended right after its first
// painted frame in the same way.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

#include "probe_marks.h"

namespace {

class FirstFrameWatch : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget;
    window.setCentralWidget(central);
    window.resize(800, 600);
    FirstFrameWatch watch;
    central->installEventFilter(&watch);
    window.show();
    return app.exec();
}

// The yardstick for the start-up probe: a bare Qt main window of the reader's
// default size with an empty central widget, ended right after its first
// painted frame in the same way.
#include <QApplication>
#include <QMainWindow>
#include <cstdlib>

#include "probe_marks.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget;
    window.setCentralWidget(central);
    window.resize(800, 600);
    probe_marks::EndAfterFirstPaint(central);
    window.show();
    return app.exec();
}

// The second yardstick for the start-up probe: the bare main window of
// bare_window_probe.cpp whose central widget draws one line of text in the
// application font. Its cost above the bare window is the font database's
// (fontconfig set-up and the first font loaded), which any window that shows
// text pays; it is ended right after its first painted frame in the same way.
#include <unistd.h>
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "probe_marks.h"

namespace {

class OneLine : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(10, 40,
                         QStringLiteral("In the beginning God created the heaven and the earth."));
        painter.end();
        QTimer::singleShot(0, [] {
            if (getenv("SMAPS")) {
                std::system((std::string("cp /proc/") + std::to_string(getpid()) + "/smaps " +
                             getenv("SMAPS"))
                                .c_str());
            }
            std::_Exit(0);
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new OneLine);
    window.resize(800, 600);
    window.show();
    return app.exec();
}

// A start-up probe: the reader's own start-up path (RunReader, with the single
// instance, settings, day, window and first lesson) ended right after its first
// painted frame, without the orderly shutdown. The caller gives it a fresh
// XDG_CONFIG_HOME and XDG_RUNTIME_DIR, so every run starts as a new user's would.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "app/lifecycle.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "probe_marks.h"

namespace {

// Ends the process once the main window's client area has painted.
class FirstFrameWatch : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && kelvo::Reader().mainWindow &&
            watched == kelvo::Reader().mainWindow->Client()) {
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};

void InstallWatch() {
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch);
}
Q_COREAPP_STARTUP_FUNCTION(InstallWatch)

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return kelvo::RunReader(argc, argv);
}

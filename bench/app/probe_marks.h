// The moment a start-up probe's window is first mapped (its first expose), for
// the driver in startup_process_bench.cpp: written as nanoseconds of the
// monotonic clock to the file KELVO_PROBE_MARKS names, if it names one. Include
// in exactly one file of each probe; it installs itself when the application
// object is made. EndAfterFirstPaint ends a yardstick probe the same way each.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace probe_marks {

class MapWatch : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                done_ = true;
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                if (const char* path = std::getenv("KELVO_PROBE_MARKS")) {
                    if (FILE* file = std::fopen(path, "w")) {
                        std::fprintf(
                            file, "mapped %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                        std::fclose(file);
                    }
                }
            }
        }
        return false;
    }

  private:
    bool done_ = false;
};

inline void Install() {
    QCoreApplication::instance()->installEventFilter(new MapWatch);
}
Q_COREAPP_STARTUP_FUNCTION(Install)

class FirstFrameWatch : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

// Ends the process right after the widget's first painted frame.
inline void EndAfterFirstPaint(QObject* widget) {
    widget->installEventFilter(new FirstFrameWatch);
}

}  // namespace probe_marks

#include "app/day_clock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

#include "app/guarded.h"
#include "app/lifecycle.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "calendar/local_date_source.h"
#include "settings/flags.h"

namespace kelvo {
namespace {

// The midnight timer fires this long after the computed midnight, so that the
// clock reads the new date even when the two clocks differ by a little.
constexpr int32_t kMidnightMarginMs = 200;

int g_recheckMs = kDayRecheckMs;

}  // namespace

int SetDayRecheckMs(int ms) {
    return std::exchange(g_recheckMs, ms);
}

DayClock::DayClock(ReaderWindow* window) : QObject(window), window_(window) {
    midnight_.setSingleShot(true);
    // A coarse timer may slip by a twentieth of its interval, an hour on a day.
    midnight_.setTimerType(Qt::PreciseTimer);
    recheck_.setInterval(g_recheckMs);
    recheck_.setTimerType(Qt::VeryCoarseTimer);
    connect(&midnight_, &QTimer::timeout, this, &DayClock::Check);
    connect(&recheck_, &QTimer::timeout, this, &DayClock::Check);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) Check();
                });
    }
    const TodayInForce now = ReaderToday(window_->State());
    seen_ = now.day;
    seenEvening_ = now.evening;
    Arm(now.msToChange);
    recheck_.start();
}

DayClock::~DayClock() = default;

void DayClock::Arm(int32_t msToMidnight) {
    midnight_.start(msToMidnight + kMidnightMarginMs);
}

void DayClock::Check() {
    ReaderState& state = window_->State();
    const TodayInForce now = ReaderToday(state);
    Arm(now.msToChange);
    if ((now.day == seen_ && now.evening == seenEvening_) || ShutdownDone(state)) return;
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        WaitFor(dialog);
        return;
    }
    seen_ = now.day;
    seenEvening_ = now.evening;
    // A chosen day stays chosen; the move is the Today command's. Where the
    // lesson stays, the caption still shows the evening's beginning or end.
    if (ChosenDay(state) || state.day.currentDay == now.day) {
        if (CaptionEvening(state)) Guarded([&] { RedrawMain(window_, kRedrawAll); });
        return;
    }
    Guarded([&] { GoToDay(window_, 0); });
}

void DayClock::WaitFor(QWidget* dialog) {
    if (awaited_ == dialog) return;
    if (awaited_) awaited_->removeEventFilter(this);
    awaited_ = dialog;
    dialog->installEventFilter(this);
}

bool DayClock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == awaited_ && event->type() == QEvent::Hide) {
        awaited_->removeEventFilter(this);
        awaited_ = nullptr;
        // After the dialog's own command has finished with its answer.
        QTimer::singleShot(0, this, &DayClock::Check);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelvo

#include "reminder/remind_service.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "calendar/local_date_source.h"
#include "platform/process/sibling_program.h"
#include "platform/session/desktop_notifications.h"
#include "reminder/reminder_plan.h"
#include "reminder/reminder_store.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

const QString kReadAction = QStringLiteral("read");
// The timer fires this long after the due moment, so that the clock has
// reached it even when the two clocks differ by a little.
constexpr int kDueMarginMs = 200;

}  // namespace

ReaderOpener DefaultReaderOpener() {
    return [](AbsoluteDay) {
        const QString program = QString::fromStdString(OwnExecutablePath().string());
        if (program.isEmpty() || !StartProgramDetached(program, {QStringLiteral("--today")})) {
            std::fprintf(stderr, "kelvo --remind: the reader could not be started\n");
        }
    };
}

RemindService::RemindService(DesktopNotifications& notifications, const BlockSource& book,
                             ReaderOpener opener, RemindTimings timings)
    : notifications_(notifications), book_(book), opener_(std::move(opener)), timings_(timings) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RemindService::Look);
    connect(&notifications_, &DesktopNotifications::ActionInvoked, this, &RemindService::OnAction);
    connect(&notifications_, &DesktopNotifications::Closed, this,
            [this](uint32_t id, uint32_t) { OnClosed(id); });
}

RemindService::~RemindService() = default;

void RemindService::Look() {
    const ReminderChoice choice = ReadReminderChoice();
    if (!choice.on) {
        timer_.stop();
        emit TurnedOff();
        return;
    }
    const UnixSeconds now = CurrentMoment();
    const StoredDay stored = StoredDayInForce(now);
    // Without the sun's times the day begins at midnight, which is said once a run.
    if (!stored.skyMissing.empty() && !toldSkyMissing_) {
        toldSkyMissing_ = true;
        std::fprintf(stderr, "kelvo --remind: %s\n", stored.skyMissing.c_str());
    }
    const AbsoluteDay lessonDay = stored.day;
    // A notification of a lesson no longer in force goes, so that its "Read"
    // can only ever mean today's lesson.
    if (shownId_ && lessonDay != shownLessonDay_) {
        notifications_.Close(*shownId_);
        Done();
        shownId_.reset();
    }
    // A clock set back while a notification is up counts its minute from now.
    if (counting_ && now < shownAt_) shownAt_ = now;
    if (counting_ && now - shownAt_ >= timings_.shownSeconds) Done();
    const AbsoluteDay civilDay = LocalDayOf(now, LocalZoneNow());
    // The day done in this run counts even when the store could not take it,
    // so that a store that cannot be written never brings a notification a minute.
    const AbsoluteDay doneDay = doneDay_ == civilDay ? doneDay_ : ReadReminderDoneDay();
    const ReminderPlan plan =
        PlanReminder(now, LocalZoneNow(), choice.minute, doneDay, StoredDayRead(lessonDay));
    int64_t wait = plan.msToWait + kDueMarginMs;
    if (plan.due && !counting_) {
        const ReminderMessage message = ReminderMessageOf(book_, lessonDay);
        QString problem;
        const auto id = notifications_.Show(
            QString::fromStdString(message.summary), QString::fromStdString(message.body),
            {kReadAction, QStringLiteral("Read")}, static_cast<int>(timings_.shownSeconds * 1000),
            &problem);
        if (id) {
            shownId_ = id;
            counting_ = true;
            shownCivilDay_ = plan.civilDay;
            shownLessonDay_ = lessonDay;
            shownAt_ = now;
            ++shown_;
            toldNoService_ = false;
        } else if (!toldNoService_) {
            // Told once; the next look tries again (a service started later at
            // login, say).
            std::fprintf(stderr, "kelvo --remind: the reminder could not be shown: %s\n",
                         qPrintable(problem));
            toldNoService_ = true;
        }
    }
    if (counting_) {
        wait = (timings_.shownSeconds - (now - shownAt_)) * 1000 + kDueMarginMs;
    } else if (plan.due) {
        wait = timings_.lookMs;  // not shown: tried again at the next look, no sooner
    }
    timer_.start(static_cast<int>(std::clamp<int64_t>(wait, 1, timings_.lookMs)));
}

void RemindService::Done() {
    if (!counting_) return;
    counting_ = false;
    doneDay_ = shownCivilDay_;
    if (!WriteReminderDoneDay(shownCivilDay_)) {
        std::fprintf(stderr, "kelvo --remind: the day's reminder could not be noted as done\n");
    }
}

void RemindService::OnAction(uint32_t id, const QString& key) {
    if (!shownId_ || *shownId_ != id) return;
    const AbsoluteDay day = shownLessonDay_;
    Done();
    if (key == kReadAction && opener_) opener_(day);
}

void RemindService::OnClosed(uint32_t id) {
    if (!shownId_ || *shownId_ != id) return;
    Done();
    shownId_.reset();  // no action can come from it any more
}

int RunRemindMode(int& argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvo"));
    if (!SessionBusConnected()) {
        std::fprintf(stderr, "kelvo --remind: there is no session bus to show reminders on\n");
        return 1;
    }
    // One reminder per session: a second start (the autostart entry and the
    // dialog's start both) ends here.
    if (!ClaimSessionName(QString::fromLatin1(KELVO_APP_ID ".Reminder"))) return 0;
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), DefaultReaderOpener());
    QObject::connect(&service, &RemindService::TurnedOff, &app, [] { QCoreApplication::exit(0); });
    // The store's folder is watched too (the file itself is replaced by a
    // rename at every write), so that a change made in the reader, the option
    // turned off or the lesson marked read, is seen at once rather than at the
    // next look.
    WatchFolder(&service, QString::fromStdString(SettingsFilePath().parent_path().string()),
                [&service] { service.Look(); });
    QTimer::singleShot(0, &service, &RemindService::Look);
    return QCoreApplication::exec();
}

}  // namespace kelvo

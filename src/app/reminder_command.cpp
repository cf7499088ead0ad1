/*
 * Runs the reminder dialog and carries out what the user confirmed. ChangeReminder fills the
 * dialog from the stored choice and hands the confirmed one to ApplyReminderChoice, which stores
 * it, then updates the autostart entry, then starts the background process. Failures travel back
 * as text, an empty one meaning success, and end in one message box. Two replaceable functions
 * held in static storage decide how the service is looked for and how the process is started.
 */
#include "app/reminder_command.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cstdlib>
#include <utility>

#include "app/reader_window.h"
#include "platform/message_box.h"
#include "platform/process/sibling_program.h"
#include "platform/session/desktop_notifications.h"
#include "platform/utf8.h"
#include "reminder/reminder_plan.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

// Holds the replacement check for the whole program; while it is empty, ChangeReminder asks
// NotificationServiceAvailable instead.
ServiceCheck& Check() {
    static ServiceCheck check;
    return check;
}

ReminderStarter& Starter() {
    static ReminderStarter start;
    return start;
}

bool StartBackgroundReminder() {
    const QString program = QString::fromStdString(OwnExecutablePath().string());
    // An empty path counts as a failed start, and no launch is tried.
    return !program.isEmpty() && StartProgramDetached(program, {QStringLiteral("--remind")});
}

}  // namespace

ServiceCheck SetNotificationServiceCheck(ServiceCheck check) {
    return std::exchange(Check(), std::move(check));
}

ReminderStarter SetReminderStarter(ReminderStarter start) {
    return std::exchange(Starter(), std::move(start));
}

ReminderDialog::ReminderDialog(QWidget* parent, const ReminderChoice& choice, bool serviceAvailable)
    : QDialog(parent) {
    setWindowTitle(tr("Reminder"));
    on_ = new QCheckBox(tr("&Remind me of the day's lesson every day"), this);
    on_->setObjectName(QStringLiteral("remind"));
    on_->setChecked(choice.on);
    // The choice counts minutes from midnight, so 1110 becomes 18:30; a value of 1440 or more
    // would give an hour QTime does not accept.
    time_ = new QTimeEdit(QTime(choice.minute / 60, choice.minute % 60), this);
    time_->setObjectName(QStringLiteral("time"));
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    // Set by hand because toggled fires only on a change, and it is connected after the box got
    // its first state.
    time_->setEnabled(choice.on);
    auto* form = new QFormLayout;
    form->addRow(tr("At &time:"), time_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(on_);
    layout->addLayout(form);
    if (!serviceAvailable) {
        auto* note = new QLabel(
            tr("No notification service runs on this desktop: the reminder cannot be shown."),
            this);
        note->setObjectName(QStringLiteral("no service"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(on_, &QCheckBox::toggled, time_, &QWidget::setEnabled);
}

// The time is read even while its field is disabled, so turning the reminder off keeps the chosen
// time.
ReminderChoice ReminderDialog::Choice() const {
    const QTime time = time_->time();
    return {on_->isChecked(), time.hour() * 60 + time.minute()};
}

// The steps run in order and stop at the first failure without undoing earlier ones: the choice
// stays stored even if the autostart entry then fails.
std::string ApplyReminderChoice(const ReminderChoice& choice, const ReminderStarter& start) {
    if (!WriteReminderChoice(choice)) return SettingsWriteProblem();
    const auto entry = AutostartEntryPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!entry) return "there is no home folder for the autostart entry";
    if (!choice.on) return RemoveAutostartEntry(*entry);
    std::string why = InstallAutostartEntry(*entry, OwnExecutablePath().string());
    if (!why.empty()) return why;
    // The background reminder notices a turn off by itself; a turn on starts
    // it now rather than at the next login (a second one ends at once).
    if (start && !start()) return "the background reminder could not be started";
    return {};
}

void ChangeReminder(ReaderWindow* window) {
    const bool service = Check() ? Check()() : NotificationServiceAvailable();
    ReminderDialog dialog(window, ReadReminderChoice(), service);
    if (dialog.exec() != QDialog::Accepted) return;
    // An empty replacement falls back to the default, so the start is never skipped here for want
    // of a function.
    const ReminderStarter start = Starter() ? Starter() : ReminderStarter(StartBackgroundReminder);
    const std::string why = ApplyReminderChoice(dialog.Choice(), start);
    if (why.empty()) return;
    ShowMessage({.text = u"The reminder could not be set.\n\n" + Utf16FromUtf8(why),
                 .caption = u"Error",
                 .icon = MessageIcon::Warning});
}

}  // namespace kelvo

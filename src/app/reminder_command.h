// File > Reminder...: the daily reminder turned on or off and its time, in a
// small dialog of standard widgets. OK stores both values, installs or removes
// the autostart entry that starts `kelvo --remind` at login, and starts the
// background reminder at once when it was turned on.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "reminder/reminder_store.h"

class QCheckBox;
class QLabel;
class QTimeEdit;

namespace kelvo {

class ReaderWindow;

// The option ("remind") and the time ("time", disabled while the option is
// off). Without a notification service a line says so ("no service").
class ReminderDialog final : public QDialog {
    Q_OBJECT

  public:
    ReminderDialog(QWidget* parent, const ReminderChoice& choice, bool serviceAvailable);

    ReminderChoice Choice() const;

  private:
    QCheckBox* on_;
    QTimeEdit* time_;
};

// What OK does with a choice: the store, the autostart entry and the start of
// the background reminder. Returns an empty text, or why part of it failed.
using ReminderStarter = std::function<bool()>;
std::string ApplyReminderChoice(const ReminderChoice& choice, const ReminderStarter& start);

// Replaces how the dialog finds a notification service and how OK starts the
// background reminder (tests); an empty function restores the default. Each
// returns the previous one.
using ServiceCheck = std::function<bool()>;
ServiceCheck SetNotificationServiceCheck(ServiceCheck check);
ReminderStarter SetReminderStarter(ReminderStarter start);

void ChangeReminder(ReaderWindow* window);

}  // namespace kelvo

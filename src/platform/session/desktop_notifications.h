// The desktop session's services the daily reminder uses: notifications through
// the freedesktop notification service (org.freedesktop.Notifications on the
// session bus, over Qt's D-Bus module), a name on the session bus that only one
// process holds, a folder watched for changes, and a program started apart
// from this one.
//
// Nothing here waits long: a call to the service times out after a few
// seconds, and a missing bus or service is an answer ("not there"), never a
// failure that stops the caller.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvo {

class DesktopNotifications final : public QObject {
    Q_OBJECT
  public:
    explicit DesktopNotifications(QObject* parent = nullptr);
    ~DesktopNotifications() override;

    // Shows a notification with actions given as key and label pairs
    // ({"read", "Read"}), for timeoutMs (the service may keep it longer). Its
    // id, or nothing with the reason in *problem.
    std::optional<uint32_t> Show(const QString& summary, const QString& body,
                                 const QStringList& actions, int timeoutMs, QString* problem);

    // Asks the service to take a notification away.
    void Close(uint32_t id);

  signals:
    // The service's signals, for every notification (the caller compares ids).
    void ActionInvoked(uint32_t id, const QString& key);
    void Closed(uint32_t id, uint32_t reason);

  private slots:
    void OnActionInvoked(uint id, const QString& key);
    void OnClosed(uint id, uint reason);

  private:
    bool connected_ = false;
};

// Whether a notification service runs on the session bus or can be started
// there on demand.
bool NotificationServiceAvailable();

// Whether this process reaches a session bus.
bool SessionBusConnected();

// Takes a well-known name on the session bus for this process; false when there
// is no session bus or another process holds it.
bool ClaimSessionName(const QString& name);

// Calls changed whenever a file in the folder is made, replaced or removed,
// for as long as owner lives (inotify on Linux, through Qt); false when the
// folder cannot be watched.
bool WatchFolder(QObject* owner, const QString& folder, const std::function<void()>& changed);

// Starts a program that outlives this process; false when it cannot be started.
bool StartProgramDetached(const QString& program, const QStringList& arguments);

}  // namespace kelvo

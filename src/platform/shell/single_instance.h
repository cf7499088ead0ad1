// One reader per user: a local socket through which a second start hands over.
//
// The channel is a QLocalServer whose socket file only the current user may open
// (UserAccessOption), under a name that carries the user id. The server also checks
// the peer's credentials and drops any connection from another user. A client may
// send exactly one fixed request; the server answers it with a fixed
// acknowledgement after the request was handled. Anything else — other bytes, more
// bytes, a silent client — is dropped without effect.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace kelvo {

enum class InstanceRole {
    Primary,     // this process listens; it is the reader
    HandedOver,  // a running reader took the start; this process should end
    Alone,       // no channel could be made; the process runs without one
};

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // base names the channel ("Kelvo-English"); the user id is appended.
    explicit SingleInstance(const QString& base, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands over to a running reader of this user, or else starts listening.
    InstanceRole Start();

    // Asks a running reader to take the start; true when one exists and accepted.
    bool HandOver();

    QString ServerName() const { return name_; }

    // The request and the acknowledgement on the wire.
    static constexpr char kRequest[] = "Kelvo-English start\n";
    static constexpr char kAcknowledge[] = "done\n";

  signals:
    // A second start asked this reader to come forward; emitted once per request.
    void ActivationRequested();

  private:
    bool Listen();
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};

// The per-user channel name for a base name.
QString InstanceChannelName(const QString& base);

}  // namespace kelvo

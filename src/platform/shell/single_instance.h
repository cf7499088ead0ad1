// One reader per user: a local socket through which a second start hands over.
//
// The channel is a local (Unix domain) socket whose file only the current user may
// open, under a name that carries the user id, in a folder no other
// user can write: the user's runtime folder (XDG_RUNTIME_DIR) when it is a private
// folder of this user's, else a folder "kelvo-<uid>" of our own in the temporary
// folder, made with mode 0700 and checked for its owner and mode before use (in a
// shared folder another user could otherwise take the name first). The temporary
// folder is TMPDIR when that names a folder, else /tmp. A file already at the
// channel's name is removed only when it is a socket of this user's that nobody
// listens on; anything else there is left alone and the reader runs without a
// channel. The server also checks
// the peer's credentials and drops any connection from another user. A client may
// send exactly one of two fixed requests (come forward, or come forward on
// today's lesson); the server answers it with a fixed
// acknowledgement after the request was handled. Anything else — other bytes, more
// bytes, a silent client — is dropped without effect.
//
// The request may carry the second start's activation token (XDG_ACTIVATION_TOKEN
// under Wayland, else DESKTOP_STARTUP_ID from an X11 launcher): the request's
// text without its line end, " token=", the token (1 .. kMaxTokenLength
// characters of letters, digits and "-_.:+/="), and the line end. The running
// reader hands the token on with its activation request.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QWidget;

namespace kelvo {

class InstanceClient;

// Brings window forward and gives it the input. With a token from the start
// that asked for it, the token is put in XDG_ACTIVATION_TOKEN first: Qt's
// Wayland platform (6.4 on) hands that token to the compositor's
// xdg-activation when the window asks to be activated, and clears it after
// use; elsewhere the variable has no effect and is cleared here.
void ActivateWithToken(QWidget* window, const QByteArray& token);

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

    // What a second start asks of the running reader.
    enum class Request { Start, Today };

    // Hands over to a running reader of this user, or else starts listening. When
    // no channel can be made it says why on standard error and returns Alone.
    InstanceRole Start(Request request = Request::Start);

    // Asks a running reader to take the start; true when one exists and accepted.
    bool HandOver(Request request = Request::Start);

    // The socket's full path; empty when there is no private folder for it.
    QString ServerName() const { return name_; }

    // The request and the acknowledgement on the wire.
    static constexpr char kRequest[] = "Kelvo-English start\n";
    static constexpr char kTodayRequest[] = "Kelvo-English today\n";
    static constexpr char kAcknowledge[] = "done\n";
    static constexpr char kTokenField[] = " token=";
    static constexpr int kMaxTokenLength = 200;

    // The wire request for a token (the plain request when it is empty or not
    // a valid token).
    static QByteArray RequestFor(const QByteArray& token, Request request = Request::Start);
    // This start's activation token from its environment; empty when none.
    static QByteArray OwnActivationToken();

  signals:
    // A second start asked this reader to come forward; emitted once per
    // request, with the start's activation token (empty when it sent none).
    void ActivationRequested(const QByteArray& token);
    // The same, asking for today's lesson (the daily reminder's "Read").
    void TodayRequested(const QByteArray& token);

  private:
    bool Listen(QString* error);
    InstanceRole RunAlone(const QString& reason) const;
    void OnNewConnection();
    void OnReadyRead(InstanceClient* client);

    QString name_;
    QString folderProblem_;  // why there is no folder for the channel, when there is none
    int listener_ = -1;      // the listening socket, or -1
};

// The per-user channel name for a base name: the socket's file name.
QString InstanceChannelName(const QString& base);

}  // namespace kelvo

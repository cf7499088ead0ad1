#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace kelvo {
namespace {

constexpr int kConnectTimeoutMs = 2000;
// A running reader acknowledges after it handled the request, which may wait on a
// message box; the second start gives up waiting but still ends.
constexpr int kAcknowledgeTimeoutMs = 10000;
// A client that has not sent its request by then is dropped.
constexpr int kIdleClientMs = 3000;

// Whether the other end of a connected local socket runs as the current user.
bool PeerIsCurrentUser(int descriptor) {
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials) {
        return false;
    }
    return credentials.uid == getuid();
#else
    (void)descriptor;
    return true;  // the socket file's permissions are the only guard here
#endif
}

enum class Links { Follow, Refuse };

// Why a folder may not hold the channel: empty when it is a folder of this user's
// that no one else may enter or write. A link is refused where someone else could
// have placed it.
QString FolderProblem(const QByteArray& path, Links links) {
    struct stat info {};
    const int result =
        links == Links::Follow ? stat(path.constData(), &info) : lstat(path.constData(), &info);
    if (result != 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("it is not a folder");
    if (info.st_uid != getuid()) return QStringLiteral("it belongs to another user");
    if ((info.st_mode & 077) != 0) return QStringLiteral("other users may open it");
    return {};
}

struct ChannelFolder {
    QString path;     // empty when there is none
    QString problem;  // why, when there is none
};

// TMPDIR when it names a folder by an absolute path, else the system's /tmp. (Qt's
// own temporary path is empty for a TMPDIR that is missing, which would put the
// folder into the current one.)
QString TemporaryFolder() {
    const QByteArray temp = qgetenv("TMPDIR");
    struct stat info {};
    if (temp.startsWith('/') && stat(temp.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return QFile::decodeName(temp);
    }
    return QStringLiteral("/tmp");
}

// The user's runtime folder when it is private, else a folder of our own in the
// temporary folder, made for this user alone.
ChannelFolder FindChannelFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && FolderProblem(runtime, Links::Follow).isEmpty()) {
        return {QFile::decodeName(runtime), {}};
    }
    const QString own = QDir(TemporaryFolder()).filePath(QStringLiteral("kelvo-%1").arg(getuid()));
    const QByteArray ownPath = QFile::encodeName(own);
    if (mkdir(ownPath.constData(), 0700) != 0 && errno != EEXIST) {
        return {{},
                own + QStringLiteral(" cannot be made: ") +
                    QString::fromLocal8Bit(std::strerror(errno))};
    }
    if (const QString problem = FolderProblem(ownPath, Links::Refuse); !problem.isEmpty()) {
        return {{}, own + QStringLiteral(" cannot be used: ") + problem};
    }
    return {own, {}};
}

constexpr qsizetype kRequestLength = sizeof SingleInstance::kRequest - 1;
static_assert(sizeof SingleInstance::kTodayRequest == sizeof SingleInstance::kRequest);
constexpr qsizetype kTokenFieldLength = sizeof SingleInstance::kTokenField - 1;
// The longest request: the text, the token field, the longest token, the line end.
constexpr qsizetype kMaxRequestLength =
    kRequestLength - 1 + kTokenFieldLength + SingleInstance::kMaxTokenLength + 1;

bool TokenCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("-_.:+/=", c) != nullptr;
}

bool ValidToken(const QByteArray& token) {
    if (token.isEmpty() || token.size() > SingleInstance::kMaxTokenLength) return false;
    return std::all_of(token.begin(), token.end(), TokenCharacter);
}

enum class RequestCheck { Incomplete, Complete, Invalid };

// Whether the bytes so far are the request `plain` (with or without a token),
// the start of one or neither; a complete request with a token puts it in token.
RequestCheck CheckRequestOf(const QByteArray& plain, const QByteArray& received,
                            QByteArray* token) {
    if (plain.startsWith(received)) {
        return received.size() == plain.size() ? RequestCheck::Complete : RequestCheck::Incomplete;
    }
    const QByteArray prefix = plain.left(plain.size() - 1) + SingleInstance::kTokenField;
    if (prefix.startsWith(received)) return RequestCheck::Incomplete;
    if (!received.startsWith(prefix) || received.size() > kMaxRequestLength)
        return RequestCheck::Invalid;
    QByteArray rest = received.mid(prefix.size());
    const bool ended = rest.endsWith('\n');
    if (ended) rest.chop(1);
    if (!std::all_of(rest.begin(), rest.end(), TokenCharacter) ||
        rest.size() > SingleInstance::kMaxTokenLength)
        return RequestCheck::Invalid;
    if (!ended) return RequestCheck::Incomplete;
    if (rest.isEmpty()) return RequestCheck::Invalid;
    *token = rest;
    return RequestCheck::Complete;
}

// The same over both requests: which one is complete goes to *which.
RequestCheck CheckRequest(const QByteArray& received, QByteArray* token,
                          SingleInstance::Request* which) {
    const RequestCheck start =
        CheckRequestOf(QByteArray(SingleInstance::kRequest), received, token);
    const RequestCheck today =
        CheckRequestOf(QByteArray(SingleInstance::kTodayRequest), received, token);
    if (start == RequestCheck::Complete || today == RequestCheck::Complete) {
        *which = today == RequestCheck::Complete ? SingleInstance::Request::Today
                                                 : SingleInstance::Request::Start;
        return RequestCheck::Complete;
    }
    if (start == RequestCheck::Incomplete || today == RequestCheck::Incomplete)
        return RequestCheck::Incomplete;
    return RequestCheck::Invalid;
}
constexpr qsizetype kAcknowledgeLength = sizeof SingleInstance::kAcknowledge - 1;

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The socket address of a path; false when the path does not fit one.
bool AddressOf(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// Waits until fd is ready for events or the time is up; false on time-out or error.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point until) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left));
        if (ready > 0) return (entry.revents & (events | POLLHUP)) != 0;
        if (ready < 0 && errno != EINTR) return false;
    }
}

std::chrono::steady_clock::time_point In(int milliseconds) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

// Why the file at a channel's name may not be removed: empty when it is a socket
// of this user's on which nobody listens (left by a reader that did not end
// cleanly). Anything else there is someone's own and stays.
QString LeftoverProblem(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    struct stat info {};
    if (lstat(bytes.constData(), &info) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISSOCK(info.st_mode)) {
        return QStringLiteral(
            "a file that is not the reader's channel has its name; it is left "
            "as it is");
    }
    if (info.st_uid != getuid()) return QStringLiteral("the socket belongs to another user");
    sockaddr_un address;
    if (!AddressOf(path, address)) return QStringLiteral("the path is too long for a socket");
    Descriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (probe.get() < 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return QStringLiteral("another program listens on it");
    }
    if (errno != ECONNREFUSED) return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

}  // namespace

// One accepted connection: its descriptor, the bytes of the request so far, and
// whether the request was handled. It goes away with the connection.
class InstanceClient : public QObject {
  public:
    InstanceClient(int fd, QObject* parent)
        : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read, this) {}
    ~InstanceClient() override {
        if (fd_ >= 0) close(fd_);
    }

    int fd() const { return fd_; }
    QSocketNotifier& notifier() { return notifier_; }
    QByteArray received;
    bool done = false;

    // Ends the connection now and deletes this object once control returns to
    // the event loop.
    void Close() {
        notifier_.setEnabled(false);
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        deleteLater();
    }

  private:
    int fd_;
    QSocketNotifier notifier_;
};

QString InstanceChannelName(const QString& base) {
    return base + QStringLiteral("-") + QString::number(getuid());
}

SingleInstance::SingleInstance(const QString& base, QObject* parent) : QObject(parent) {
    const ChannelFolder folder = FindChannelFolder();
    if (folder.path.isEmpty()) {
        folderProblem_ = folder.problem;
    } else {
        name_ = QDir(folder.path).filePath(InstanceChannelName(base));
    }
}

SingleInstance::~SingleInstance() {
    if (listener_ >= 0) {
        close(listener_);
        unlink(QFile::encodeName(name_).constData());  // the socket file goes with the reader
    }
}

InstanceRole SingleInstance::Start(Request request) {
    if (name_.isEmpty()) return RunAlone(folderProblem_);
    if (HandOver(request)) return InstanceRole::HandedOver;
    QString error;
    if (Listen(&error)) return InstanceRole::Primary;
    // Another start may have begun listening between the two steps.
    if (HandOver(request)) return InstanceRole::HandedOver;
    // Nothing answers on the name: a socket left by a reader that did not end
    // cleanly is removed; any other file there is left alone.
    if (const QString problem = LeftoverProblem(name_); !problem.isEmpty()) {
        return RunAlone(name_ + QStringLiteral(": ") + problem);
    }
    unlink(QFile::encodeName(name_).constData());
    if (Listen(&error)) return InstanceRole::Primary;
    return RunAlone(name_ + QStringLiteral(": ") + error);
}

InstanceRole SingleInstance::RunAlone(const QString& reason) const {
    std::fprintf(stderr,
                 "Kelvo: no single-instance channel (%s); a second start will open a second "
                 "reader\n",
                 reason.toLocal8Bit().constData());
    return InstanceRole::Alone;
}

void ActivateWithToken(QWidget* window, const QByteArray& token) {
    if (!window) return;
    const bool withToken = ValidToken(token);
    if (withToken) qputenv("XDG_ACTIVATION_TOKEN", token);
    window->raise();
    window->activateWindow();  // QWindow::requestActivate on the window's handle
    // A platform that did not take the token leaves it behind: it is not
    // handed to anything this process starts later.
    if (withToken) qunsetenv("XDG_ACTIVATION_TOKEN");
}

QByteArray SingleInstance::RequestFor(const QByteArray& token, Request which) {
    QByteArray request(which == Request::Today ? kTodayRequest : kRequest);
    if (!ValidToken(token)) return request;
    request.chop(1);
    return request + kTokenField + token + '\n';
}

QByteArray SingleInstance::OwnActivationToken() {
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QByteArray token = qgetenv(name);
        if (ValidToken(token)) return token;
    }
    return {};
}

bool SingleInstance::HandOver(Request which) {
    sockaddr_un address;
    if (name_.isEmpty() || !AddressOf(name_, address)) return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0) return false;
    const auto* where = reinterpret_cast<const sockaddr*>(&address);
    if (::connect(socket.get(), where, sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) return false;
        int failure = 0;
        socklen_t length = sizeof failure;
        if (!WaitFor(socket.get(), POLLOUT, In(kConnectTimeoutMs)) ||
            getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure != 0)
            return false;
    }
    if (!PeerIsCurrentUser(socket.get())) return false;
    const QByteArray request = RequestFor(OwnActivationToken(), which);
    qsizetype sent = 0;
    const auto writeUntil = In(kConnectTimeoutMs);
    while (sent < request.size()) {
        const ssize_t n = send(socket.get(), request.constData() + sent,
                               static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return true;  // a reader is there but went away
        } else if (!WaitFor(socket.get(), POLLOUT, writeUntil)) {
            return true;
        }
    }
    char answer[kAcknowledgeLength];
    qsizetype got = 0;
    const auto readUntil = In(kAcknowledgeTimeoutMs);
    while (got < kAcknowledgeLength && WaitFor(socket.get(), POLLIN, readUntil)) {
        const ssize_t n =
            recv(socket.get(), answer + got, static_cast<size_t>(kAcknowledgeLength - got), 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
        if (n > 0) got += n;
    }
    // A reader is running whether or not it answered in time: this start ends.
    return true;
}

bool SingleInstance::Listen(QString* error) {
    const auto fail = [error](const char* what) {
        *error = QString::fromLatin1(what) + QStringLiteral(": ") +
                 QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    sockaddr_un address;
    if (!AddressOf(name_, address)) {
        *error = QStringLiteral("the path is too long for a socket");
        return false;
    }
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0) return fail("socket");
    // The socket file is made with the socket's own mode: only this user may open it.
    if (fchmod(socket.get(), S_IRUSR | S_IWUSR) != 0) return fail("fchmod");
    if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail("bind");
    if (chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || listen(socket.get(), 4) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        unlink(address.sun_path);
        *error = QStringLiteral("listen: ") + reason;
        return false;
    }
    listener_ = socket.release();
    auto* notifier = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::OnNewConnection);
    return true;
}

void SingleInstance::OnNewConnection() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;  // none left (or a failed accept: the next one is tried later)
        if (!PeerIsCurrentUser(fd)) {
            close(fd);
            continue;
        }
        auto* client = new InstanceClient(fd, this);
        QPointer<InstanceClient> guard(client);
        connect(&client->notifier(), &QSocketNotifier::activated, this, [this, guard] {
            if (guard) OnReadyRead(guard);
        });
        QTimer::singleShot(kIdleClientMs, client, [guard] {
            if (guard && !guard->done) guard->Close();
        });
    }
}

void SingleInstance::OnReadyRead(InstanceClient* client) {
    if (client->fd() < 0) return;
    char bytes[kMaxRequestLength + 1];
    const qsizetype wanted =
        client->done ? qsizetype{sizeof bytes} : kMaxRequestLength + 1 - client->received.size();
    const ssize_t n = recv(client->fd(), bytes, static_cast<size_t>(wanted), 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
        client->Close();  // the client went away
        return;
    }
    if (client->done) return;  // nothing after the one request counts
    client->received.append(bytes, n);
    const QByteArray& received = client->received;
    QByteArray token;
    Request which = Request::Start;
    const RequestCheck check = CheckRequest(received, &token, &which);
    if (check == RequestCheck::Invalid) {
        client->Close();  // not our request: drop it without effect
        return;
    }
    if (check == RequestCheck::Incomplete) return;
    client->done = true;
    // Handling may run a nested event loop in which the client goes away.
    QPointer<InstanceClient> guard(client);
    if (which == Request::Today) {
        emit TodayRequested(token);
    } else {
        emit ActivationRequested(token);
    }
    if (guard && guard->fd() >= 0) {
        send(guard->fd(), kAcknowledge, kAcknowledgeLength, MSG_NOSIGNAL);
        guard->Close();
    }
}

}  // namespace kelvo

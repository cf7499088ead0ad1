#include "platform/shell/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kelvo {
namespace {

constexpr int kConnectTimeoutMs = 2000;
// A running reader acknowledges after it handled the request, which may wait on a
// message box; the second start gives up waiting but still ends.
constexpr int kAcknowledgeTimeoutMs = 10000;
// A client that has not sent its request by then is dropped.
constexpr int kIdleClientMs = 3000;

// Whether the other end of a connected local socket runs as the current user.
bool PeerIsCurrentUser(qintptr descriptor) {
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) !=
            0 ||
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

// The user's runtime folder when it is private, else a folder of our own in the
// temporary folder, made for this user alone.
ChannelFolder FindChannelFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && FolderProblem(runtime, Links::Follow).isEmpty()) {
        return {QFile::decodeName(runtime), {}};
    }
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("kelvo-%1").arg(getuid()));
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
constexpr qsizetype kAcknowledgeLength = sizeof SingleInstance::kAcknowledge - 1;

}  // namespace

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
    if (server_) server_->close();  // removes the socket file
}

InstanceRole SingleInstance::Start() {
    if (name_.isEmpty()) return RunAlone(folderProblem_);
    if (HandOver()) return InstanceRole::HandedOver;
    QString error;
    if (Listen(&error)) return InstanceRole::Primary;
    // Another start may have begun listening between the two steps.
    if (HandOver()) return InstanceRole::HandedOver;
    // Nothing answers on the name: a file left by a reader that did not end cleanly.
    QLocalServer::removeServer(name_);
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

bool SingleInstance::HandOver() {
    if (name_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    if (!PeerIsCurrentUser(socket.socketDescriptor())) return false;
    socket.write(kRequest, kRequestLength);
    if (!socket.waitForBytesWritten(kConnectTimeoutMs)) return true;
    QByteArray answer;
    while (answer.size() < kAcknowledgeLength && socket.waitForReadyRead(kAcknowledgeTimeoutMs)) {
        answer += socket.read(kAcknowledgeLength - answer.size());
    }
    // A reader is running whether or not it answered in time: this start ends.
    return true;
}

bool SingleInstance::Listen(QString* error) {
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(4);
    if (!server->listen(name_)) {
        *error = server->errorString();
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return true;
}

void SingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsCurrentUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        QTimer::singleShot(kIdleClientMs, socket, [socket] {
            if (!socket->property("kelvoDone").toBool()) socket->abort();
        });
        if (socket->bytesAvailable() > 0) OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket* socket) {
    if (socket->property("kelvoDone").toBool()) {
        socket->readAll();  // nothing after the one request counts
        return;
    }
    QByteArray received = socket->property("kelvoReceived").toByteArray();
    received += socket->read(kRequestLength + 1 - received.size());
    if (received.size() > kRequestLength ||
        std::memcmp(received.constData(), kRequest, static_cast<size_t>(received.size())) != 0) {
        socket->abort();  // not our request: drop it without effect
        return;
    }
    if (received.size() < kRequestLength) {
        socket->setProperty("kelvoReceived", received);
        return;
    }
    socket->setProperty("kelvoDone", true);
    // Handling may run a nested event loop in which the client goes away.
    QPointer<QLocalSocket> guard(socket);
    emit ActivationRequested();
    if (guard && guard->state() == QLocalSocket::ConnectedState) {
        socket->write(kAcknowledge, kAcknowledgeLength);
        socket->flush();
        socket->disconnectFromServer();
    }
}

}  // namespace kelvo

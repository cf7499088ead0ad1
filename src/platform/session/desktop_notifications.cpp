/*
 * Talks to the desktop's notification service over the session bus and wraps a few other session
 * services. A DesktopNotifications object subscribes to the service's two signals when it is
 * built, and Show refuses to work unless both subscriptions succeeded. Show then makes blocking
 * calls and returns the service's id, which the relayed signals carry later. The free functions
 * keep no state of their own and report failure through their result.
 */
#include "platform/session/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QVariantMap>

namespace kelvo {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A service that does not answer within this is taken as not there.
constexpr int kCallTimeoutMs = 3000;

// Blocks the calling thread until the answer or the timeout. A failure comes back as a message of
// another type than ReplyMessage, so callers check the type before they read arguments.
QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
}

// Markup in the body only where the service reads it as markup.
bool BodyTakesMarkup() {
    const QDBusMessage reply = Call(QStringLiteral("GetCapabilities"));
    // Without a usable answer the body is taken as plain text and goes out unescaped.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
}

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // The slots are found by these signature strings at run time, so they must match the
    // declarations in the header. If either connection fails, connected_ is false.
    connected_ = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                             SLOT(OnActionInvoked(uint, QString))) &&
                 bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"),
                             this, SLOT(OnClosed(uint, uint)));
}

DesktopNotifications::~DesktopNotifications() = default;

// On failure the reason is written through problem, which must not be null; on success it is left
// untouched.
std::optional<uint32_t> DesktopNotifications::Show(const QString& summary, const QString& body,
                                                   const QStringList& actions, int timeoutMs,
                                                   QString* problem) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        *problem = QStringLiteral("there is no session bus");
        return std::nullopt;
    }
    if (!connected_) {
        *problem = QStringLiteral("the notification service's signals cannot be received");
        return std::nullopt;
    }
    QVariantMap hints;
    // The type held by the QVariant decides the type sent on the bus. The protocol wants a byte
    // here, and a plain 1 would go out as a 32-bit integer.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
    // The installed desktop entry and icon carry the reader's desktop id.
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(KELVO_APP_ID));
    // The id 0 asks for a new notification instead of replacing one. BodyTakesMarkup makes a call
    // of its own, so Show can block for two timeouts, 6 seconds. Where markup is read, "a < b" is
    // sent as "a &lt; b" and shows as written.
    const QDBusMessage reply =
        Call(QStringLiteral("Notify"),
             {QStringLiteral("Kelvo"), uint{0}, QString::fromLatin1(KELVO_APP_ID), summary,
              BodyTakesMarkup() ? body.toHtmlEscaped() : body, actions, hints, timeoutMs});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        *problem = reply.errorMessage().isEmpty() ? QStringLiteral("no answer from the service")
                                                  : reply.errorMessage();
        return std::nullopt;
    }
    return reply.arguments().constFirst().toUInt();
}

void DesktopNotifications::Close(uint32_t id) {
    if (!QDBusConnection::sessionBus().isConnected()) return;
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("CloseNotification"));
    message.setArguments({uint{id}});
    // No answer is awaited: a notification already gone is no failure.
    QDBusConnection::sessionBus().send(message);
}

// Passed on without a filter: the service also signals for notifications of other programs.
void DesktopNotifications::OnActionInvoked(uint id, const QString& key) {
    emit ActionInvoked(id, key);
}

void DesktopNotifications::OnClosed(uint id, uint reason) {
    emit Closed(id, reason);
}

bool NotificationServiceAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    QDBusConnectionInterface* names = bus.interface();
    // A failed query yields false here and an empty list below, so an error counts as no service.
    // The second list covers a service that is not running but that the bus can start on the first
    // call.
    if (names->isServiceRegistered(kService).value()) return true;
    return names->activatableServiceNames().value().contains(kService);
}

bool SessionBusConnected() {
    return QDBusConnection::sessionBus().isConnected();
}

bool ClaimSessionName(const QString& name) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.registerService(name);
}

bool WatchFolder(QObject* owner, const QString& folder, const std::function<void()>& changed) {
    auto* watcher = new QFileSystemWatcher(owner);
    // An empty path is caught first; addPath refuses a folder that does not exist.
    if (folder.isEmpty() || !watcher->addPath(folder)) {
        delete watcher;
        return false;
    }
    // With owner as the context, the connection ends when owner is destroyed, and the watcher goes
    // with it as its child. The lambda holds its own copy of changed, so the caller's may go out
    // of scope.
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, owner,
                     [changed](const QString&) { changed(); });
    return true;
}

bool StartProgramDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace kelvo

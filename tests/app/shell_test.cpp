// The platform shell's services: message boxes, the single-instance channel,
// session-end signals and the toolbar pictures.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "picture_checks.h"
#include "platform/canvas/color_palette.h"
#include "platform/shell/qt_message_box.h"
#include "platform/shell/single_instance.h"
#include "platform/shell/termination_signals.h"
#include "platform/shell/toolbar_icons.h"

namespace kelvo {
namespace {

// Presses the button with the given role in the next message box that opens and
// records its window title, text and icon.
struct BoxPresser {
    QMessageBox::StandardButton press;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return Arm();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(press)->click();
        });
    }
};

TEST(QtMessageBox, MapsIconsButtonsAndAnswers) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        QMessageBox::Icon shownIcon;
        MessageResult result;
    };
    const Case cases[] = {
        {MessageIcon::Warning, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Warning,
         MessageResult::Ok},
        {MessageIcon::Error, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Critical,
         MessageResult::Ok},
        {MessageIcon::None, MessageButtons::YesNoCancel, QMessageBox::Yes, QMessageBox::NoIcon,
         MessageResult::Yes},
        {MessageIcon::None, MessageButtons::YesNoCancel, QMessageBox::No, QMessageBox::NoIcon,
         MessageResult::No},
        {MessageIcon::Question, MessageButtons::YesNoCancel, QMessageBox::Cancel,
         QMessageBox::Question, MessageResult::Cancel},
    };
    for (const Case& c : cases) {
        BoxPresser presser{c.press, {}, {}, {}, {}};
        presser.Arm();
        const MessageResult result = ShowQtMessageBox(
            nullptr,
            {u"Remove Bookmark?\n\nCancel - Don't ask again", u"Bookmark", c.icon, c.buttons});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(presser.title, "Bookmark");
        EXPECT_EQ(presser.text, "Remove Bookmark?\n\nCancel - Don't ask again");
        EXPECT_EQ(presser.icon, c.shownIcon);
        EXPECT_EQ(presser.buttons, c.buttons == MessageButtons::Ok
                                       ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                       : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
}

// A client on its own thread, so that the server's event loop keeps running.
// It reads until the server closes the connection, or, with waitForServer
// false, goes away right after sending.
QByteArray SendRaw(const QString& name, const QByteArray& bytes, bool waitForServer = true) {
    // Generous limits: they only end a test that fails anyway.
    constexpr int kLimitMs = 30000;
    QByteArray answer;
    std::atomic<bool> done = false;
    std::thread client([&] {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kLimitMs)) {
            socket.write(bytes);
            socket.waitForBytesWritten(kLimitMs);
            while (waitForServer && socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(kLimitMs))
                answer += socket.readAll();
            answer += socket.readAll();
        }
        done = true;
    });
    // Keep the server's loop going while the client talks to it.
    while (!done) QTest::qWait(5);
    client.join();
    return answer;
}

// Each test's runtime and temporary folders are fresh ones of its own, and the
// environment is put back afterwards.
class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid() && temp_.isValid());
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }
    void TearDown() override {
        for (const Saved& s : saved_) {
            if (s.set) {
                qputenv(s.name, s.value);
            } else {
                qunsetenv(s.name);
            }
        }
    }
    // Sets the variable to value, or unsets it for a null value.
    static void PutEnv(const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    static QString TestBase() {
        return QStringLiteral("Kelvo-Test-%1").arg(QCoreApplication::applicationPid());
    }
    // The folder of our own that stands in for a missing runtime folder.
    QString OwnFolder() const {
        return QDir(temp_.path()).filePath(QStringLiteral("kelvo-%1").arg(getuid()));
    }

    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved_;
    QTemporaryDir runtime_, temp_;
};

TEST_F(SingleInstanceTest, OnlyTheOneRequestCounts) {
    SingleInstance server(QStringLiteral("Kelvo-Test-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_EQ(server.Start(), InstanceRole::Primary);
    EXPECT_TRUE(server.ServerName().endsWith(QString::number(getuid())));
    QSignalSpy requests(&server, &SingleInstance::ActivationRequested);

    EXPECT_EQ(SendRaw(server.ServerName(), SingleInstance::kRequest), SingleInstance::kAcknowledge);
    EXPECT_EQ(requests.count(), 1);

    // The server drops these at once.
    const QByteArray others[] = {
        "hello\n",
        QByteArray(SingleInstance::kRequest) + "more",
        QByteArray(4096, 'x'),
    };
    for (const QByteArray& bytes : others) {
        EXPECT_TRUE(SendRaw(server.ServerName(), bytes).isEmpty()) << bytes.left(20).toStdString();
    }
    // Half a request from a client that then goes away.
    SendRaw(server.ServerName(), QByteArray(SingleInstance::kRequest).left(5), false);
    QTest::qWait(20);
    EXPECT_EQ(requests.count(), 1);
}

// A second start's activation token rides on the request; anything that is not
// a plain request or one with a valid token is dropped.
TEST_F(SingleInstanceTest, TheRequestCarriesTheSecondStartsToken) {
    SingleInstance server(QStringLiteral("Kelvo-Token-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_EQ(server.Start(), InstanceRole::Primary);
    QSignalSpy requests(&server, &SingleInstance::ActivationRequested);

    const QByteArray token = "kwin-1234_abc.def:5+6/7=";
    EXPECT_EQ(SingleInstance::RequestFor(token), "Kelvo-English start token=" + token + "\n");
    EXPECT_EQ(SingleInstance::RequestFor(""), SingleInstance::kRequest);
    EXPECT_EQ(SingleInstance::RequestFor("bad token"), SingleInstance::kRequest);
    EXPECT_EQ(SendRaw(server.ServerName(), SingleInstance::RequestFor(token)),
              SingleInstance::kAcknowledge);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.takeFirst().at(0).toByteArray(), token);
    EXPECT_EQ(SendRaw(server.ServerName(), SingleInstance::kRequest), SingleInstance::kAcknowledge);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_TRUE(requests.takeFirst().at(0).toByteArray().isEmpty());

    const QByteArray start = "Kelvo-English start token=";
    const QByteArray others[] = {
        start + "\n",           // an empty token
        start + "two words\n",  // a character outside the set
        start + QByteArray(SingleInstance::kMaxTokenLength + 1, 'a') + "\n",  // too long
        start + "abc\nmore",                                                  // bytes after the end
        "Kelvo-English start tokens=abc\n",
    };
    for (const QByteArray& bytes : others)
        EXPECT_TRUE(SendRaw(server.ServerName(), bytes).isEmpty()) << bytes.left(40).toStdString();
    // The longest token is taken.
    const QByteArray longest(SingleInstance::kMaxTokenLength, 'z');
    EXPECT_EQ(SendRaw(server.ServerName(), start + longest + "\n"), SingleInstance::kAcknowledge);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.takeFirst().at(0).toByteArray(), longest);

    // A second start sends the token of its environment: Wayland's first, else X11's.
    qputenv("DESKTOP_STARTUP_ID", "x11-startup_TIME42");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(SingleInstance::OwnActivationToken(), "x11-startup_TIME42");
    qputenv("XDG_ACTIVATION_TOKEN", "wayland-token");
    EXPECT_EQ(SingleInstance::OwnActivationToken(), "wayland-token");
    // What a second start sends (it waits for the answer, so it is sent from here).
    EXPECT_EQ(SendRaw(server.ServerName(),
                      SingleInstance::RequestFor(SingleInstance::OwnActivationToken())),
              SingleInstance::kAcknowledge);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.takeFirst().at(0).toByteArray(), "wayland-token");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
}

// The today request (the reminder's "Read") is the other fixed request; a mix
// of the two is neither.
TEST_F(SingleInstanceTest, TheTodayRequestIsTheOtherOne) {
    SingleInstance server(QStringLiteral("Kelvo-Test-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_EQ(server.Start(), InstanceRole::Primary);
    QSignalSpy starts(&server, &SingleInstance::ActivationRequested);
    QSignalSpy todays(&server, &SingleInstance::TodayRequested);
    EXPECT_EQ(SendRaw(server.ServerName(), SingleInstance::kTodayRequest),
              SingleInstance::kAcknowledge);
    EXPECT_EQ(todays.count(), 1);
    EXPECT_EQ(starts.count(), 0);
    const QByteArray mix = QByteArray(SingleInstance::kRequest).left(15) +
                           QByteArray(SingleInstance::kTodayRequest).mid(15);
    EXPECT_TRUE(SendRaw(server.ServerName(), mix).isEmpty());
    EXPECT_TRUE(
        SendRaw(server.ServerName(), QByteArray(SingleInstance::kTodayRequest) + "x").isEmpty());
    // With a token too.
    const QByteArray token = "kwin-1234";
    EXPECT_EQ(SingleInstance::RequestFor(token, SingleInstance::Request::Today),
              "Kelvo-English today token=" + token + "\n");
    EXPECT_EQ(SendRaw(server.ServerName(),
                      SingleInstance::RequestFor(token, SingleInstance::Request::Today)),
              SingleInstance::kAcknowledge);
    QTest::qWait(20);
    ASSERT_EQ(todays.count(), 2);
    EXPECT_EQ(todays.at(1).at(0).toByteArray(), token);
    EXPECT_EQ(starts.count(), 0);
}

// The channel lives in the user's runtime folder, never in the shared temporary one.
TEST_F(SingleInstanceTest, TheChannelLivesInTheRuntimeFolder) {
    SingleInstance server(TestBase());
    ASSERT_EQ(server.Start(), InstanceRole::Primary);
    EXPECT_EQ(QFileInfo(server.ServerName()).absolutePath(), QDir(runtime_.path()).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(server.ServerName()));
    EXPECT_TRUE(QDir(temp_.path()).isEmpty());
    EXPECT_EQ(SendRaw(server.ServerName(), SingleInstance::kRequest), SingleInstance::kAcknowledge);
}

// Without a usable runtime folder the channel goes into a folder of our own in the
// temporary folder, made for this user alone.
TEST_F(SingleInstanceTest, WithoutARuntimeFolderAFolderOfOurOwn) {
    QDir(runtime_.path()).mkdir("open");
    QFile::setPermissions(runtime_.filePath("open"), QFile::Permissions(0x7777));
    QFile plain(runtime_.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QByteArray runtimes[] = {
        {},                                             // unset
        "",                                             // empty
        "relative/run",                                 // not an absolute path
        QFile::encodeName(runtime_.filePath("open")),   // others may write there
        QFile::encodeName(runtime_.filePath("plain")),  // not a folder
        QFile::encodeName(runtime_.filePath("none")),   // missing
    };
    for (const QByteArray& runtime : runtimes) {
        SCOPED_TRACE(runtime.isNull() ? "unset" : runtime.constData());
        PutEnv("XDG_RUNTIME_DIR", runtime);
        QDir(OwnFolder()).removeRecursively();
        SingleInstance server(TestBase());
        ASSERT_EQ(server.Start(), InstanceRole::Primary);
        EXPECT_EQ(QFileInfo(server.ServerName()).absolutePath(), OwnFolder());
        struct stat folder {};
        ASSERT_EQ(lstat(QFile::encodeName(OwnFolder()).constData(), &folder), 0);
        EXPECT_TRUE(S_ISDIR(folder.st_mode));
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        EXPECT_EQ(folder.st_uid, getuid());
    }
}

// Another user (or anything else) already holding the folder of our own leaves the
// reader without a channel; it says so on standard error once and goes on.
TEST_F(SingleInstanceTest, AFolderNotOursMeansNoChannelSaidOnce) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray own = QFile::encodeName(OwnFolder());
    const std::function<bool()> squatters[] = {
        [&] { return QFile(OwnFolder()).open(QIODevice::WriteOnly); },  // a file
        [&] { return mkdir(own.constData(), 0777) == 0 && chmod(own.constData(), 0777) == 0; },
        [&] {
            return symlink(QFile::encodeName(runtime_.path()).constData(), own.constData()) == 0;
        },
        [&] {  // another user's folder, which only the superuser can make here
            return geteuid() == 0 && mkdir(own.constData(), 0700) == 0 &&
                   chown(own.constData(), 65534, 65534) == 0;
        },
    };
    for (size_t i = 0; i < std::size(squatters); ++i) {
        SCOPED_TRACE(i);
        ::unlink(own.constData());
        QDir(OwnFolder()).removeRecursively();
        if (!squatters[i]()) continue;
        SingleInstance server(TestBase());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(server.Start(), InstanceRole::Alone);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("single-instance"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_FALSE(server.HandOver());
    }
    ::unlink(own.constData());
}

// Without a runtime folder and without a usable TMPDIR the folder of our own goes
// into the system's temporary folder, never into the current one.
TEST_F(SingleInstanceTest, WithoutATemporaryFolderTheSystemsOneNotTheCurrent) {
    qunsetenv("XDG_RUNTIME_DIR");
    QTemporaryDir current;
    ASSERT_TRUE(current.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    const QByteArray temps[] = {
        {},                                            // unset
        "",                                            // empty
        "relative/tmp",                                // not an absolute path
        QFile::encodeName(temp_.filePath("missing")),  // no such folder
    };
    for (const QByteArray& temp : temps) {
        SCOPED_TRACE(temp.isNull() ? "unset" : temp.constData());
        PutEnv("TMPDIR", temp);
        SingleInstance server(TestBase());
        ASSERT_EQ(server.Start(), InstanceRole::Primary);
        EXPECT_EQ(QFileInfo(server.ServerName()).absolutePath(),
                  QStringLiteral("/tmp/kelvo-%1").arg(getuid()));
        EXPECT_TRUE(QDir(current.path()).isEmpty());
    }
    QDir::setCurrent(before);
}

// At the channel's name only a socket of ours that nobody listens on (left by a
// reader that was killed) is removed. Any other file there is the user's: it
// stays as it is, the reader says so and runs without a channel.
TEST_F(SingleInstanceTest, OnlyALeftoverSocketIsRemovedAtTheChannelsName) {
    const QString name = QDir(runtime_.path()).filePath(InstanceChannelName(TestBase()));
    const QByteArray path = QFile::encodeName(name);
    const QByteArray kept = QFile::encodeName(runtime_.filePath("kept"));
    const struct Case {
        const char* name;
        std::function<bool()> make;
        bool removed;
    } cases[] = {
        {"LeftoverSocket",
         [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
             close(fd);  // the file stays, nobody listens
             return bound;
         },
         true},
        {"PlainFile",
         [&] {
             QFile file(name);
             return file.open(QIODevice::WriteOnly) && file.write("my notes\n") > 0;
         },
         false},
        {"Folder", [&] { return mkdir(path.constData(), 0700) == 0; }, false},
        {"Fifo", [&] { return mkfifo(path.constData(), 0600) == 0; }, false},
        {"LinkToAFile",
         [&] {
             QFile file(QFile::decodeName(kept));
             return file.open(QIODevice::WriteOnly) &&
                    symlink(kept.constData(), path.constData()) == 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        struct stat before {};
        ASSERT_EQ(lstat(path.constData(), &before), 0);
        ::testing::internal::CaptureStderr();
        InstanceRole role = InstanceRole::Alone;
        {
            SingleInstance server(TestBase());
            role = server.Start();
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.removed) {
            EXPECT_EQ(role, InstanceRole::Primary) << said;
            EXPECT_TRUE(said.empty()) << said;
        } else {
            EXPECT_EQ(role, InstanceRole::Alone);
            struct stat after {};
            ASSERT_EQ(lstat(path.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_NE(said.find(path.toStdString()), std::string::npos) << said;
            EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
        }
        QFile::remove(name);
        rmdir(path.constData());
        unlink(path.constData());
    }
}

TEST(TerminationSignals, SignalsBecomeOneOrderlyRequest) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        TerminationSignals termination;
        ASSERT_TRUE(termination.Active());
        QSignalSpy requested(&termination, &TerminationSignals::Requested);
        std::raise(signal);
        ASSERT_TRUE(requested.wait(30000)) << signal;  // returns as soon as it came
        EXPECT_EQ(requested.takeFirst().at(0).toInt(), signal);
    }
}

TEST(ToolbarIcons, SevenDistinctPicturesSharpAtEveryRatio) {
    std::vector<QImage> pictures;
    for (int i = 0; i < kToolbarImageCount; ++i) {
        const QIcon icon = ToolbarIcon(static_cast<ToolbarImage>(i));
        for (qreal ratio : {1.0, 2.0, 3.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(pixmap.size(), QSize(16, 16) * ratio) << i << " " << ratio;
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        }
        QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
        // Drawn afresh at ratio 2, not the small picture doubled.
        EXPECT_FALSE(IsPixelDoubling(icon.pixmap(QSize(16, 16), 2.0).toImage(), image)) << i;
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, 20) << i;
        for (const QImage& other : pictures) EXPECT_NE(image, other) << i;
        pictures.push_back(image);
        EXPECT_NE(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage(), image) << i;
    }
}

// The picture as the icon draws it where nothing is baked: into a clear pixmap.
QImage DrawnAfresh(QSize size, bool enabled, int toolbarImage) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        const QRectF rect(QPointF(0, 0), QSizeF(size));
        if (toolbarImage < 0)
            PaintReaderImage(painter, rect, enabled);
        else
            PaintToolbarImage(painter, rect, static_cast<ToolbarImage>(toolbarImage), enabled);
    }
    return pixmap.toImage();
}

TEST(ToolbarIcons, TheBuildsPicturesAreTheDrawingItselfInEveryPalette) {
    // The build bakes the light palette's pictures at ratio 1; they must be
    // what drawing gives here, and the dark palette must still be drawn.
    const ColorPalette dark = PaletteFromDesktop(DarkDesktopColors());
    for (const ColorPalette* palette : {&LightPalette(), &dark}) {
        SetScreenPalette(*palette);
        for (int i = 0; i < kToolbarImageCount; ++i) {
            const QIcon icon = ToolbarIcon(static_cast<ToolbarImage>(i));
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
                const QImage image = icon.pixmap(QSize(16, 16), 1.0, mode).toImage();
                EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                          DrawnAfresh(QSize(16, 16), mode != QIcon::Disabled, i))
                    << i << " " << mode << " " << palette->dark;
            }
        }
        const QImage reader = ReaderIcon().pixmap(QSize(32, 32), 1.0).toImage();
        EXPECT_EQ(reader.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  DrawnAfresh(QSize(32, 32), true, -1))
            << palette->dark;
    }
    SetScreenPalette(LightPalette());
}

TEST(ToolbarIcons, TheWindowIconIsABookDrawnAtEverySize) {
    const QIcon icon = ReaderIcon();
    for (int side : {16, 32, 64, 256}) {
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        int inked = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, side * side / 4) << side;  // the pages fill most of the square
    }
}

}  // namespace
}  // namespace kelvo

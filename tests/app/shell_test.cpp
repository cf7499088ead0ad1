// The platform shell's services: message boxes, the single-instance channel,
// session-end signals and the toolbar pictures.
#include <QApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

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

TEST(SingleInstance, OnlyTheOneRequestCounts) {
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
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, 20) << i;
        for (const QImage& other : pictures) EXPECT_NE(image, other) << i;
        pictures.push_back(image);
        EXPECT_NE(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage(), image) << i;
    }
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

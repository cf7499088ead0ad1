// The reader's life: placement, a second start handing over, the end on a
// session's signal, and exhausted memory.
#include <sys/types.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app/main_window_proc.h"
#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "content/fetch_content.h"
#include "platform/alloc_or_abort.h"
#include "platform/shell/single_instance.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

using LifecycleTest = ReaderTest;

TEST_F(LifecycleTest, NoStoredSizeKeepsTheDefaultSize) {
    WriteIntSetting(u"Width", 0);
    WriteIntSetting(u"Height", 0);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), QSize(kDefaultWindowWidth, kDefaultWindowHeight));
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);
}

TEST_F(LifecycleTest, StoredShowStateWins) {
    WriteIntSetting(u"Width", 640);
    WriteIntSetting(u"Height", 480);
    WriteIntSetting(u"showCmd", kShowMaximized);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    Exit();
    EXPECT_EQ(ReadIntSetting(u"showCmd", 0), kShowMaximized);
    // The restored size is kept, not the maximized one.
    EXPECT_EQ(ReadIntSetting(u"Width", 0), 640);
    EXPECT_EQ(ReadIntSetting(u"Height", 0), 480);
}

TEST_F(LifecycleTest, ASecondStartInFrontGoesToToday) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    ASSERT_EQ(Reader().day.currentDay, Today() + 2);
    ASSERT_EQ(QApplication::activeWindow(), window);
    OnInstanceRequest(Reader());
    EXPECT_EQ(Reader().day.currentDay, Today());
}

TEST_F(LifecycleTest, ASecondStartWhileOurDialogIsInFrontDoesNothing) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    ExpectADialogInFrontKeepsTheDay([] { OnInstanceRequest(Reader()); });
}

TEST_F(LifecycleTest, ASecondStartWhileAnotherProgramIsInFrontBringsTheReaderForward) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    Press(Qt::Key_Right);
    PutBehindAnotherProgram();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    OnInstanceRequest(Reader());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, kWindowLimitMs));
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(Reader().day.currentDay, Today() + 1);  // the day stays

    // With one of the reader's dialogs open behind the other program, the dialog
    // comes forward with the window.
    QDialog dialog(window);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, kWindowLimitMs));
    PutBehindAnotherProgram();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    OnInstanceRequest(Reader());
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, kWindowLimitMs));
    EXPECT_EQ(Reader().day.currentDay, Today() + 1);
}

TEST_F(LifecycleTest, OutOfMemoryInAHandlerShowsTheMessageAndEndsInOrder) {
    SetAbortShutdown([] { Shutdown(Reader()); });
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    Press(Qt::Key_Down);
    source_.Exhaust(AddressOfLesson(LessonOfDay(Today() + 1)).container);
    Press(Qt::Key_Right);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].text, u"There is not enough memory, aborting");
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error");
    EXPECT_EQ(responder_.Requests()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(ShutdownDone(Reader()));
    EXPECT_EQ(quits_, 1);
    EXPECT_EQ(Reader().mainView, nullptr);
    EXPECT_EQ(ReadIntSetting(u"LastPosition", -1), 1);
    EXPECT_EQ(ReadIntSetting(u"Day", -1), Today());
    // Input after the abort finds no view and does nothing.
    Press(Qt::Key_Down);
    Wheel(-120);
    Exit();
    EXPECT_EQ(quits_, 1);
    SetAbortShutdown({});
}

// A huge stored gutter would overflow the geometry's arithmetic (twice the gutter);
// bounded when read, it leaves the lesson view inside the window.
TEST_F(LifecycleTest, AHugeStoredGutterLeavesTheViewInsideTheWindow) {
    QFile file(dir_.filePath("kelvo-settings.reg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[HKEY_CURRENT_USER\\software\\Velmora]\n\"SurroundingGutter\"=dword:40000000\n");
    file.close();
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    EXPECT_EQ(Reader().gutterWidth, kMaxGutterWidth);
    const QRect view(Reader().mainView->x, Reader().mainView->y, Reader().mainView->width,
                     Reader().mainView->height);
    EXPECT_TRUE(window->Client()->rect().contains(view))
        << view.x() << ',' << view.y() << ' ' << view.width() << 'x' << view.height();
    Press(Qt::Key_Down);
    Click(window->Client()->rect().center());
    window->resize(window->width() + 40, window->height() + 30);
    QApplication::processEvents();
    EXPECT_TRUE(window->Client()->rect().contains(QRect(Reader().mainView->x, Reader().mainView->y,
                                                        Reader().mainView->width,
                                                        Reader().mainView->height)));
}

// A display name set on the application would be appended to every window's
// title by the window system ("Error - Kelvo"); an unset one follows the name.
TEST(ApplicationName, NoDisplayNameForTheWindowSystemToAppend) {
    const QString before = QCoreApplication::applicationName();
    NameApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), "Kelvo");
    QCoreApplication::setApplicationName(QStringLiteral("Kelvo-renamed"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Kelvo-renamed");
    QCoreApplication::setApplicationName(before);
}

// Docks link a window to its desktop entry by the X11 window class (Qt's is the
// application name) or, on Wayland, by the desktop file name.
TEST(ApplicationName, TheDesktopEntryMatchesTheWindow) {
    const QString before = QCoreApplication::applicationName();
    const QString beforeDesktop = QGuiApplication::desktopFileName();
    NameApplication();
    QFile entry(QStringLiteral(KELVO_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    EXPECT_TRUE(
        lines.contains(QStringLiteral("StartupWMClass=") + QCoreApplication::applicationName()));
    EXPECT_TRUE(lines.contains(QStringLiteral("StartupNotify=true")));
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
              QFileInfo(entry.fileName()).fileName());
    QCoreApplication::setApplicationName(before);
    QGuiApplication::setDesktopFileName(beforeDesktop);
}

// The real executable, twice, in a private temporary folder and settings home.
class TwoReadersTest : public ::testing::Test {
  protected:
    // Generous limits: the waits end as soon as the reader is there or gone.
    static constexpr int kLimitMs = 60000;

    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home_.path());
        env.insert("TMPDIR", home_.path());
        for (QProcess* p : {&first_, &second_}) {
            p->setProcessEnvironment(env);
            p->setProgram(KELVO_READER_PATH);
        }
    }
    void TearDown() override {
        for (QProcess* p : {&first_, &second_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QString SocketPath() const {
        return QDir(home_.path()).filePath(InstanceChannelName(QStringLiteral("Kelvo-English")));
    }
    QString SettingsPath() const { return home_.filePath("config/Velmora/kelvo-settings.reg"); }

    QTemporaryDir home_;
    QProcess first_, second_;
};

TEST_F(TwoReadersTest, TheSecondHandsOverAndTheFirstEndsInOrderOnSigterm) {
    first_.start();
    ASSERT_TRUE(first_.waitForStarted(kLimitMs));
    // The channel appears once the first reader listens; a start under a
    // sanitizer on a busy machine may take long.
    QDeadlineTimer limit(kLimitMs);
    while (!QFileInfo::exists(SocketPath()) && !limit.hasExpired()) QTest::qWait(10);
    ASSERT_TRUE(QFileInfo::exists(SocketPath()));
    // Only this user may open the channel.
    EXPECT_EQ(QFileInfo(SocketPath()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    second_.start();
    ASSERT_TRUE(second_.waitForFinished(kLimitMs));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(first_.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));  // nothing written before the end

    ::kill(static_cast<pid_t>(first_.processId()), SIGTERM);
    ASSERT_TRUE(first_.waitForFinished(kLimitMs));
    EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first_.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(SettingsPath()));
    EXPECT_FALSE(QFileInfo::exists(SocketPath()));
}

// A session's end while the start-up report of a damaged store is open closes
// the report and ends the reader with its exit save, whichever of the three
// signals it is: a real process, a real signal.
TEST_F(TwoReadersTest, ASignalWhileTheStartUpReportIsOpenEndsTheReaderWithItsSave) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsPath()).absolutePath()));
        QFile store(SettingsPath());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The day as decimal text, which the exit save writes back as an integer;
        // after it a section header without its bracket.
        store.write(
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
            "\"Flags\"=dword:d1140044\n"
            "\"Day\"=\"735000\"\n"
            "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English\n");
        store.close();

        first_.start();
        ASSERT_TRUE(first_.waitForStarted(kLimitMs));
        // The report goes to standard error as the store is first read, just
        // before its box opens; a signal from then on is the box's to handle.
        QByteArray said;
        QDeadlineTimer limit(kLimitMs);
        while (!said.contains("cannot be read") && !limit.hasExpired()) {
            first_.waitForReadyRead(100);
            said += first_.readAllStandardError();
        }
        ASSERT_TRUE(said.contains("cannot be read")) << said.toStdString();
        QTest::qWait(300);
        ::kill(static_cast<pid_t>(first_.processId()), signal);
        ASSERT_TRUE(first_.waitForFinished(kLimitMs));
        EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first_.exitCode(), 0);

        ASSERT_TRUE(store.open(QIODevice::ReadOnly));
        const QByteArray saved = store.readAll();
        store.close();
        EXPECT_TRUE(saved.contains("\"Day\"=dword:000b3718")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("\"Flags\"=dword:d1140044")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("[HKEY_CURRENT_USER\\Velmora\\Kelvo-English\n"))
            << saved.toStdString();
    }
}

}  // namespace
}  // namespace kelvo

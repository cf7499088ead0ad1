// The background reminder against a real notification service on a private
// session bus: a bus of its own (dbus-daemon with a configuration that offers
// nothing to start), the test service of notification_service.py on it, the
// clock replaced through the moment seam, the store in a folder of its own.
//
// One reminder at the set time, its "Read" opening the day, nothing twice on a
// day (in the same run or the next), the minute after which a day shown counts
// as done, the end when the option is turned off, and a bus without a service.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "calendar/day_state.h"
#include "calendar/local_date_source.h"
#include "content/block_source.h"
#include "day_start_dialog/day_start_choice.h"
#include "output/lesson_calendar.h"
#include "platform/session/desktop_notifications.h"
#include "platform/shell/single_instance.h"
#include "progress/marks_store.h"
#include "progress/year_marks.h"
#include "reminder/remind_service.h"
#include "reminder/reminder_store.h"
#include "settings/flags.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

QString g_busAddress;

int64_t g_now = 0;
int64_t FakeNow() {
    return g_now;
}

const AbsoluteDay kDay = AbsoluteFromGregorian(1, 1, 2027);

UnixSeconds At(AbsoluteDay day, int hour, int minute, int second = 0) {
    return static_cast<int64_t>(day - kUnixEpochDay) * kSecondsPerDay + hour * 3600 + minute * 60 +
           second;
}

struct Shown {
    uint32_t id = 0;
    QString summary;
    QString body;
    QStringList actions;
    int timeout = 0;
};

// Runs the event loop until done() holds or two seconds pass.
template <typename Done>
bool Within2s(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void Spin(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// Whether a `kelvo --today` of this build runs (the reminder's "Read" starts one).
bool TodayStartRunning() {
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (!cmdline.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        if (words.size() >= 2 && words[0] == KELVO_READER_PATH && words[1] == "--today")
            return true;
    }
    return false;
}

class RemindServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(store_.isValid());
        SetSettingsFilePath(store_.filePath("kelvo-settings.reg").toStdString());
        previous_ = SetMomentSource(FakeNow);
    }

    void TearDown() override {
        SetMomentSource(previous_);
        SetSettingsFilePath({});
        if (service_.state() != QProcess::NotRunning) {
            service_.closeWriteChannel();
            if (!service_.waitForFinished(2000)) service_.kill();
            service_.waitForFinished(1000);
        }
    }

    void StartService() {
        service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service_.start(QStringLiteral(KELVO_PYTHON3), {QStringLiteral(KELVO_NOTIFICATION_SERVICE)});
        ASSERT_TRUE(service_.waitForStarted(2000));
        ASSERT_TRUE(service_.waitForReadyRead(5000)) << "the test service did not start";
        ASSERT_EQ(service_.readLine().trimmed(), "ready");
    }

    static QDBusMessage CallTest(const char* method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.kelvo.TestNotifications"), QString::fromLatin1(method));
        message.setArguments(arguments);
        return QDBusConnection::sessionBus().call(message, QDBus::Block, 2000);
    }

    static std::vector<Shown> ShownByService() {
        const QDBusMessage reply = CallTest("Shown");
        std::vector<Shown> out;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            ADD_FAILURE() << reply.errorMessage().toStdString();
            return out;
        }
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Shown one;
            list.beginStructure();
            list >> one.id >> one.summary >> one.body >> one.actions >> one.timeout;
            list.endStructure();
            out.push_back(one);
        }
        list.endArray();
        return out;
    }

    static std::vector<uint32_t> ClosedByService() {
        const QDBusMessage reply = CallTest("Closed");
        std::vector<uint32_t> out;
        if (reply.type() != QDBusMessage::ReplyMessage) return out;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            uint32_t id = 0;
            list >> id;
            out.push_back(id);
        }
        list.endArray();
        return out;
    }

    QTemporaryDir store_;
    QProcess service_;
    MomentSource previous_ = nullptr;
};

TEST_F(RemindServiceTest, FiresAtTheTimeOpensTheDayAndNotTwice) {
    StartService();
    ASSERT_TRUE(WriteReminderChoice({true, 7 * 60}));
    DesktopNotifications notifications;
    std::vector<AbsoluteDay> opened;
    RemindService service(notifications, BuiltInBlocks(),
                          [&](AbsoluteDay day) { opened.push_back(day); }, {.lookMs = 50});
    g_now = At(kDay, 6, 59, 58);
    service.Look();
    Spin(150);
    EXPECT_EQ(service.Shown(), 0);
    EXPECT_TRUE(ShownByService().empty());

    g_now = At(kDay, 7, 0);
    ASSERT_TRUE(Within2s([&] { return service.Shown() == 1; }));
    const std::vector<Shown> shown = ShownByService();
    ASSERT_EQ(shown.size(), 1u);
    const LessonDayText lesson = DescribeLessonDay(BuiltInBlocks(), kDay);
    EXPECT_EQ(shown[0].summary.toStdString(), lesson.title);
    EXPECT_EQ(shown[0].body.toStdString(), lesson.hebrewDate);
    EXPECT_EQ(shown[0].actions, (QStringList{QStringLiteral("read"), QStringLiteral("Read")}));
    EXPECT_EQ(shown[0].timeout, 60000);

    // The action opens the day and makes it done.
    ASSERT_EQ(CallTest("Invoke", {shown[0].id, QStringLiteral("read")}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(Within2s([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<AbsoluteDay>{kDay});
    EXPECT_EQ(ReadReminderDoneDay(), kDay);

    // Later the same day, and in a new run of the same day: nothing more.
    g_now = At(kDay, 7, 5);
    Spin(150);
    RemindService again(notifications, BuiltInBlocks(), {}, {.lookMs = 50});
    again.Look();
    Spin(150);
    EXPECT_EQ(service.Shown() + again.Shown(), 1);
    EXPECT_EQ(ShownByService().size(), 1u);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RemindServiceTest, AMinuteShownIsDoneAndTheNextDayComesAgain) {
    StartService();
    ASSERT_TRUE(WriteReminderChoice({true, 21 * 60 + 15}));
    DesktopNotifications notifications;
    std::vector<AbsoluteDay> opened;
    RemindService service(notifications, BuiltInBlocks(),
                          [&](AbsoluteDay day) { opened.push_back(day); }, {.lookMs = 50});
    g_now = At(kDay, 21, 15);
    service.Look();
    ASSERT_TRUE(Within2s([&] { return service.Shown() == 1; }));
    // Up for 59 seconds: still the day's, not done, not shown again.
    g_now = At(kDay, 21, 15, 59);
    Spin(150);
    EXPECT_EQ(ReadReminderDoneDay(), 0);
    g_now = At(kDay, 21, 16, 1);
    ASSERT_TRUE(Within2s([&] { return ReadReminderDoneDay() == kDay; }));
    g_now = At(kDay, 23, 59);
    Spin(150);
    EXPECT_EQ(ShownByService().size(), 1u);
    // Its "Read" still opens the day after the minute (from the desktop's list
    // of notifications, say).
    const uint32_t first = ShownByService()[0].id;
    CallTest("Invoke", {first, QStringLiteral("read")});
    ASSERT_TRUE(Within2s([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], kDay);
    // Once the next day's lesson is in force the notification is taken away,
    // and a late "Read" on it opens nothing.
    g_now = At(kDay + 1, 0, 0, 30);
    ASSERT_TRUE(Within2s([&] { return ClosedByService() == std::vector<uint32_t>{first}; }));
    CallTest("Invoke", {first, QStringLiteral("read")});
    Spin(100);
    EXPECT_EQ(opened.size(), 1u);

    // The next day at the time, the next day's lesson; dismissed, it is done.
    g_now = At(kDay + 1, 21, 15, 30);
    ASSERT_TRUE(Within2s([&] { return service.Shown() == 2; }));
    const std::vector<Shown> shown = ShownByService();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].summary.toStdString(), DescribeLessonDay(BuiltInBlocks(), kDay + 1).title);
    CallTest("Dismiss", {shown[1].id});
    ASSERT_TRUE(Within2s([&] { return ReadReminderDoneDay() == kDay + 1; }));
    Spin(150);
    EXPECT_EQ(ShownByService().size(), 2u);
}

// The day begins at sunset in Jerusalem (about 14:50 UTC on 1 January): at
// 20:00 the lesson in force, and named, is the next day's.
TEST_F(RemindServiceTest, AfterAnEveningTurnTheNextDaysLessonIsNamed) {
    StartService();
    ASSERT_TRUE(WriteReminderChoice({true, 20 * 60}));
    ASSERT_TRUE(WriteDayStartToStore({{DayStartRule::Sunset, 0}, {31.7683, 35.2137}, ""}));
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), {}, {.lookMs = 50});
    g_now = At(kDay, 20, 0);
    service.Look();
    ASSERT_TRUE(Within2s([&] { return service.Shown() == 1; }));
    const std::vector<Shown> shown = ShownByService();
    ASSERT_EQ(shown.size(), 1u);
    const LessonDayText lesson = DescribeLessonDay(BuiltInBlocks(), kDay + 1);
    EXPECT_EQ(shown[0].summary.toStdString(), lesson.title);
    EXPECT_EQ(shown[0].body.toStdString(), lesson.hebrewDate);
}

// A new zone (TZ changed while it runs) moves the due moment to the new wall
// clock at the next look; the wait between looks stays short all along.
TEST_F(RemindServiceTest, ANewZoneIsFollowedAtTheNextLook) {
    StartService();
    ASSERT_TRUE(WriteReminderChoice({true, 7 * 60}));
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), {}, {.lookMs = 50});
    g_now = At(kDay, 4, 59, 58);
    service.Look();
    EXPECT_LE(service.Timer().interval(), 50);
    Spin(100);
    EXPECT_EQ(service.Shown(), 0);
    // Two hours east of UTC (POSIX counts the offset the other way): 04:59:58
    // UTC is 06:59:58 there, and 05:00 UTC is the reminder's 07:00.
    qputenv("TZ", "XXX-2");
    Spin(100);
    EXPECT_EQ(service.Shown(), 0);
    g_now = At(kDay, 5, 0);
    const bool shown = Within2s([&] { return service.Shown() == 1; });
    qputenv("TZ", "UTC");
    EXPECT_TRUE(shown);
}

TEST_F(RemindServiceTest, ALessonMarkedReadIsNotReminded) {
    StartService();
    ASSERT_TRUE(WriteReminderChoice({true, 7 * 60}));
    // The day's mark as the reader writes it.
    const DateTriple hebrew = HebrewFromAbsolute(kDay);
    YearMarks marks = EmptyYearMarks(hebrew.year);
    marks.read.set(static_cast<size_t>(DayOfHebrewYear(hebrew)));
    ASSERT_TRUE(WriteYearMarksSetting(marks));
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), {}, {.lookMs = 50});
    g_now = At(kDay, 7, 30);
    service.Look();
    Spin(200);
    EXPECT_EQ(service.Shown(), 0);
    EXPECT_TRUE(ShownByService().empty());
}

// The day done is kept in the run even when the store cannot take it: one
// notification, not one a minute.
TEST_F(RemindServiceTest, AStoreThatCannotBeWrittenBringsNoSecondNotification) {
    StartService();
    ASSERT_TRUE(WriteReminderChoice({true, 7 * 60}));
    const QString file = QString::fromStdString(SettingsFilePath().string());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), {}, {.lookMs = 50});
    g_now = At(kDay, 7, 0);
    service.Look();
    ASSERT_TRUE(Within2s([&] { return service.Shown() == 1; }));
    g_now = At(kDay, 7, 1, 1);
    Spin(150);
    g_now = At(kDay, 7, 30);
    Spin(150);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadReminderDoneDay(), 0);  // it could not be written
    EXPECT_EQ(service.Shown(), 1);
    EXPECT_EQ(ShownByService().size(), 1u);
}

TEST_F(RemindServiceTest, EndsWhenTurnedOff) {
    ASSERT_TRUE(WriteReminderChoice({true, 7 * 60}));
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), {}, {.lookMs = 50});
    bool ended = false;
    QObject::connect(&service, &RemindService::TurnedOff, [&] { ended = true; });
    g_now = At(kDay, 6, 0);
    service.Look();
    Spin(120);
    EXPECT_FALSE(ended);
    ASSERT_TRUE(WriteReminderChoice({false, 7 * 60}));
    ASSERT_TRUE(Within2s([&] { return ended; }));
    EXPECT_FALSE(service.Timer().isActive());
}

// No service on the bus: told, no crash, and the next try waits for the next
// look instead of spinning.
TEST_F(RemindServiceTest, WithoutAServiceWaitsForTheNextLook) {
    EXPECT_FALSE(NotificationServiceAvailable());
    ASSERT_TRUE(WriteReminderChoice({true, 7 * 60}));
    DesktopNotifications notifications;
    RemindService service(notifications, BuiltInBlocks(), {}, {.lookMs = 300});
    g_now = At(kDay, 8, 0);
    service.Look();
    EXPECT_EQ(service.Shown(), 0);
    EXPECT_TRUE(service.Timer().isActive());
    EXPECT_EQ(service.Timer().interval(), 300);
    EXPECT_EQ(ReadReminderDoneDay(), 0);
}

TEST_F(RemindServiceTest, TheServiceIsFoundOnceItRuns) {
    StartService();
    EXPECT_TRUE(NotificationServiceAvailable());
}

// kelvo --remind itself, on the real clock: a reminder due this minute is shown
// at once, a second process ends at once, the dismissed day is written as done,
// and the process ends soon after the option is turned off.
TEST_F(RemindServiceTest, TheBackgroundProcessShowsEndsAndStaysAlone) {
    StartService();
    if (std::time(nullptr) % kSecondsPerDay > kSecondsPerDay - 3) QThread::sleep(3);
    const UnixSeconds now = std::time(nullptr);
    const AbsoluteDay today = static_cast<AbsoluteDay>(now / kSecondsPerDay) + kUnixEpochDay;
    const int32_t minute = static_cast<int32_t>(now % kSecondsPerDay / 60);
    // The process finds the store where the reader keeps it under its config folder.
    SetSettingsFilePath(
        store_.filePath(QStringLiteral("Velmora/kelvo-settings.reg")).toStdString());
    ASSERT_TRUE(WriteReminderChoice({true, minute}));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), store_.path());
    QProcess remind;
    remind.setProcessEnvironment(environment);
    remind.setProcessChannelMode(QProcess::ForwardedChannels);
    remind.start(QStringLiteral(KELVO_READER_PATH), {QStringLiteral("--remind")});
    ASSERT_TRUE(remind.waitForStarted(2000));
    ASSERT_TRUE(Within2s([&] { return ShownByService().size() == 1; }));
    EXPECT_EQ(ShownByService()[0].summary.toStdString(),
              DescribeLessonDay(BuiltInBlocks(), today).title);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(KELVO_READER_PATH), {QStringLiteral("--remind")});
    ASSERT_TRUE(second.waitForFinished(2000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    CallTest("Dismiss", {ShownByService()[0].id});
    ASSERT_TRUE(Within2s([&] { return ReadReminderDoneDay() == today; }));
    EXPECT_EQ(remind.state(), QProcess::Running);
    ASSERT_TRUE(WriteReminderChoice({false, minute}));
    ASSERT_TRUE(remind.waitForFinished(2000));
    EXPECT_EQ(remind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(remind.exitCode(), 0);
    EXPECT_EQ(ShownByService().size(), 1u);
}

// The whole way: a reader runs on a day picked long ago, kelvo --remind shows
// the day's notification, its "Read" starts `kelvo --today`, which hands over
// to the running reader, and that reader is on today's lesson when it ends.
TEST_F(RemindServiceTest, ReadBringsTheRunningReaderToToday) {
    StartService();
    if (std::time(nullptr) % kSecondsPerDay > kSecondsPerDay - 5) QThread::sleep(5);
    const UnixSeconds now = std::time(nullptr);
    const AbsoluteDay today = static_cast<AbsoluteDay>(now / kSecondsPerDay) + kUnixEpochDay;
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    SetSettingsFilePath(
        store_.filePath(QStringLiteral("Velmora/kelvo-settings.reg")).toStdString());
    ASSERT_TRUE(WriteIntSetting(u"Flags", static_cast<int32_t>(kFlagChosenDay)));
    ASSERT_TRUE(WriteIntSetting(u"Day", today - 40));
    DayState picked;
    bool chosen = true;
    SelectDay(picked, chosen, today - 40, ForceDay::Yes);
    ASSERT_TRUE(WriteIntSetting(u"Lesson", picked.lesson));
    ASSERT_TRUE(WriteReminderChoice({true, static_cast<int32_t>(now % kSecondsPerDay / 60)}));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), store_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("TMPDIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess reader;
    QProcess remind;
    for (QProcess* p : {&reader, &remind}) {
        p->setProcessEnvironment(environment);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    reader.start(QStringLiteral(KELVO_READER_PATH), {});
    ASSERT_TRUE(reader.waitForStarted(5000));
    const QString socket =
        QDir(runtime.path()).filePath(InstanceChannelName(QStringLiteral("Kelvo-English")));
    QDeadlineTimer limit(30000);
    while (!QFileInfo::exists(socket) && !limit.hasExpired()) Spin(10);
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the reader did not start listening";

    remind.start(QStringLiteral(KELVO_READER_PATH), {QStringLiteral("--remind")});
    ASSERT_TRUE(remind.waitForStarted(5000));
    ASSERT_TRUE(Within2s([&] { return ShownByService().size() == 1; }));
    CallTest("Invoke", {ShownByService()[0].id, QStringLiteral("read")});
    // The reader's exit save tells the day it was on once the request was handled.
    ASSERT_TRUE(Within2s([&] { return ReadReminderDoneDay() == today; }));
    // The started `kelvo --today` hands over and ends; one that came and went
    // between two looks is not seen at all, and the reader's day tells.
    bool seen = false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        const bool running = TodayStartRunning();
        seen = seen || running;
        if ((seen && !running) || (!seen && waited.elapsed() > 3000)) break;
        Spin(5);
    }
    EXPECT_FALSE(TodayStartRunning()) << "kelvo --today did not end";
    ::kill(static_cast<pid_t>(reader.processId()), SIGTERM);
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0);
    EXPECT_EQ(ReadIntSetting(u"Day", 0), today);
    EXPECT_EQ(static_cast<uint32_t>(ReadIntSetting(u"Flags", 0)) & kFlagChosenDay, 0u);
    ASSERT_TRUE(WriteReminderChoice({false, 0}));
    ASSERT_TRUE(remind.waitForFinished(5000));
    EXPECT_EQ(remind.exitCode(), 0);
}

TEST(RemindProcess, WithoutASessionBusSaysSoAndEnds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/kelvo-test-bus"));
    QProcess remind;
    remind.setProcessEnvironment(environment);
    remind.start(QStringLiteral(KELVO_READER_PATH), {QStringLiteral("--remind")});
    ASSERT_TRUE(remind.waitForFinished(5000));
    EXPECT_EQ(remind.exitCode(), 1);
    EXPECT_TRUE(remind.readAllStandardError().contains("no session bus"));
}

}  // namespace
}  // namespace kelvo

// A session bus of the test's own for the whole run: its address in the
// environment before anything asks Qt for the session bus, the zone UTC.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    qputenv("TZ", "UTC");
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    QFile config(folder.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" +
        folder.path().toUtf8() +
        "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
               QStringLiteral("--print-address=1")});
    if (!bus.waitForStarted(5000) || !bus.waitForReadyRead(5000)) {
        std::fprintf(stderr, "could not start dbus-daemon\n");
        return 1;
    }
    kelvo::g_busAddress = QString::fromUtf8(bus.readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", kelvo::g_busAddress.toUtf8());
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    bus.terminate();
    if (!bus.waitForFinished(2000)) bus.kill();
    return status;
}

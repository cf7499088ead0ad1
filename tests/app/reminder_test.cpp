// File > Reminder... in the real window, and what the reminder's "Read" asks of
// the reader: the dialog's option and time stored with the autostart entry
// written and removed, the note when no notification service runs, and the
// start on today's lesson (--today) or a running reader's move to it.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/commands.h"
#include "app/lifecycle.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "app/reminder_command.h"
#include "platform/process/sibling_program.h"
#include "reader_fixture.h"
#include "reminder/reminder_plan.h"
#include "settings/flags.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

class ReminderTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        ASSERT_TRUE(config_.isValid());
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        // The autostart entry goes into the test's folder, never the user's.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // The fixture counts the background reminder's starts (reminderStarts_).
        previousCheck_ = SetNotificationServiceCheck([this] { return service_; });
    }
    void TearDown() override {
        SetNotificationServiceCheck(previousCheck_);
        if (hadConfig_) {
            qputenv("XDG_CONFIG_HOME", savedConfig_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
        ReaderTest::TearDown();
    }

    std::filesystem::path Entry() const {
        return *AutostartEntryPath(config_.path().toUtf8().constData(), nullptr);
    }

    // Runs the next command's dialog through answer, then presses OK.
    void Answer(std::function<void(ReminderDialog*)> answer) {
        QTimer::singleShot(0, [this, answer] {
            auto* dialog = qobject_cast<ReminderDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened_ = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, kWindowLimitMs));
            answer(dialog);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    }

    static void Save(QWidget* dialog, const char* name) {
        const QImage image = dialog->grab().toImage();
        if (QDir().mkpath(KELVO_SCREENSHOT_DIR))
            image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/") + QString::fromLatin1(name));
    }

    QTemporaryDir config_;
    QByteArray savedConfig_;
    bool hadConfig_ = false;
    bool service_ = true;
    bool opened_ = false;
    ServiceCheck previousCheck_;
};

TEST_F(ReminderTest, TurnedOnByKeyboardStoresTheTimeAndInstallsTheEntry) {
    ASSERT_TRUE(Start());
    Answer([](ReminderDialog* dialog) {
        auto* on = dialog->findChild<QCheckBox*>(QStringLiteral("remind"));
        auto* time = dialog->findChild<QTimeEdit*>(QStringLiteral("time"));
        EXPECT_FALSE(on->isChecked());
        EXPECT_FALSE(time->isEnabled());  // off: no time to choose
        EXPECT_EQ(time->time(), QTime(8, 0));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("no service")), nullptr);
        // A screen reader hears both fields named: the time by its label.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(on)->text(QAccessible::Name),
                  QStringLiteral("Remind me of the day's lesson every day"));
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(time)
                        ->text(QAccessible::Name)
                        .startsWith(QStringLiteral("At time")));
        // Alt+R reaches the option, Tab the time, whose hours take typed digits.
        // (A button's mnemonic clicks it after a short animation.)
        QTest::keyClick(dialog->windowHandle(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return on->isChecked(); }, 2000));
        EXPECT_TRUE(time->isEnabled());
        ASSERT_EQ(QApplication::focusWidget(), on);
        QTest::keyClick(on, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), time);
        QTest::keyClicks(time, QStringLiteral("0645"));
        EXPECT_EQ(time->time(), QTime(6, 45));
        Save(dialog, "reminder.png");
    });
    Command(kCmdReminder);
    EXPECT_TRUE(opened_);
    EXPECT_EQ(ReadIntSetting(u"Reminder", -1), 1);
    EXPECT_EQ(ReadIntSetting(u"ReminderTime", -1), 6 * 60 + 45);
    EXPECT_EQ(reminderStarts_, 1);
    std::ifstream in(Entry());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, *AutostartEntryText(OwnExecutablePath().string()));
    EXPECT_TRUE(responder_.Requests().empty());

    // Off again: the entry goes, the time stays, nothing is started.
    opened_ = false;
    Answer([](ReminderDialog* dialog) {
        auto* on = dialog->findChild<QCheckBox*>(QStringLiteral("remind"));
        EXPECT_TRUE(on->isChecked());
        EXPECT_EQ(dialog->findChild<QTimeEdit*>(QStringLiteral("time"))->time(), QTime(6, 45));
        on->click();
    });
    Command(kCmdReminder);
    EXPECT_TRUE(opened_);
    EXPECT_EQ(ReadIntSetting(u"Reminder", -1), 0);
    EXPECT_EQ(ReadIntSetting(u"ReminderTime", -1), 6 * 60 + 45);
    EXPECT_FALSE(std::filesystem::exists(Entry()));
    EXPECT_EQ(reminderStarts_, 1);
}

TEST_F(ReminderTest, WithoutANotificationServiceTheDialogSaysSo) {
    service_ = false;
    ASSERT_TRUE(Start());
    Answer([](ReminderDialog* dialog) {
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("no service"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QStringLiteral("No notification service")));
        Save(dialog, "reminder-no-service.png");
    });
    Command(kCmdReminder);
    EXPECT_TRUE(opened_);
}

TEST_F(ReminderTest, AnEntryThatCannotBeWrittenIsTold) {
    ASSERT_TRUE(Start());
    // A file where the autostart folder should be.
    std::ofstream(Entry().parent_path()) << "x";
    Answer([](ReminderDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("remind"))->click();
    });
    Command(kCmdReminder);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error");
    EXPECT_EQ(reminderStarts_, 0);
}

// --today: a chosen day is dropped at start-up for today's lesson.
TEST_F(ReminderTest, AStartOnTodayDropsTheChosenDay) {
    WriteIntSetting(u"Flags", static_cast<int32_t>(kFlagChosenDay));
    WriteIntSetting(u"Day", Today() + 5);
    ASSERT_TRUE(Start());
    ASSERT_EQ(Reader().day.currentDay, Today() + 5);
    Exit();
    ResetProgramState();
    Reader().openToday = true;
    window_.reset(CreateMainWindow(Reader(), kShowNormal));
    ASSERT_TRUE(window_);
    EXPECT_EQ(Reader().day.currentDay, Today());
    EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
}

// A running reader asked for today (the reminder's "Read" while it runs).
TEST_F(ReminderTest, ATodayRequestMovesARunningReaderToTodayAndForward) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    Press(Qt::Key_Right);
    PutBehindAnotherProgram();
    OnTodayRequest(Reader());
    EXPECT_EQ(Reader().day.currentDay, Today());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, kWindowLimitMs));
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);

    // With one of the reader's dialogs in front, the day stays.
    ExpectADialogInFrontKeepsTheDay([] { OnTodayRequest(Reader()); });
}

}  // namespace
}  // namespace kelvo

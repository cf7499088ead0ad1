// A reader started inside the test process: the settings in a temporary file,
// "today" fixed, the built-in book, message boxes answered from a script, the
// main loop's end recorded instead of performed, a recording speech engine in
// place of the desktop's, and the background reminder's start recorded instead
// of performed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "app/main_state.h"
#include "app/read_aloud_command.h"
#include "app/reader_window.h"
#include "app/reminder_command.h"
#include "calendar/day_state.h"
#include "content/block_source.h"
#include "platform/shell/scripted_responder.h"
#include "platform/speech/recording_speech.h"

namespace kelvo {

// How long a test waits at most for a window to be shown or activated; the
// waits end as soon as it happened, the limit only ends a test that fails.
inline constexpr int kWindowLimitMs = 30000;

// The first day from `from` on (at most ten years) for which pred holds.
AbsoluteDay FindDay(AbsoluteDay from, const std::function<bool(AbsoluteDay)>& pred);
LessonId LessonOfDay(AbsoluteDay day);

// A block source that hides some blocks of another.
class HidingSource final : public BlockSource {
  public:
    explicit HidingSource(const BlockSource& base) : base_(base) {}
    void Hide(uint16_t number) { hidden_.push_back(number); }
    // Asking for this block throws std::bad_alloc, as an exhausted heap would.
    void Exhaust(uint16_t number) { exhausted_ = number; }
    std::optional<BlockBytes> FindBlock(uint16_t number) const override;

  private:
    const BlockSource& base_;
    std::vector<uint16_t> hidden_;
    int32_t exhausted_ = -1;
};

class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes day the local date the reader sees as today.
    static void SetToday(AbsoluteDay day);
    static AbsoluteDay Today();

    // Starts a reader on the current store and waits until its window is shown.
    ReaderWindow* Start();
    // Closes the window as the close box does, then forgets it.
    void Exit();
    // The value names of the store file, in file order.
    std::vector<std::string> StoredNames() const;

    // Whether the screen shows the client area as last drawn, once the pending
    // paints are done: the part of it that lies on the screen.
    bool ScreenShowsClient();

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A wheel turn over the middle of target (the client area when null).
    void Wheel(int delta, QWidget* target = nullptr);
    void Click(QPoint point);
    void Command(CommandId id);
    // Shows dialog, modal over the window, and waits until it is the active one.
    void ShowInFront(QDialog& dialog);
    // Minimizes the window and leaves no window of ours active, as when
    // another program has the focus.
    void PutBehindAnotherProgram();
    // From today: one day on, then a modal dialog of the reader's in front.
    // request (a second start, the reminder's "Read") must leave that day and
    // the dialog in front.
    void ExpectADialogInFrontKeepsTheDay(const std::function<void()>& request);

    // Calls open (keys, a command) and, once the modal dialog of type D it opens
    // is shown and active, act on it; a dialog act leaves open is cancelled.
    // The window is active again afterwards. Whether act ran.
    template <typename D>
    bool WithModalDialog(const std::function<void()>& open, const std::function<void(D&)>& act) {
        bool acted = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog || acted || !dialog->isVisible() || !QApplication::activeWindow()) return;
            acted = true;
            poll.stop();
            QApplication::processEvents();
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        poll.start();
        open();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get(), kWindowLimitMs));
        return acted;
    }

    QTemporaryDir dir_;
    ScriptedResponder responder_;
    std::unique_ptr<ReaderWindow> window_;
    HidingSource source_{BuiltInBlocks()};
    int quits_ = 0;

    // The reader's speech engine, made by the test's factory.
    RecordingSpeech& Speech();

    // How often the Reminder dialog's OK would have started the background
    // reminder. The real start runs the running program with --remind, which
    // here is the test program: it would run every test again beside this one,
    // its windows over this one's on the same display.
    int reminderStarts_ = 0;

  private:
    std::function<void()> previousQuit_;
    bool hadConfigHome_ = false;
    QByteArray savedConfigHome_;
    SpeechFactory previousSpeech_;
    ReminderStarter previousReminderStarter_;
};

}  // namespace kelvo

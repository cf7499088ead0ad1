/*
 * Puts a real reader window into controlled surroundings and drives it with synthetic input. SetUp
 * replaces process-wide hooks (settings path, date, content, speech, quit, reminder start) with
 * doubles, and TearDown puts them back once the window is gone. Between the two, Start may run
 * more than once on the same settings file, so a test can close the reader and check what the next
 * run restores. FixedLocalDate has no access to the fixture, which is why today is kept in a
 * file-level variable.
 */
#include "reader_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <new>

#include "app/main_window_proc.h"
#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "calendar/local_date_source.h"
#include "settings/settings_store.h"
#include "settings/store_format.h"

namespace kelvo {
namespace {

AbsoluteDay fixedToday = 0;

DateTriple FixedLocalDate() {
    return GregorianFromAbsolute(fixedToday);
}

}  // namespace

// Tries from itself first, then the 3659 days after it. Zero means that no day matched, so a
// caller has to check for it before using the result.
AbsoluteDay FindDay(AbsoluteDay from, const std::function<bool(AbsoluteDay)>& pred) {
    for (AbsoluteDay day = from; day < from + 3660; ++day)
        if (pred(day)) return day;
    return 0;
}

LessonId LessonOfDay(AbsoluteDay day) {
    return LessonOfHebrewDate(HebrewFromAbsolute(day));
}

std::optional<BlockBytes> HidingSource::FindBlock(uint16_t number) const {
    // The default of -1 matches no uint16_t, so nothing throws until Exhaust is called. This test
    // comes first: a block both hidden and exhausted throws.
    if (number == exhausted_) throw std::bad_alloc();
    if (std::find(hidden_.begin(), hidden_.end(), number) != hidden_.end()) return std::nullopt;
    return base_.FindBlock(number);
}

void ReaderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    SetSettingsFilePath(dir_.filePath("kelvo-settings.reg").toStdString());
    // What the reader writes in the user's configuration folder (the reminder's
    // autostart entry) goes to the test's folder, never to the real one.
    hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // qgetenv gives an empty array for an unset variable as well as an empty one, so the separate
    // flag decides whether TearDown restores or unsets it.
    savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    previousQuit_ = SetQuitHandler([this] { ++quits_; });
    // A common-year day in spring 2025 unless a test picks another.
    SetToday(AbsoluteFromGregorian(3, 10, 2025));
    SetLocalDateSource(&FixedLocalDate);
    SetContentSource(&source_);
    previousSpeech_ = SetSpeechFactory([] { return std::make_unique<RecordingSpeech>(); });
    previousReminderStarter_ = SetReminderStarter([this] {
        ++reminderStarts_;
        return true;
    });
}

void ReaderTest::TearDown() {
    // The window goes before the hooks are put back, so that whatever its destruction still calls
    // meets the doubles.
    window_.reset();
    ResetProgramState();
    SetReminderStarter(std::move(previousReminderStarter_));
    SetSpeechFactory(std::move(previousSpeech_));
    SetContentSource(nullptr);
    SetLocalDateSource(nullptr);
    SetQuitHandler(std::move(previousQuit_));
    SetSettingsFilePath({});
    if (hadConfigHome_) {
        qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
}

void ReaderTest::SetToday(AbsoluteDay day) {
    fixedToday = day;
}
AbsoluteDay ReaderTest::Today() {
    return fixedToday;
}

// The old window is destroyed before the program state it works on is reset. The settings file is
// left alone, so a second call reads what the previous run stored. Returns null when no window
// could be made.
ReaderWindow* ReaderTest::Start() {
    window_.reset();
    ResetProgramState();
    LoadGutterWidth(Reader());
    window_.reset(CreateMainWindow(Reader(), kShowNormal));
    if (!window_) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get(), kWindowLimitMs));
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get(), kWindowLimitMs));
    QApplication::processEvents();
    return window_.get();
}

void ReaderTest::Exit() {
    if (!window_) return;
    window_->close();
    window_.reset();
}

std::vector<std::string> ReaderTest::StoredNames() const {
    QFile file(QString::fromStdString(SettingsFilePath().string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll();
    const StoreDocument document = ParseStore(std::string_view(text.constData(), text.size()));
    std::vector<std::string> names;
    for (const StoreSection& section : document.sections)
        for (const StoreEntry& entry : section.entries)
            if (entry.value)
                names.push_back(QString::fromStdU16String(entry.value->name).toStdString());
    return names;
}

bool ReaderTest::ScreenShowsClient() {
    QApplication::processEvents();
    ClientArea* client = window_->Client();
    // Only the part of the client that lies on the screen can be seen there: a
    // real window system has no pixels beyond the screen's edge.
    const QRect global(client->mapToGlobal(QPoint(0, 0)), client->size());
    const QRect visible = global.intersected(window_->screen()->geometry());
    // With the client wholly off the screen there is nothing to compare, which counts as a match.
    if (visible.isEmpty()) return true;
    // A 700 by 500 client at (-50, 0) on a screen starting at (0, 0) shows 650 columns; moved by
    // +50 the part starts at client column 50.
    const QRect part = visible.translated(-global.topLeft());  // in the client
    const QPoint origin = client->mapTo(window_.get(), part.topLeft());
    const QImage shown =
        window_->screen()
            ->grabWindow(window_->winId(), origin.x(), origin.y(), part.width(), part.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    QImage drawn = client->Image().convertToFormat(QImage::Format_RGB32);
    drawn.setDevicePixelRatio(1);
    if (shown.size() != part.size() || !drawn.rect().contains(part)) return false;
    // The toolbar is a widget of its own over the image.
    const int below = window_->Toolbar() ? window_->Toolbar()->height() : 0;
    // The grab is indexed from the part's corner and the image from the client's: with part.left()
    // at 50, client column 60 is column 10 of the grab.
    for (int y = std::max(below, part.top()); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (shown.pixel(x - part.left(), y - part.top()) != drawn.pixel(x, y)) return false;
    return true;
}

void ReaderTest::PutBehindAnotherProgram() {
    window_->showMinimized();
    QApplication::setActiveWindow(nullptr);
}

void ReaderTest::ExpectADialogInFrontKeepsTheDay(const std::function<void()>& request) {
    ASSERT_EQ(Reader().day.currentDay, Today());
    Press(Qt::Key_Right);
    QDialog dialog(window_.get());
    ShowInFront(dialog);
    // An ASSERT that fails inside ShowInFront returns from that helper only, so the failure has to
    // be looked for here.
    if (HasFatalFailure()) return;
    request();
    EXPECT_EQ(Reader().day.currentDay, Today() + 1);
    EXPECT_TRUE(dialog.isActiveWindow());
}

void ReaderTest::Press(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window_->Client(), static_cast<Qt::Key>(key), modifiers);
}

void ReaderTest::Wheel(int delta, QWidget* target) {
    if (!target) target = window_->Client();
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void ReaderTest::Click(QPoint point) {
    QTest::mouseClick(window_->Client(), Qt::LeftButton, Qt::NoModifier, point);
}

// The cast holds only while the factory in place makes a RecordingSpeech; a test that installs
// another kind of engine must not call this.
RecordingSpeech& ReaderTest::Speech() {
    return static_cast<RecordingSpeech&>(ReaderSpeech(Reader()));
}

void ReaderTest::ShowInFront(QDialog& dialog) {
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, kWindowLimitMs));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
}

// Triggering a disabled action does nothing and reports nothing, so tests have to check the
// command's effect.
void ReaderTest::Command(CommandId id) {
    QAction* action = window_->MenuAction(id);
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
}

}  // namespace kelvo

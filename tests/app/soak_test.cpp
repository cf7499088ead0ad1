// A soak of the real window: seeded random keys, clicks, wheel turns, scroll-bar
// requests, size changes and every command, with the view's invariants checked
// after each event.
//
// Modal dialogs that a command opens are answered by a timer that watches
// QApplication::activeModalWidget(): a few random keys and clicks inside, then
// Enter or Escape; the print dialog is cancelled or prints into a PDF in the
// test's folder, and a file dialog is cancelled or saves there. Web addresses
// the dialogs open are caught by URL handlers, and the Reminder dialog's start
// of the background reminder by the fixture: started for real, it would be this
// test program again, its window over this one's.
//
// The run is bounded by time and, optionally, by an event count, read from the
// environment: KELVO_SOAK_SECONDS (default 3), KELVO_SOAK_EVENTS (0 = no count)
// and KELVO_SOAK_SEED (default: a fresh one). The seed is printed at the start
// and with every failure; a seed and an event count repeat a run.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/bookmark_commands.h"
#include "app/commands.h"
#include "app/find_all.h"
#include "app/lifecycle.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "calendar/day_state.h"
#include "calendar/other_schedule.h"
#include "content/fetch_content.h"
#include "index/bookmarks.h"
#include "platform/message_box.h"
#include "reader_fixture.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

struct SoakOptions {
    double seconds = 3;
    uint64_t events = 0;  // 0: only the time bounds the run
    uint64_t seed = 0;
};

SoakOptions ReadSoakOptions() {
    SoakOptions options;
    if (const char* s = std::getenv("KELVO_SOAK_SECONDS")) options.seconds = std::atof(s);
    if (const char* s = std::getenv("KELVO_SOAK_EVENTS"))
        options.events = std::strtoull(s, nullptr, 10);
    if (const char* s = std::getenv("KELVO_SOAK_SEED"))
        options.seed = std::strtoull(s, nullptr, 10);
    else
        options.seed = std::random_device{}() | (uint64_t{std::random_device{}()} << 32);
    return options;
}

// Records the web addresses the program asks to open instead of starting a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    UrlCatcher() {
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlCatcher() override {
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    int opened = 0;

  public slots:
    void Open(const QUrl&) { ++opened; }

  private:
    static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto"};
};

// Qt's own warnings during the run are findings too (a painter on nothing, a
// bad geometry), except the offscreen platform's notes on every context menu
// that it cannot raise windows or grab the keyboard.
QtMessageHandler previousQtHandler = nullptr;
std::map<std::string, int> qtWarnings;
void CollectQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    if (type != QtDebugMsg && type != QtInfoMsg) ++qtWarnings[text.toStdString()];
    previousQtHandler(type, context, text);
}

class SoakTest : public ReaderTest {
  protected:
    using Rng = std::mt19937_64;

    int Pick(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void Note(const std::string& event) {
        recent_.push_back(std::to_string(events_) + ": " + event);
        if (recent_.size() > 12) recent_.pop_front();
    }

    std::string Where() const {
        std::ostringstream out;
        out << "seed " << options_.seed << ", event " << events_ << "; last events:";
        for (const std::string& e : recent_) out << "\n  " << e;
        return out.str();
    }

    // One step of the answer to whatever modal dialog is in front.
    void AnswerModal();
    // The next event on the main window.
    void MainEvent();
    void RandomKey(QWidget* target, bool inDialog);
    void RandomClick(QWidget* within);
    void ScrollBarRequest();
    void SizeChange();
    void RandomCommand();
    // Find All's list, a window beside the reader that the menu or the search
    // dialog's button may have opened: a few keys in it, then closed, so that
    // the reader's picture on the screen can be checked.
    void DriveFindAllList();
    // Whether the screen comes to show the client area as drawn. The window
    // system may flush a paint a little later (on a loaded machine, after the
    // first round of events): only a screen that stays stale is a finding.
    bool ScreenSettles() {
        for (int tries = 0; tries < 100; ++tries) {
            if (ScreenShowsClient()) return true;
            QTest::qWait(20);
        }
        return false;
    }
    // Saves what the screen shows and what was drawn, for a stale screen; says where.
    std::string DumpScreen();
    // The view's invariants; an empty text when they hold.
    std::string CheckInvariants();

    SoakOptions options_;
    Rng rng_;
    uint64_t events_ = 0;
    std::deque<std::string> recent_;
    QPointer<QWidget> modal_;  // the dialog being answered
    int modalSteps_ = 0;       // random steps left before it is closed
    int modalTicks_ = 0;       // ticks since it was closed or first seen
    int dialogs_ = 0;
    int pdfPrints_ = 0;
    std::map<std::string, int> dialogKinds_;  // print dialogs answered with a PDF file
    std::string failure_;
};

// Keys a user might press: the window's own, the accelerators and a few others.
struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

constexpr KeyChoice kMainKeys[] = {
    {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},   {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::NoModifier},
    {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_F3, Qt::NoModifier},
    {Qt::Key_F3, Qt::AltModifier},    {Qt::Key_Home, Qt::ControlModifier},
    {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Escape, Qt::NoModifier},
    {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_A, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_End, Qt::ControlModifier},
};

// Ctrl+Q leaves the reader; it is rarer than the other letters so that a run
// spends its time in the window rather than in restarts.
constexpr char kAcceleratorLetters[] = "FPCEDINTWAFPCEDINTWAFPCEDINTWAFPCEDINTWAQ";

constexpr KeyChoice kDialogKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},   {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_E, Qt::NoModifier},
    {Qt::Key_A, Qt::NoModifier},      {Qt::Key_Z, Qt::NoModifier},
    {Qt::Key_1, Qt::NoModifier},      {Qt::Key_5, Qt::NoModifier},
    {Qt::Key_Plus, Qt::NoModifier},   {Qt::Key_Minus, Qt::NoModifier},
};

void SoakTest::RandomKey(QWidget* target, bool inDialog) {
    KeyChoice choice;
    if (inDialog) {
        choice = kDialogKeys[Pick(std::size(kDialogKeys))];
    } else if (Pick(3) == 0) {
        const char letter = kAcceleratorLetters[Pick(sizeof(kAcceleratorLetters) - 1)];
        choice = {static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::ControlModifier};
    } else {
        choice = kMainKeys[Pick(std::size(kMainKeys))];
    }
    Note((inDialog ? "dialog key " : "key ") +
         QKeySequence(choice.key | choice.modifiers).toString().toStdString());
    QTest::keyClick(target, choice.key, choice.modifiers);
}

void SoakTest::RandomClick(QWidget* within) {
    // A child widget as a user would aim at it (buttons, fields, drawn areas),
    // or the widget itself.
    QWidget* target = within;
    const QList<QWidget*> children = within->findChildren<QWidget*>();
    if (!children.isEmpty() && Pick(4) != 0) {
        QWidget* child = children[Pick(children.size())];
        if (child->isVisible()) target = child;
    }
    const QPoint at(Pick(std::max(target->width(), 1)), Pick(std::max(target->height(), 1)));
    const Qt::MouseButton button = Pick(8) == 0 ? Qt::RightButton : Qt::LeftButton;
    std::ostringstream text;
    text << (button == Qt::LeftButton ? "click " : "right click ")
         << target->metaObject()->className() << " at " << at.x() << "," << at.y();
    Note(text.str());
    if (Pick(6) == 0)
        QTest::mouseDClick(target, button, Qt::NoModifier, at);
    else
        QTest::mouseClick(target, button, Qt::NoModifier, at);
}

void SoakTest::AnswerModal() {
    // A context menu (a right click on the scroll bar or in a text field) runs
    // its own loop too: it is left by Escape, or by choosing one of its items.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (Pick(3) == 0) {
            Note("popup Down, Enter");
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        } else {
            Note("popup Escape");
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        if (QApplication::activePopupWidget() == popup) popup->close();
        return;
    }
    QWidget* widget = QApplication::activeModalWidget();
    if (!widget || !widget->isVisible()) return;
    if (widget != modal_) {
        modal_ = widget;
        ++dialogs_;
        ++dialogKinds_[std::string(widget->metaObject()->className()) + " \"" +
                       widget->windowTitle().toStdString() + "\""];
        modalSteps_ = Pick(8);
        modalTicks_ = 0;
        Note(std::string("dialog ") + widget->metaObject()->className() + " \"" +
             widget->windowTitle().toStdString() + "\"");
    }
    if (auto* print = qobject_cast<QPrintDialog*>(widget)) {
        // The print dialog is never typed into: it would name files anywhere.
        auto* file = print->findChild<QLineEdit*>("filename");
        if (file && Pick(2) == 0) {
            file->setText(dir_.filePath("soak.pdf"));
            Note("print dialog into a PDF");
            ++pdfPrints_;
            print->accept();
        } else {
            Note("print dialog cancelled");
            print->reject();
        }
        return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(widget)) {
        // Nor is a file dialog: its keys reach other folders and make new ones.
        if (Pick(2) == 0) {
            files->selectFile(dir_.filePath("soak-saved"));
            Note("file dialog into the test's folder");
            static_cast<QDialog*>(files)->accept();  // QFileDialog's own, protected there
        } else {
            Note("file dialog cancelled");
            files->reject();
        }
        return;
    }
    QWidget* focus = widget->focusWidget() ? widget->focusWidget() : widget;
    if (modalSteps_ > 0) {
        --modalSteps_;
        if (Pick(3) == 0)
            RandomClick(widget);
        else
            RandomKey(focus, true);
        return;
    }
    // The random steps are done: Enter or Escape every few ticks, the close
    // button's way now and then, and a failure when nothing closes it.
    const int tick = modalTicks_++;
    if (tick > 400) {
        failure_ = std::string("a modal ") + widget->metaObject()->className() +
                   " does not close; " + Where();
        widget->hide();
    } else if (tick % 40 == 39) {
        Note("dialog closed");
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    } else if (tick % 10 == 0) {
        const bool enter = Pick(2) == 0;
        Note(enter ? "dialog Enter" : "dialog Escape");
        QTest::keyClick(focus, enter ? Qt::Key_Return : Qt::Key_Escape);
    }
}

void SoakTest::ScrollBarRequest() {
    QScrollBar* bar = window_->ScrollBar();
    if (!bar) return;
    static constexpr QAbstractSlider::SliderAction kActions[] = {
        QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
        QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
        QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
        QAbstractSlider::SliderMove,
    };
    const int max = std::max(bar->maximum(), 0);
    switch (Pick(4)) {
        case 0: {
            const auto action = kActions[Pick(std::size(kActions))];
            Note("scroll bar action " + std::to_string(action));
            bar->triggerAction(action);
            break;
        }
        case 1: {
            const int value = Between(-2, max + 2);
            Note("scroll bar value " + std::to_string(value));
            bar->setValue(value);
            break;
        }
        case 2: {
            // Dragging the thumb: pressed, moved a few times, released.
            Note("scroll bar drag");
            bar->setSliderDown(true);
            for (int i = Between(1, 3); i > 0; --i) bar->setSliderPosition(Between(0, max));
            bar->setSliderDown(false);
            break;
        }
        default:
            RandomClick(bar);
            break;
    }
}

void SoakTest::SizeChange() {
    switch (Pick(10)) {
        case 0:
            Note("maximized");
            window_->showMaximized();
            break;
        case 1:
            Note("minimized and restored");
            window_->showMinimized();
            QApplication::processEvents();
            window_->showNormal();
            window_->activateWindow();
            break;
        default: {
            // Mostly ordinary sizes, sometimes tiny ones.
            const bool tiny = Pick(5) == 0;
            const int w = tiny ? Between(1, 120) : Between(200, 1400);
            const int h = tiny ? Between(1, 120) : Between(150, 1000);
            Note("size " + std::to_string(w) + "x" + std::to_string(h));
            if (window_->isMaximized()) window_->showNormal();
            window_->resize(w, h);
            break;
        }
    }
}

void SoakTest::DriveFindAllList() {
    FindAllWindow* list = FindAllWindowOf(window_.get());
    if (!list || !list->isVisible()) return;
    Note("find all list of " + std::to_string(list->Model()->rowCount()));
    for (int i = Pick(4); i > 0; --i) QTest::keyClick(list->View(), Qt::Key_Down);
    if (Pick(2) == 0) {
        Note("find all enter");
        QTest::keyClick(list->View(), Qt::Key_Return);
    }
    if (Pick(3) == 0) {
        Note("find all back");
        QTest::keyClick(list->View(), Qt::Key_Left, Qt::AltModifier);
    }
    list->close();
    QApplication::processEvents();
}

void SoakTest::RandomCommand() {
    // Every command of the menus, the toolbar's buttons, a second start's request
    // and the session's end.
    std::vector<CommandId> ids;
    for (const Menu& menu : MenuBar())
        for (const MenuItem& item : menu.items)
            if (item.id != 0 && item.id != kCmdExit) ids.push_back(item.id);
    const int choice = Pick(static_cast<int>(ids.size()) + 12);
    if (choice < static_cast<int>(ids.size())) {
        Note("command " + std::to_string(ids[choice]));
        if (QAction* action = window_->MenuAction(ids[choice])) action->trigger();
        return;
    }
    switch (choice - static_cast<int>(ids.size())) {
        case 0:
            if (Pick(3) != 0) return;
            Note("command exit");
            if (QAction* action = window_->MenuAction(kCmdExit)) action->trigger();
            return;
        case 1:
            Note("second start");
            OnInstanceRequest(Reader());
            return;
        case 2:
            if (Pick(3) != 0) return;
            Note("termination signal");
            OnTerminationSignal(Reader());
            return;
        default:
            break;
    }
    if (QToolBar* toolbar = window_->Toolbar()) {
        const QList<QToolButton*> buttons = toolbar->findChildren<QToolButton*>();
        if (buttons.isEmpty()) return;
        QToolButton* button = buttons[Pick(buttons.size())];
        Note("toolbar button " + button->toolTip().toStdString() + " " +
             std::to_string(button->x()));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

void SoakTest::MainEvent() {
    ClientArea* client = window_->Client();
    switch (Pick(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
            RandomKey(client, false);
            break;
        case 4:
        case 5:
        case 6:
            RandomClick(client);
            break;
        case 7:
        case 8: {
            static constexpr int kDeltas[] = {120, -120, 240, -240, 60, -60, 1, -1, 1200, -3600};
            const int delta = kDeltas[Pick(std::size(kDeltas))];
            Note("wheel " + std::to_string(delta));
            Wheel(delta, Pick(5) == 0 && window_->ScrollBar() ? window_->ScrollBar() : nullptr);
            break;
        }
        case 9:
        case 10:
            ScrollBarRequest();
            break;
        case 11:
            SizeChange();
            break;
        default:
            RandomCommand();
            break;
    }
}

std::string SoakTest::DumpScreen() {
    ClientArea* client = window_->Client();
    const QPoint origin = client->mapTo(window_.get(), QPoint(0, 0));
    const QString base = QDir::temp().filePath(QStringLiteral("kelvo-soak-%1").arg(options_.seed));
    window_->screen()
        ->grabWindow(window_->winId(), origin.x(), origin.y(), client->width(), client->height())
        .save(base + "-screen.png");
    client->Image().save(base + "-drawn.png");
    std::ostringstream out;
    out << "client " << client->width() << "x" << client->height() << ", image "
        << client->Image().width() << "x" << client->Image().height() << ", toolbar "
        << (window_->Toolbar() ? window_->Toolbar()->height() : 0) << "; pictures in "
        << base.toStdString() << "-{screen,drawn}.png; ";
    return out.str();
}

std::string SoakTest::CheckInvariants() {
    std::ostringstream fault;
    if (!Reader().mainView) return "no lesson view";
    const TextView& view = *Reader().mainView;
    // The first line stays within the text: at most the visual line count (a
    // step may stop between the last page's first line and the end).
    if (view.firstLine > std::max(view.visualLines, view.maxFirstLine))
        fault << "first line " << view.firstLine << " past " << view.visualLines << "; ";
    if (view.maxFirstLine > view.visualLines)
        fault << "last first line " << view.maxFirstLine << " past " << view.visualLines << "; ";
    if (QScrollBar* bar = window_->ScrollBar()) {
        // The bar's thumb cannot pass its range, as the platform's own would not.
        const int expected = std::min<int>(view.firstLine, view.maxFirstLine);
        if (bar->minimum() != 0 || bar->maximum() != view.maxFirstLine || bar->value() != expected)
            fault << "scroll bar " << bar->minimum() << ".." << bar->maximum() << " at "
                  << bar->value() << " for view " << view.firstLine << " of " << view.maxFirstLine
                  << "; ";
    }
    const DateTriple hebrew = HebrewFromAbsolute(Reader().day.currentDay);
    if (hebrew.year != Reader().day.hebrewDate.year ||
        hebrew.month != Reader().day.hebrewDate.month || hebrew.day != Reader().day.hebrewDate.day)
        fault << "Hebrew date not the day's; ";
    char caption[kCaptionCapacity] = {};
    int32_t length = FormatHebrewDate(hebrew, caption);
    // Today's caption says when the day has turned at sunset or nightfall (a
    // turn the soak's Location and Day Start may have chosen).
    const TodayInForce today = ReaderToday(Reader());
    constexpr std::string_view kEvening = " (evening)";
    if (today.evening && Reader().day.currentDay == today.day &&
        length + static_cast<int32_t>(kEvening.size()) < kCaptionCapacity) {
        std::memcpy(caption + length, kEvening.data(), kEvening.size());
        length += static_cast<int32_t>(kEvening.size());
        caption[length] = 0;
    }
    // The other schedule's lesson is shown under the day's caption marked as such.
    const LessonId other = Reader().otherScheduleLesson;
    if (other != 0) {
        if (other != OtherScheduleLesson(Reader().day.lesson))
            fault << "other schedule's lesson " << other << " not the day's; ";
        const std::string marked = OtherScheduleCaption(std::string_view(caption, length), other);
        length = static_cast<int32_t>(std::min<size_t>(marked.size(), kCaptionCapacity - 1));
        std::memcpy(caption, marked.data(), static_cast<size_t>(length));
        caption[length] = 0;
    }
    if (Reader().day.captionLength < 0 || Reader().day.captionLength > length ||
        std::string_view(Reader().day.caption, Reader().day.captionLength) !=
            std::string_view(caption, Reader().day.captionLength))
        fault << "caption \"" << std::string_view(Reader().day.caption) << "\" not the day's \""
              << caption << "\"; ";
    if (Reader().day.lesson != LessonOfHebrewDate(hebrew))
        fault << "lesson " << Reader().day.lesson << " not the day's; ";
    const LessonId shown = other != 0 ? other : Reader().day.lesson;
    const ContentBuffer lesson = FetchContent(shown);
    if (!lesson || !std::ranges::equal(view.text, lesson.span()))
        fault << "lesson on screen is not lesson " << shown << "; ";
    if (QAction* bookmark = window_->MenuAction(kCmdBookmark);
        bookmark && bookmark->isChecked() != IsBookmarked(Reader()))
        fault << "bookmark check out of step; ";
    return fault.str();
}

TEST_F(SoakTest, RandomInputKeepsTheViewConsistent) {
    // Qt's own per-user files (dialog histories, the runtime folder) stay in the
    // test's folder as the reader's settings do.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("config") && QDir(dir_.path()).mkpath("runtime"));
    QFile::setPermissions(dir_.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", dir_.filePath("runtime").toLocal8Bit());
    // A file name typed into a dialog's field is taken in the working folder:
    // the test's folder, not the build folder it was started in.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const std::unique_ptr<const QString, std::function<void(const QString*)>> back(
        &workingFolder, [](const QString* folder) { QDir::setCurrent(*folder); });
    options_ = ReadSoakOptions();
    rng_.seed(options_.seed);
    std::printf("soak: seed %llu, %.1f s%s\n", static_cast<unsigned long long>(options_.seed),
                options_.seconds, options_.events ? ", bounded by events" : "");
    std::fflush(stdout);
    UrlCatcher urls;
    // Message boxes are answered at random, each button as likely as another.
    std::map<std::string, int> messages;
    MessageHandler previousMessages =
        SetMessageHandler([this, &messages](const MessageRequest& request) {
            ++messages[ToUtf8(request.caption) + ": " + ToUtf8(request.text)];
            Note("message \"" + ToUtf8(request.text).substr(0, 40) + "\"");
            if (request.buttons == MessageButtons::Ok) return MessageResult::Ok;
            static constexpr MessageResult kAnswers[] = {MessageResult::Yes, MessageResult::No,
                                                         MessageResult::Cancel};
            return kAnswers[Pick(3)];
        });
    previousQtHandler = qInstallMessageHandler(CollectQtWarnings);
    // Both handlers are put back however the test ends.
    const std::unique_ptr<void, std::function<void(void*)>> restore(
        &previousQtHandler, [&previousMessages](void*) {
            qInstallMessageHandler(previousQtHandler);
            SetMessageHandler(std::move(previousMessages));
        });
    // Answers arrive from a timer so that they also reach dialogs shown inside
    // an event, in the dialog's own loop.
    QTimer answerer;
    answerer.setInterval(2);
    // Each answer runs from a single shot of its own: a dialog opened by the
    // answer still finds the repeating timer free to answer it in turn.
    bool pending = false;
    QObject::connect(&answerer, &QTimer::timeout, [this, &pending, &answerer] {
        if (pending || (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()))
            return;
        pending = true;
        QTimer::singleShot(0, &answerer, [this, &pending] {
            pending = false;
            AnswerModal();
        });
    });
    answerer.start();

    ASSERT_NE(Start(), nullptr);
    int restarts = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(options_.seconds);
    while (std::chrono::steady_clock::now() - start < limit &&
           (options_.events == 0 || events_ < options_.events)) {
        ++events_;
        MainEvent();
        QApplication::processEvents();
        // While Read Aloud reads, the recording engine ends a verse now and then,
        // as a real one would, and the reader goes on to the next.
        if (Reader().reading.active && Reader().speechEngine && Pick(3) == 0) {
            Note("verse said");
            Speech().FinishUtterance();
            QApplication::processEvents();
        }
        DriveFindAllList();
        ASSERT_TRUE(failure_.empty()) << failure_;
        if (ShutdownDone(Reader())) {
            // The reader ended (Exit, Ctrl+Q, a session's end): start it again
            // on the settings it saved.
            ++restarts;
            Note("restart");
            ASSERT_NE(Start(), nullptr) << Where();
        }
        const std::string fault = CheckInvariants();
        ASSERT_TRUE(fault.empty()) << fault << "\n" << Where();
        if (events_ % 32 == 0) {
            ASSERT_TRUE(ScreenSettles()) << "screen is stale; " << DumpScreen() << Where();
        }
    }
    answerer.stop();
    ASSERT_TRUE(ScreenSettles()) << "screen is stale; " << DumpScreen() << Where();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak: seed %llu, %llu events in %.1f s, %d dialogs (%d printed into a PDF), %d "
        "restarts, %d web addresses, %d background reminder starts\n",
        static_cast<unsigned long long>(options_.seed), static_cast<unsigned long long>(events_),
        seconds, dialogs_, pdfPrints_, restarts, urls.opened, reminderStarts_);
    for (const auto& [kind, count] : dialogKinds_)
        std::printf("soak: dialog %dx %s\n", count, kind.c_str());
    for (const auto& [text, count] : messages)
        std::printf("soak: message %dx %s\n", count, text.c_str());
    if (pdfPrints_ > 0) {
        EXPECT_GT(QFileInfo(dir_.filePath("soak.pdf")).size(), 0) << "no lesson reached the PDF";
    }
    for (const auto& [text, count] : qtWarnings)
        ADD_FAILURE() << "Qt warned " << count << "x: " << text << "\nseed " << options_.seed;
    Exit();
}

}  // namespace
}  // namespace kelvo

#include "soak_test.moc"

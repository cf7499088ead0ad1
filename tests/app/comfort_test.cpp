// What the reader adds for comfort: the title names the lesson, the toolbar
// buttons have tips, Space pages, the scroll bar's thumb shows the share on
// screen, the window keeps a minimum size, and assistive technology sees the
// lesson (text, name, visible lines, caption, buttons) and hears of changes.
#include <QAccessible>
#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <cstring>
#include <functional>
#include <vector>

#include "app/command_tips.h"
#include "app/input_rules.h"
#include "app/lesson_accessibility.h"
#include "app/reader_state.h"
#include "app/window_reflection.h"
#include "content/fetch_content.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

using ComfortTest = ReaderTest;

QString ShownTitle() {
    return LessonTitle(Reader().mainView->text);
}

TEST_F(ComfortTest, TitleNamesTheLessonShown) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    ASSERT_FALSE(ShownTitle().isEmpty());
    EXPECT_EQ(window->windowTitle(), ShownTitle() + " - Kelvo");
    // The book's titles read as a passage, e.g. "Genesis 41:43 - 43:9".
    EXPECT_TRUE(ShownTitle().contains(':')) << ShownTitle().toStdString();
    const QString before = window->windowTitle();
    Press(Qt::Key_Right);
    EXPECT_NE(window->windowTitle(), before);
    EXPECT_EQ(window->windowTitle(), ShownTitle() + " - Kelvo");
    EXPECT_EQ(WindowTitleFor({}), "Kelvo");
}

TEST_F(ComfortTest, NoLessonShownLeavesTheTitleKelvo) {
    // Has to come before Start(), which opens on today's lesson. MainView is not asserted here,
    // since the test is about having no lesson to show.
    source_.Hide(AddressOfLesson(LessonOfDay(Today())).container);
    ReaderWindow* window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kelvo");
}

TEST_F(ComfortTest, SpaceAndShiftSpacePageAsPageDownAndUp) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    ASSERT_GT(Reader().mainView->maxFirstLine, 2 * Reader().mainView->linesDrawn);
    // Each press pages by the page of the lines drawn before it.
    const int32_t first = KeyboardPage(Reader().flags, Reader().mainView->linesDrawn);
    Press(Qt::Key_Space);
    EXPECT_EQ(Reader().mainView->firstLine, first);
    const int32_t second = KeyboardPage(Reader().flags, Reader().mainView->linesDrawn);
    Press(Qt::Key_Space);
    EXPECT_EQ(Reader().mainView->firstLine, first + second);
    const int32_t back = KeyboardPage(Reader().flags, Reader().mainView->linesDrawn);
    Press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(Reader().mainView->firstLine, first + second - back);
    EXPECT_EQ(window->ScrollBar()->value(), Reader().mainView->firstLine);
    // With Ctrl it is no paging key.
    const int32_t now = Reader().mainView->firstLine;
    Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Reader().mainView->firstLine, now);
}

TEST_F(ComfortTest, ThumbShowsTheShareOnScreenWhileRangeAndPositionStay) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QScrollBar* bar = window->ScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(Reader().mainView->linesDrawn, 0);
    EXPECT_EQ(bar->pageStep(), Reader().mainView->linesDrawn);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), Reader().mainView->maxFirstLine);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), Reader().mainView->firstLine);
    EXPECT_EQ(bar->pageStep(), Reader().mainView->linesDrawn);
    // A smaller window draws fewer lines, and the thumb follows.
    window->resize(window->width(), window->height() - 150);
    QApplication::processEvents();
    EXPECT_EQ(bar->pageStep(), Reader().mainView->linesDrawn);
    EXPECT_EQ(bar->maximum(), Reader().mainView->maxFirstLine);
    // The bar's own page request still moves a full page less one line.
    const int32_t before = Reader().mainView->firstLine;
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Reader().mainView->firstLine, before + Reader().mainView->linesDrawn - 1);
}

TEST_F(ComfortTest, MinimumSizeKeepsToolbarCaptionAndAFewLines) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    window->resize(50, 50);
    QApplication::processEvents();
    EXPECT_GT(window->width(), 50);
    EXPECT_GT(window->height(), 50);
    QToolBar* toolbar = window->Toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_GE(toolbar->width(), toolbar->sizeHint().width());
    EXPECT_GE(Reader().dateBar.top, Reader().mainView->y + Reader().mainView->height);
    EXPECT_EQ(Reader().dateBar.top + Reader().dateBar.height, window->Client()->height());
    EXPECT_GE(Reader().mainView->linesDrawn, kMinimumTextLines);
}

TEST_F(ComfortTest, ToolbarButtonsTellTheirCommandAndShortcut) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    const QList<QAction*> actions = window->Toolbar()->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(actions[1]->toolTip(), "Today (Ctrl+Home)");
    EXPECT_EQ(actions[0]->toolTip(), "Previous day");
    EXPECT_EQ(actions[6]->toolTip(), "Index (Ctrl+I)");

    // The tip as a user sees it, over the Today button.
    auto* today = qobject_cast<QToolButton*>(window->Toolbar()->widgetForAction(actions[1]));
    ASSERT_NE(today, nullptr);
    const QPoint at = today->rect().center();
    QTest::mouseMove(today, at);
    QHelpEvent help(QEvent::ToolTip, at, today->mapToGlobal(at));
    QApplication::sendEvent(today, &help);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, kWindowLimitMs));
    EXPECT_EQ(QToolTip::text(), "Today (Ctrl+Home)");
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
    ASSERT_NE(tip, nullptr);
    QImage shot = window->grab().toImage();
    {
        QPainter painter(&shot);
        painter.drawPixmap(window->mapFromGlobal(tip->pos()), tip->grab());
    }
    ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(KELVO_SCREENSHOT_DIR "/toolbar-tooltip.png"));
    QToolTip::hideText();
}

// The title as a window switcher gets it, set over the window's own picture
// (the offscreen platform draws no frame).
TEST_F(ComfortTest, ScreenshotOfTheTitle) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const QImage body = window->grab().toImage();
    const int bar = 28;
    QImage shot(body.width(), body.height() + bar, QImage::Format_RGB32);
    shot.setDevicePixelRatio(body.devicePixelRatio());
    shot.fill(QColor(0x3c, 0x3f, 0x41));
    {
        QPainter painter(&shot);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        const int width = qRound(body.width() / body.devicePixelRatio());
        painter.drawText(QRect(0, 0, width, bar), Qt::AlignCenter, window->windowTitle());
        painter.drawImage(QPoint(0, bar), body);
    }
    ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(KELVO_SCREENSHOT_DIR "/title-names-lesson.png"));
}

// Accessibility notices, as a platform bridge would receive them (the offscreen
// platform has no bridge, so they are taken before QAccessible drops them).
struct Notice {
    QAccessible::Event type;
    // Stays -1 for notices other than a caret move; real positions start at 0.
    int cursor = -1;
};
std::vector<Notice> notices;
// Copies the values instead of keeping the pointer, so the list does not depend on how long the
// event lives. The cast is valid only behind the type check.
void RecordNotice(QAccessibleEvent* event) {
    Notice notice{event->type()};
    if (event->type() == QAccessible::TextCaretMoved)
        notice.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    notices.push_back(notice);
}
bool Heard(QAccessible::Event type) {
    for (const Notice& n : notices)
        if (n.type == type) return true;
    return false;
}

// Switches accessibility on by hand, as no platform bridge does it here. The earlier notifier goes
// back before the base class tears down, so that notices sent from then on no longer reach the
// recorder.
class AccessibilityTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        QAccessible::setActive(true);
        previous_ = SetAccessibilityNotifier(&RecordNotice);
        notices.clear();
    }
    void TearDown() override {
        SetAccessibilityNotifier(previous_);
        ReaderTest::TearDown();
    }
    AccessibilityNotifier previous_ = nullptr;
};

TEST_F(AccessibilityTest, LessonViewIsADocumentWithTheLessonText) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(window->Client());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Document);
    EXPECT_TRUE(view->state().readOnly);
    EXPECT_EQ(view->text(QAccessible::Name), ShownTitle());
    QAccessibleTextInterface* text = view->textInterface();
    ASSERT_NE(text, nullptr);
    const LessonPlainText plain = PlainTextOf(Reader().mainView->text);
    EXPECT_EQ(text->characterCount(), plain.text.size());
    EXPECT_EQ(text->text(0, text->characterCount()), plain.text);
    EXPECT_TRUE(plain.text.startsWith(ShownTitle() + "\r\n"));

    // The visible lines: from the top, ending before the text does.
    const TextRange shown = VisibleRange(*Reader().mainView, plain);
    EXPECT_EQ(shown.start, 0);
    EXPECT_GT(shown.end, 0);
    EXPECT_LT(shown.end, text->characterCount());
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_FALSE(text->characterRect(shown.start).isEmpty());
    EXPECT_FALSE(text->characterRect(shown.end - 1).isEmpty() &&
                 text->characterRect(shown.end - 3).isEmpty());
    EXPECT_TRUE(text->characterRect(shown.end + 10).isEmpty());
    const QRect first = text->characterRect(0);
    EXPECT_EQ(text->offsetAtPoint(first.center()), 0);

    // Every visual line's text is the plain text's at its place.
    for (int32_t i = 0; i < Reader().mainView->lineCount; ++i) {
        const TextLine& line = Reader().mainView->lines[i];
        if (line.count == 0) continue;
        const TextRange range = EntriesRange(*Reader().mainView, plain, i, i + 1);
        const QString expected = QString::fromLatin1(
            reinterpret_cast<const char*>(Reader().mainView->text.data()) + line.offset, 1);
        ASSERT_EQ(plain.text.mid(range.start, 1), expected) << "line " << i;
    }

    // Children: the toolbar with named buttons, and the caption as a status label.
    QAccessibleInterface* caption = view->child(view->childCount() - 1);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->role(), QAccessible::StatusBar);
    EXPECT_EQ(caption->text(QAccessible::Name),
              QString::fromLatin1(Reader().day.caption, Reader().day.captionLength));
    EXPECT_EQ(view->indexOfChild(caption), view->childCount() - 1);
    EXPECT_EQ(caption->parent(), view);
    const QList<QAction*> actions = window->Toolbar()->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(window->Toolbar()->widgetForAction(actions[i]));
        ASSERT_NE(button, nullptr);
        // Mark as Read is a toggle: checked on a read day.
        EXPECT_EQ(button->role(), ToolbarCommands()[i] == kCmdMarkRead ? QAccessible::CheckBox
                                                                       : QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name).toStdString(), CommandName(ToolbarCommands()[i]));
    }
}

TEST_F(AccessibilityTest, DayChangeAndScrollAreTold) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(window->Client());
    ASSERT_NE(view, nullptr);
    QAccessibleTextInterface* text = view->textInterface();
    ASSERT_NE(text, nullptr);
    const QString oldText = text->text(0, text->characterCount());
    const QString oldCaption = view->child(view->childCount() - 1)->text(QAccessible::Name);

    notices.clear();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    const LessonPlainText plain = PlainTextOf(Reader().mainView->text);
    const int32_t third = LinesRange(*Reader().mainView, plain, 2, 1).start;
    ASSERT_GT(third, 0);
    EXPECT_EQ(text->cursorPosition(), third);
    EXPECT_EQ(VisibleRange(*Reader().mainView, plain).start, third);
    ASSERT_TRUE(Heard(QAccessible::TextCaretMoved));
    EXPECT_EQ(notices.back().type, QAccessible::VisibleDataChanged);
    int lastCursor = -1;
    for (const Notice& n : notices)
        if (n.type == QAccessible::TextCaretMoved) lastCursor = n.cursor;
    EXPECT_EQ(lastCursor, third);
    EXPECT_FALSE(Heard(QAccessible::NameChanged));
    EXPECT_FALSE(Heard(QAccessible::DescriptionChanged));

    notices.clear();
    Press(Qt::Key_Right);
    // The title is the name and the Hebrew date the description of the focused
    // view: both changes are told, and a screen reader speaks them.
    EXPECT_TRUE(Heard(QAccessible::DescriptionChanged));
    EXPECT_EQ(view->text(QAccessible::Description),
              QString::fromLatin1(Reader().day.caption, Reader().day.captionLength));
    EXPECT_TRUE(window->Client()->hasFocus());
    EXPECT_TRUE(Heard(QAccessible::NameChanged));
    EXPECT_TRUE(Heard(QAccessible::TextUpdated));
    EXPECT_EQ(view->text(QAccessible::Name), ShownTitle());
    EXPECT_NE(text->text(0, text->characterCount()), oldText);
    EXPECT_EQ(text->text(0, text->characterCount()), PlainTextOf(Reader().mainView->text).text);
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_NE(view->child(view->childCount() - 1)->text(QAccessible::Name), oldCaption);

    // Back to today and a step back: each is told as a new date.
    for (auto step : {std::function<void()>([&] { Press(Qt::Key_Home, Qt::ControlModifier); }),
                      std::function<void()>([&] { Press(Qt::Key_Left); })}) {
        notices.clear();
        const QString before = view->text(QAccessible::Description);
        step();
        EXPECT_NE(view->text(QAccessible::Description), before);
        EXPECT_TRUE(Heard(QAccessible::DescriptionChanged));
    }

    // Page Down moves the caret to the new first line, from which it is read.
    notices.clear();
    Press(Qt::Key_PageDown);
    const LessonPlainText now = PlainTextOf(Reader().mainView->text);
    EXPECT_GT(Reader().mainView->firstLine, 0);
    EXPECT_EQ(text->cursorPosition(), VisibleRange(*Reader().mainView, now).start);
    EXPECT_TRUE(Heard(QAccessible::TextCaretMoved));
}

// A search hit in another lesson is told as a new title and date.
TEST_F(AccessibilityTest, ASearchHitOnAnotherDayIsTold) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(window->Client());
    ASSERT_NE(view, nullptr);
    const AbsoluteDay before = Reader().day.currentDay;
    // The title of another lesson stands in that lesson.
    const LessonId other = Reader().day.lesson == 0x0913 ? 0x0A0B : 0x0913;
    const ContentBuffer lesson = FetchContent(other);
    ASSERT_TRUE(lesson);
    const QByteArray title = LessonTitle(lesson.span()).toLatin1().left(kSearchTextCapacity - 1);
    ASSERT_FALSE(title.isEmpty());
    std::strcpy(Reader().searchText, title.constData());
    notices.clear();
    Press(Qt::Key_F3);
    ASSERT_NE(Reader().day.currentDay, before) << "the hit lies in another lesson";
    EXPECT_TRUE(Heard(QAccessible::NameChanged));
    EXPECT_TRUE(Heard(QAccessible::DescriptionChanged));
    EXPECT_EQ(view->text(QAccessible::Description),
              QString::fromLatin1(Reader().day.caption, Reader().day.captionLength));
}

// A screen reader speaks a line up to the end of the attribute run that holds
// its offset: an empty run lost the last character of every line.
TEST_F(AccessibilityTest, AttributeRunsCoverEveryCharacter) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(window->Client())->textInterface();
    ASSERT_NE(text, nullptr);
    const int count = text->characterCount();
    ASSERT_GT(count, 0);
    int runs = 0;
    for (int at = 0; at < count;) {
        int start = -1, end = -1;
        text->attributes(at, &start, &end);
        ASSERT_EQ(start, at) << "runs follow one another";
        ASSERT_GT(end, at);
        ASSERT_LE(end, count);
        // Every offset inside the run gives the same run.
        int innerStart = -1, innerEnd = -1;
        text->attributes(end - 1, &innerStart, &innerEnd);
        EXPECT_EQ(innerStart, start);
        EXPECT_EQ(innerEnd, end);
        at = end;
        ++runs;
    }
    EXPECT_EQ(runs, int(PlainTextOf(Reader().mainView->text).records.size()));
    struct Edge {
        const char* name;
        int offset;
        int start;
        int end;
    };
    int lastStart = -1, lastEnd = -1;
    text->attributes(count - 1, &lastStart, &lastEnd);
    EXPECT_EQ(lastEnd, count);
    const Edge edges[] = {
        {"AtTheEnd", count, lastStart, count},
        {"MinusOneIsTheEnd", -1, lastStart, count},
        {"PastTheEnd", count + 1, -1, -1},
        {"Negative", -5, -1, -1},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        int start = 0, end = 0;
        text->attributes(e.offset, &start, &end);
        EXPECT_EQ(start, e.start);
        EXPECT_EQ(end, e.end);
    }
}

}  // namespace
}  // namespace kelvo

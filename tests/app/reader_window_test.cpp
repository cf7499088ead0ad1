// The reader's main window in real widgets: start-up, keys, wheel, mouse paging,
// scroll bar, missing lessons, bookmarks, exit and restart.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolBar>
#include <QToolButton>
#include <QtMath>

#include "app/bookmark_commands.h"
#include "app/command_tips.h"
#include "app/commands.h"
#include "app/main_display.h"
#include "app/main_window_proc.h"
#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "command_lists.h"
#include "content/fetch_content.h"
#include "index/bookmarks.h"
#include "message_fields.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

using ReaderWindowTest = ReaderTest;

// No settings file exists yet, so every value seen here is a default: today's lesson from its
// first line, the default flags, a scroll bar and no bookmark. An empty request list shows that a
// first start raises no message box.
TEST_F(ReaderWindowTest, StartsOnTodaysLessonWithNoStore) {
    ReaderWindow* window = Start();
    ASSERT_NE(window, nullptr);
    // The title names the lesson shown.
    EXPECT_TRUE(window->windowTitle().endsWith(" - Kelvo")) << window->windowTitle().toStdString();
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(Reader().day.currentDay, Today());
    EXPECT_EQ(Reader().day.lesson, LessonOfDay(Today()));
    EXPECT_EQ(Reader().flags, kDefaultFlags);
    ASSERT_NE(Reader().mainView, nullptr);
    EXPECT_GT(Reader().mainView->visualLines, 0);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    EXPECT_GT(Reader().mainView->linesDrawn, 0);
    ASSERT_NE(window->ScrollBar(), nullptr);
    // The bar must begin at or beyond the client's right edge: for a client 700 wide, x has to be
    // at least 700.
    EXPECT_GT(window->ScrollBar()->mapTo(window, QPoint(0, 0)).x(), window->Client()->width() - 1);
    EXPECT_EQ(window->ScrollBar()->maximum(), Reader().mainView->maxFirstLine);
    EXPECT_TRUE(responder_.Requests().empty());
    EXPECT_FALSE(window->MenuAction(kCmdBookmark)->isChecked());
}

// Ties the layout to the gutter g, the toolbar height T and the date bar font's height h. With W
// 700, H 500, T 28, h 16 and g 10, the view starts at (10, 37) and measures 680 by 434, and the
// date bar takes the 18 rows from 482 down.
TEST_F(ReaderWindowTest, GeometryToThePixel) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const int32_t W = window->Client()->width(), H = window->Client()->height();
    const int32_t g = Reader().gutterWidth;
    ASSERT_EQ(g, 10);
    const int32_t T = ToolbarHeight(window);
    ASSERT_GT(T, 0);
    // The date bar is as high as its own font needs, so that font is selected into the view's dc
    // before the metrics are read.
    FontSelection font(*Reader().mainView->dc, Reader().dateBarFont);
    const int32_t h = Reader().mainView->dc->GetTextMetrics().tmHeight;
    EXPECT_EQ(Reader().mainView->x, g);
    EXPECT_EQ(Reader().mainView->y, T - 1 + g);
    EXPECT_EQ(Reader().mainView->width, W - 2 * g);
    EXPECT_EQ(Reader().mainView->height, H - 2 * g - T - (h + 2));
    EXPECT_EQ(Reader().dateBar, (DateBarRect{0, H - (h + 2), W, h + 2}));
    EXPECT_EQ(window->Toolbar()->geometry(), QRect(0, 0, W - 2 * g, T));

    // The painted frame: light grey date bar along the bottom, white gutter.
    const QImage image = window->Client()->Image();
    const qreal ratio = image.devicePixelRatio();
    // Takes window coordinates and scales them to image pixels, so the checks hold on a scaled
    // display: at a ratio of 1.5, x 10 reads pixel 15. The mask drops the alpha byte before the
    // comparison.
    const auto colour = [&](int x, int y) {
        return image.pixel(qFloor(x * ratio), qFloor(y * ratio)) & 0xFFFFFF;
    };
    EXPECT_EQ(colour(0, H - 1), 0xC0C0C0u);
    // The bar's topmost row and the row just above it are both sampled, so an edge that is off by
    // one pixel fails.
    EXPECT_EQ(colour(W - 1, H - h - 2), 0xC0C0C0u);
    EXPECT_EQ(colour(W - 1, H - h - 3), 0xFFFFFFu);
    EXPECT_EQ(colour(g / 2, H / 2), 0xFFFFFFu);
}

TEST_F(ReaderWindowTest, KeysScrollAndChangeTheDay) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    // With more than two pages of text to scroll, the first PageDown cannot be cut short at
    // maxFirstLine, and the exact page step can be checked.
    ASSERT_GT(Reader().mainView->maxFirstLine, 2 * Reader().mainView->linesDrawn)
        << "needs a long lesson";
    const AbsoluteDay day = Reader().day.currentDay;
    // A page step keeps one line of the old page in sight: with 20 lines drawn it moves by 19.
    const int32_t page = Reader().mainView->linesDrawn - 1;

    Press(Qt::Key_Down);
    EXPECT_EQ(Reader().mainView->firstLine, 1);
    Press(Qt::Key_Up);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Reader().mainView->firstLine, page);
    EXPECT_EQ(window->ScrollBar()->value(), page);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    Press(Qt::Key_End);
    EXPECT_EQ(Reader().mainView->firstLine, Reader().mainView->maxFirstLine);
    EXPECT_EQ(window->ScrollBar()->value(), Reader().mainView->maxFirstLine);
    Press(Qt::Key_Home);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    EXPECT_EQ(Reader().day.currentDay, day);  // scrolling never changes the day

    // The view is scrolled off the top first; otherwise the firstLine of 0 after the day change
    // would prove nothing.
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    EXPECT_EQ(Reader().day.currentDay, day + 1);
    EXPECT_EQ(Reader().day.lesson, LessonOfDay(day + 1));
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    // Moving to another day sets this flag and returning to today clears it, as the Ctrl+Home
    // check below confirms.
    EXPECT_NE(Reader().flags & kFlagChosenDay, 0u);
    // Two steps back from day + 1 pass over the starting day and end on day - 1.
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    EXPECT_EQ(Reader().day.currentDay, day - 1);

    // The accelerators: Ctrl+Home and Ctrl+T go to today, Ctrl+N to the next day.
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Reader().day.currentDay, Today());
    EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Reader().day.currentDay, Today() + 1);
    Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Reader().day.currentDay, Today());
    // Today while today is shown reloads the lesson from its top.
    Press(Qt::Key_Down);
    Command(kCmdToday);
    EXPECT_EQ(Reader().day.currentDay, Today());
    EXPECT_EQ(Reader().mainView->firstLine, 0);
}

// Only the key page field of the flags is replaced, by the value 2, and the other defaults stay,
// so the scroll bar used below still exists. The setting has to be written before Start, which
// reads it. Half a page is rounded down: 21 lines drawn give a step of 10.
TEST_F(ReaderWindowTest, HalfPageKeysWhenFlagsSaySo) {
    WriteIntSetting(u"Flags", static_cast<int32_t>((kDefaultFlags & ~kFlagKeyPageMask) |
                                                   (2u << kFlagKeyPageShift)));
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const int32_t n = Reader().mainView->linesDrawn;
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Reader().mainView->firstLine, n / 2);
    // The scroll bar's page still moves a full page less one line.
    const int32_t before = Reader().mainView->firstLine;
    // The count is read again because n belongs to the page at the top, and another page may fit a
    // different number of lines.
    const int32_t shown = Reader().mainView->linesDrawn;  // the lines of the page now shown
    window->ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Reader().mainView->firstLine, before + shown - 1);
}

TEST_F(ReaderWindowTest, WheelNotchesMoveOneLine) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    Wheel(-120);
    EXPECT_EQ(Reader().mainView->firstLine, 1);
    Wheel(-240);
    EXPECT_EQ(Reader().mainView->firstLine, 3);
    Wheel(60);  // a partial notch does nothing
    EXPECT_EQ(Reader().mainView->firstLine, 3);
    Wheel(120);
    EXPECT_EQ(Reader().mainView->firstLine, 2);
    EXPECT_EQ(window->ScrollBar()->value(), 2);
}

// Sends the bar each kind of request in turn and follows the first line through 1, 0, 1, 7, 0, 4,
// 5, 6 and 6 + page. Each step starts from where the one before it ended, so adding or moving a
// step changes the numbers expected after it.
TEST_F(ReaderWindowTest, ScrollBarRequests) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QScrollBar* bar = window->ScrollBar();
    ASSERT_TRUE(ScreenShowsClient());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Reader().mainView->firstLine, 1);
    EXPECT_TRUE(ScreenShowsClient());  // the scrolled view reaches the screen
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    // Left to itself, Qt would take the slider to the end of its range here; the window has to
    // turn the action into a single line step.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);  // one line, not to the end
    EXPECT_EQ(Reader().mainView->firstLine, 1);
    bar->setSliderPosition(7);  // dragging the thumb
    EXPECT_EQ(Reader().mainView->firstLine, 7);
    EXPECT_EQ(bar->value(), 7);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    EXPECT_EQ(bar->value(), 0);
    // "Scroll here" of the bar's context menu sets the thumb without an action.
    bar->setValue(4);
    EXPECT_EQ(Reader().mainView->firstLine, 4);
    // The wheel over the bar is the window's wheel: one line a notch.
    Wheel(-120, bar);
    EXPECT_EQ(Reader().mainView->firstLine, 5);
    EXPECT_EQ(bar->value(), 5);

    // Presses on the bar itself: its down arrow, then the trough below the thumb.
    QStyleOptionSlider option;
    // initFrom copies only general widget state such as the rectangle and palette. The style
    // places the arrows, trough and thumb from the range, value and steps, so these are filled in
    // by hand to make the computed click points fall on the real parts.
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const auto centre = [&](QStyle::SubControl part) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    };
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centre(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(Reader().mainView->firstLine, 6);
    // Read after the arrow click, since the page step depends on the lines drawn at the position
    // the view has now.
    const int32_t page = Reader().mainView->linesDrawn - 1;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centre(QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(Reader().mainView->firstLine, 6 + page);
    EXPECT_EQ(bar->value(), 6 + page);
}

TEST_F(ReaderWindowTest, MousePagingInTheHalvesAndTheGutter) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const int32_t page = Reader().mainView->linesDrawn - 1;
    const int32_t g = Reader().gutterWidth;
    const int32_t x = Reader().mainView->x + Reader().mainView->width / 2;
    // The dividing row belongs to the lower half. For a view at y 37 with height 434 the split is
    // 254: a click on row 254 pages down and one on row 253 pages up.
    const int32_t split = Reader().mainView->y + Reader().mainView->height / 2;
    Click({x, split});
    EXPECT_EQ(Reader().mainView->firstLine, page);
    Click({x, split - 1});
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    // Just outside the view, in the gutter below it.
    Click({Reader().mainView->x - g, Reader().mainView->y + Reader().mainView->height + g});
    EXPECT_EQ(Reader().mainView->firstLine, page);
    EXPECT_EQ(window->ScrollBar()->value(), page);
    // Outside the grown view nothing happens.
    Click({Reader().mainView->x - g - 1, split + 5});
    EXPECT_EQ(Reader().mainView->firstLine, page);
}

// Zero differs from having no stored flags, which gives the defaults. It switches off the bar and
// mouse paging but leaves the keys a full page step, since a key page field of 0 means a page less
// one line.
TEST_F(ReaderWindowTest, FlagsZeroGivesNoScrollBarAndNoMousePaging) {
    WriteIntSetting(u"Flags", 0);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    EXPECT_EQ(window->ScrollBar(), nullptr);
    // This point is in the lower half, where a click pages down under the default flags, so an
    // unmoved view shows that mouse paging is off.
    Click({Reader().mainView->x + 5, Reader().mainView->y + Reader().mainView->height - 5});
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    const int32_t shown = Reader().mainView->linesDrawn;
    Press(Qt::Key_PageDown);  // full-page keyboard steps
    EXPECT_EQ(Reader().mainView->firstLine, shown - 1);
}

TEST_F(ReaderWindowTest, ScrollBarOnTheLeftWithBitSeven) {
    // The default scroll bar flag is cleared as the left one is set, so the bar's place comes from
    // the left flag alone.
    WriteIntSetting(u"Flags",
                    static_cast<int32_t>((kDefaultFlags & ~kFlagScrollBar) | kFlagScrollBarLeft));
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && window->ScrollBar());
    EXPECT_LT(window->ScrollBar()->mapTo(window, QPoint(0, 0)).x(),
              window->Client()->mapTo(window, QPoint(0, 0)).x());
    Press(Qt::Key_Down);
    EXPECT_EQ(window->ScrollBar()->value(), 1);
}

// A failed day change must leave the reader as it was: day, lesson, caption, text, scroll position
// and flags. Hiding a whole block would also hide today's lesson if both lay in it, hence the
// search for a day at a block's end.
TEST_F(ReaderWindowTest, MissingLessonWarnsAndKeepsTheDay) {
    // A day whose next day's lesson lies in another block, which is then hidden.
    const AbsoluteDay day = FindDay(Today(), [](AbsoluteDay d) {
        return AddressOfLesson(LessonOfDay(d)).container !=
               AddressOfLesson(LessonOfDay(d + 1)).container;
    });
    ASSERT_NE(day, 0);
    SetToday(day);
    source_.Hide(AddressOfLesson(LessonOfDay(day + 1)).container);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    Press(Qt::Key_Down);
    // The address is kept and not the words, so the later check also notices a view that was
    // refilled with the same text.
    const auto* text = Reader().mainView->text.data();
    // A copy, so that the comparison after the key press is with the caption as it was before.
    const std::string caption = Reader().day.caption;
    Press(Qt::Key_Right);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(FieldsOf(responder_.Requests()[0]),
              (MessageFields{u"Could not access the\r\nThe lesson for the selected day", u"Error",
                             MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_EQ(Reader().day.lesson, LessonOfDay(day));
    EXPECT_EQ(std::string(Reader().day.caption), caption);
    EXPECT_EQ(Reader().mainView->text.data(), text);
    EXPECT_EQ(Reader().mainView->firstLine, 1);
    EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
}

// There is no earlier lesson to fall back on at start, so the window opens with a view that holds
// no text, and the message differs from the one for a failed day change. The keys and the click
// then exercise scrolling and paging on that empty view.
TEST_F(ReaderWindowTest, MissingLessonAtStartWarnsResourceNotFound) {
    source_.Hide(AddressOfLesson(LessonOfDay(Today())).container);
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].text, u"Resource not found");
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error");
    EXPECT_EQ(responder_.Requests()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(Reader().mainView->text.data(), nullptr);
    Press(Qt::Key_Down);  // an empty view takes input without harm
    Press(Qt::Key_End);
    Click({Reader().mainView->x + 5, Reader().mainView->y + 5});
    EXPECT_EQ(Reader().day.currentDay, Today());
}

// Setting a bookmark asks nothing; removing one does. The request count therefore rises only on
// removals: 1 after No, 2 after Yes, 3 after Cancel, and it stays at 3 from then on.
TEST_F(ReaderWindowTest, BookmarkToggleWithItsQuestion) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    QAction* item = window->MenuAction(kCmdBookmark);
    const LessonId lesson = Reader().day.lesson;

    // Through the menu by its mnemonics: Alt+G opens Go, B is "&Bookmark".
    QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_B);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(IsBookmarked(Reader()));
    EXPECT_TRUE(responder_.Requests().empty());

    // The answer has to be queued before the command runs, because the box is answered while the
    // command is still being carried out.
    responder_.Answer(MessageResult::No);
    Command(kCmdBookmark);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    const MessageRequest& question = responder_.Requests()[0];
    EXPECT_EQ(question.text, u"Remove Bookmark?\n\nCancel - Don't ask again");
    EXPECT_EQ(question.caption, u"Bookmark");
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(item->isChecked());

    responder_.Answer(MessageResult::Yes);
    Command(kCmdBookmark);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(IsBookmarked(Reader()));

    // Yes removed the bookmark, so it is set again here to give the next command something to
    // remove. Cancel removes it too, and also silences the question.
    Command(kCmdBookmark);
    responder_.Answer(MessageResult::Cancel);
    Command(kCmdBookmark);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(responder_.Requests().size(), 3u);
    // After Cancel the question is not asked again in this run.
    Command(kCmdBookmark);
    Command(kCmdBookmark);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(responder_.Requests().size(), 3u);

    // The check follows the day.
    Command(kCmdBookmark);
    Press(Qt::Key_Right);
    EXPECT_FALSE(item->isChecked());
    Press(Qt::Key_Left);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(Reader().day.lesson, lesson);
}

// One run leaves its mark on every stored value, the next must come back to the same state. Day,
// bookmark and scroll position are all moved off their defaults, so that a start which ignored the
// store would fail.
TEST_F(ReaderWindowTest, ExitWritesInOrderAndTheNextStartRestores) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    window->move(40, 30);
    window->resize(700, 500);
    // Lets the move and resize take effect before the geometry is read below and stored at exit.
    QApplication::processEvents();
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Command(kCmdBookmark);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    // These are copied now because Exit destroys the window, after which the pointer must not be
    // used until Start has supplied a new one.
    const AbsoluteDay day = Reader().day.currentDay;
    const LessonId lesson = Reader().day.lesson;
    const QRect frame = window->frameGeometry();
    const QSize size = window->size();
    Exit();
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(ShutdownDone(Reader()));
    EXPECT_EQ(Reader().mainView, nullptr);
    // The comparison covers the order as well as the names, so a value written earlier, later or
    // additionally fails here.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Top", "Left", "Width", "Height", "showCmd",
                                                       "FontAsciiBase", "LastPosition", "Flags",
                                                       "Day", "Lesson", "Bookmarks"}));
    EXPECT_EQ(ReadIntSetting(u"LastPosition", -1), 3);
    EXPECT_EQ(ReadIntSetting(u"Day", -1), day);
    EXPECT_EQ(ReadIntSetting(u"showCmd", -1), kShowNormal);

    window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_EQ(Reader().day.lesson, lesson);
    EXPECT_EQ(Reader().mainView->firstLine, 3);
    EXPECT_TRUE(window->MenuAction(kCmdBookmark)->isChecked());
    EXPECT_EQ(window->frameGeometry().topLeft(), frame.topLeft());
    EXPECT_EQ(window->size(), size);
}

// The shortcut and the menu command must both go through the full shutdown. The quit count runs on
// across the two starts, as only a new fixture sets it to zero, so the second exit brings it to 2.
TEST_F(ReaderWindowTest, CtrlQAndExitCloseTheWindow) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    Press(Qt::Key_Q, Qt::ControlModifier);
    // Closing only hides the window; window_ still owns it, so it can be asked until the reset
    // below.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(ShutdownDone(Reader()));
    EXPECT_EQ(quits_, 1);
    window_.reset();

    window = Start();
    Command(kCmdExit);
    EXPECT_TRUE(ShutdownDone(Reader()));
    EXPECT_EQ(quits_, 2);
}

TEST_F(ReaderWindowTest, MenusToolbarAndLaterCommandsShownDisabled) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Go");
    EXPECT_EQ(menus[2]->text(), "&View");
    // The shortcut is the action's own, shown right-aligned; the text is the name.
    EXPECT_EQ(window->MenuAction(kCmdToday)->text(), "&Today");
    EXPECT_EQ(window->MenuAction(kCmdToday)->shortcut(), QKeySequence("Ctrl+Home"));
    // Every item's shortcut is the keys Qt reads in the text the item shows.
    for (const Menu& menu : MenuBar()) {
        for (const MenuItem& item : menu.items) {
            // Entries with id 0 or an empty shortcut text have no key binding to compare.
            if (item.id == 0 || !*item.shortcut) continue;
            ASSERT_NE(window->MenuAction(item.id), nullptr) << item.label;
            EXPECT_EQ(window->MenuAction(item.id)->shortcut(),
                      QKeySequence(QString::fromUtf8(item.shortcut)))
                << item.shortcut;
        }
    }
    // For a screen reader: the item's name is its text alone, the shortcut is
    // its key binding.
    {
        // Relies on each menu action being a child object of the menu that shows it.
        auto* go = qobject_cast<QMenu*>(window->MenuAction(kCmdToday)->parent());
        ASSERT_NE(go, nullptr);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(go);
        ASSERT_NE(menu, nullptr);
        QAccessibleInterface* today = nullptr;
        // The child is found by its action and not by its position, so reordering the menu does
        // not break the check.
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->object() == window->MenuAction(kCmdToday)) today = menu->child(i);
        ASSERT_NE(today, nullptr);
        EXPECT_EQ(today->text(QAccessible::Name), "Today");
        // The bridge gives this as the item's key binding.
        EXPECT_EQ(today->text(QAccessible::Accelerator), "Ctrl+Home");
    }
    // The two lists from command_lists.h say which commands are expected to be greyed and which
    // usable; a command that changes sides has to move between them.
    for (CommandId id : kUnwiredCommands) EXPECT_FALSE(window->MenuAction(id)->isEnabled()) << id;
    for (CommandId id : kWiredCommands) EXPECT_TRUE(window->MenuAction(id)->isEnabled()) << id;

    QToolBar* toolbar = window->Toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 16));
    const QList<QAction*> buttons = toolbar->actions();
    ASSERT_EQ(buttons.size(), 8);
    const bool enabled[] = {true, true, true, true, true, true, true, true};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(buttons[i]->isEnabled(), enabled[i]) << i;
        // The buttons show their picture only; the name and keys are the tip's.
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(buttons[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Buttons and ToolbarCommands() are matched by index, so both have to keep the same order.
        EXPECT_EQ(buttons[i]->toolTip().toStdString(), CommandTip(ToolbarCommands()[i])) << i;
    }
    // Next day, previous day, today from the toolbar.
    auto* next = qobject_cast<QToolButton*>(toolbar->widgetForAction(buttons[2]));
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Reader().day.currentDay, Today() + 1);
    buttons[0]->trigger();
    buttons[0]->trigger();
    EXPECT_EQ(Reader().day.currentDay, Today() - 1);
    buttons[1]->trigger();
    EXPECT_EQ(Reader().day.currentDay, Today());
    // An id no command has is not handled.
    EXPECT_EQ(HandleCommand(window, kCmdNone), 1);
}

}  // namespace
}  // namespace kelvo

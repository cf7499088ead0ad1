// The keyboard after the menu bar had it: once no menu is open, the reader's keys
// and accelerators work again. Keys go to the window as the window system sends
// them, so that the application routes them to an open menu, the menu bar or the
// client area as it would for a user.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "app/reader_state.h"
#include "reader_fixture.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

class MenuKeyboardTest : public ReaderTest {
  protected:
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };

    void Type(std::initializer_list<Key> keys) {
        for (const Key& k : keys) {
            QTest::keyClick(window_->windowHandle(), k.key, k.modifiers);
            QApplication::processEvents();
        }
    }
    // A press and release of Alt alone, with the modifier state a keyboard gives.
    void TapAlt() {
        QWindow* w = window_->windowHandle();
        QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
        QApplication::processEvents();
    }
    static bool MenuOpen() { return QApplication::activePopupWidget() != nullptr; }

    // Right, Down and the accelerator Ctrl+N reach the reader: the day moves,
    // the view scrolls and no menu opens.
    void ExpectKeysReachTheReader(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_FALSE(MenuOpen());
        const AbsoluteDay day = Reader().day.currentDay;
        Type({{Qt::Key_Right}});
        EXPECT_EQ(Reader().day.currentDay, day + 1);
        EXPECT_FALSE(MenuOpen());
        Type({{Qt::Key_Down}});
        EXPECT_EQ(Reader().mainView->firstLine, 1);
        EXPECT_FALSE(MenuOpen());
        Type({{Qt::Key_N, Qt::ControlModifier}});
        EXPECT_EQ(Reader().day.currentDay, day + 2);
        EXPECT_FALSE(window_->menuBar()->activeAction());
        if (MenuOpen()) Type({{Qt::Key_Escape}});
    }
};

TEST_F(MenuKeyboardTest, KeysReachTheReaderAfterEscapeClosesAMenu) {
    ASSERT_TRUE(Start() && Reader().mainView);
    Type({{Qt::Key_G, Qt::AltModifier}});
    ASSERT_TRUE(MenuOpen());
    Type({{Qt::Key_Escape}});
    ExpectKeysReachTheReader("Alt+G, Esc");
}

TEST_F(MenuKeyboardTest, KeysReachTheReaderAfterATapOfAlt) {
    ASSERT_TRUE(Start() && Reader().mainView);
    TapAlt();
    ExpectKeysReachTheReader("Alt tap");
    TapAlt();
    TapAlt();
    ExpectKeysReachTheReader("two Alt taps");
}

TEST_F(MenuKeyboardTest, KeysReachTheReaderAfterEscapesAndAMoveBetweenMenus) {
    ASSERT_TRUE(Start() && Reader().mainView);
    const AbsoluteDay day = Reader().day.currentDay;
    Type({{Qt::Key_G, Qt::AltModifier}, {Qt::Key_Escape}, {Qt::Key_Left}});
    // With no menu open, Left is the previous day, not the next menu.
    EXPECT_EQ(Reader().day.currentDay, day - 1);
    EXPECT_FALSE(MenuOpen());
    Type({{Qt::Key_G, Qt::AltModifier}, {Qt::Key_Escape}, {Qt::Key_Escape}});
    ExpectKeysReachTheReader("Alt+G, Esc, Left, Alt+G, Esc, Esc");
}

TEST_F(MenuKeyboardTest, AnOpenMenuStillTakesItsKeys) {
    ASSERT_TRUE(Start() && Reader().mainView);
    const AbsoluteDay day = Reader().day.currentDay;
    // Alt+F opens File; Right moves to Go while a menu is open.
    Type({{Qt::Key_F, Qt::AltModifier}});
    ASSERT_TRUE(MenuOpen());
    QMenu* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    Type({{Qt::Key_Right}});
    ASSERT_TRUE(MenuOpen());
    EXPECT_NE(QApplication::activePopupWidget(), file);
    EXPECT_EQ(Reader().day.currentDay, day);
    Type({{Qt::Key_Escape}});
    ExpectKeysReachTheReader("Alt+F, Right, Esc");
}

}  // namespace
}  // namespace kelvo

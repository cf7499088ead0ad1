// The reader used from the keyboard alone: every dialog opened by its keys and
// worked without a click, in real widgets on the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <functional>

#include "app/reader_state.h"
#include "app/search_dialog.h"
#include "font_dialog/font_dialog.h"
#include "index/outline_view.h"
#include "index/section_index_dialog.h"
#include "reader_fixture.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

class KeyboardOnlyTest : public ReaderTest {
  protected:
    // Presses the chord on the window; once the dialog of type D it opens is
    // shown and active, act works it. A dialog act leaves open is cancelled.
    template <typename D>
    void WithDialogFromKeys(int key, Qt::KeyboardModifiers modifiers,
                            const std::function<void(D&)>& act) {
        EXPECT_TRUE(WithModalDialog<D>([&] { Press(key, modifiers); }, act)) << "no dialog opened";
    }
    // A key to whatever has the keyboard in the active window.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

TEST_F(KeyboardOnlyTest, SearchFromItsKeys) {
    ASSERT_NE(Start(), nullptr);
    WithDialogFromKeys<SearchDialog>(Qt::Key_F3, Qt::AltModifier, [](SearchDialog& dialog) {
        EXPECT_TRUE(dialog.TextField()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "Pharaoh");
        Key(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_STREQ(Reader().searchText, "Pharaoh");
    ASSERT_NE(Reader().mainView, nullptr);
    EXPECT_NE(Reader().mainView->hitStart, 0);
}

TEST_F(KeyboardOnlyTest, FontFromItsKeys) {
    ASSERT_NE(Start(), nullptr);
    const FontSpec before = Reader().programFont;
    std::u16string chosenFace;
    QString chosenSize;
    WithDialogFromKeys<FontDialog>(Qt::Key_F, Qt::ControlModifier, [&](FontDialog& dialog) {
        ASSERT_TRUE(dialog.FaceBox()->hasFocus());
        ASSERT_GT(dialog.FaceBox()->count(), 1);
        Key(Qt::Key_End);  // the last face, which the reader does not use
        Key(Qt::Key_Tab);
        ASSERT_TRUE(dialog.SizeBox()->hasFocus());
        Key(Qt::Key_End);  // the largest size
        chosenFace = dialog.FaceBox()->currentItem()->text().toStdU16String();
        chosenSize = dialog.SizeBox()->currentItem()->text();
        Key(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(std::u16string(Reader().programFont.faceName), chosenFace);
    EXPECT_EQ(QString::number(Reader().programFont.pointSize), chosenSize);
    EXPECT_NE(Reader().programFont.pointSize, before.pointSize);
    ASSERT_NE(Reader().mainView, nullptr);
    EXPECT_EQ(Reader().mainView->font.pointSize, Reader().programFont.pointSize);
}

TEST_F(KeyboardOnlyTest, IndexFromItsKeys) {
    ASSERT_NE(Start(), nullptr);
    constexpr LessonId kGenesisLesson = 0x0913;
    ASSERT_NE(Reader().day.lesson, kGenesisLesson);
    WithDialogFromKeys<SectionIndexDialog>(Qt::Key_I, Qt::ControlModifier,
                                           [](SectionIndexDialog& dialog) {
                                               Key(Qt::Key_Down);   // Torah
                                               Key(Qt::Key_Right);  // opened
                                               Key(Qt::Key_Down);   // Genesis
                                               Key(Qt::Key_Return);
                                               EXPECT_FALSE(dialog.isVisible());
                                           });
    EXPECT_EQ(Reader().day.lesson, kGenesisLesson);
}

}  // namespace
}  // namespace kelvo

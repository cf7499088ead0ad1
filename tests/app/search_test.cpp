// The search in the reader: the dialog (Enter, Escape, a text not found), Search
// Again by F3, Enter and the toolbar, and a hit in another lesson moving the
// day, the caption and the bookmark check. Ends with a screenshot of a hit.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "app/reader_state.h"
#include "app/search_dialog.h"
#include "index/bookmarks.h"
#include "reader_fixture.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Drives the reader's search through keys, commands and toolbar actions, then reads the outcome
// from the shared reader state: the search text, the flags, the current day and the hit's bounds
// in the main view. A test starts the reader first and gets its text into the search by typing it
// in the dialog, by storing it as a setting before Start(), or by SetSearchText after it. Message
// boxes are recorded by the fixture's responder, so their number and order can be checked. A
// hitStart of 0 stands for no hit throughout.
class SearchTest : public ReaderTest {
  protected:
    // Runs command 116 and, while its dialog is open, act(dialog).
    void WithDialog(const std::function<void(SearchDialog*)>& act) {
        const auto work = [&](SearchDialog& dialog) {
            // Typed keys and focus checks need an active dialog, so act must not run before this
            // wait ends.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, kWindowLimitMs));
            act(&dialog);
        };
        EXPECT_TRUE(WithModalDialog<SearchDialog>([&] { Command(kCmdSearch); }, work));
        // Some callers return from act with the dialog still open; a modal left over here would
        // block the rest of the test.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    static void SetSearchText(const char* text) {
        // strncpy pads a shorter text with zeros, so nothing of an earlier text remains, but it
        // does not terminate one that fills the limit; the next line does.
        std::strncpy(Reader().searchText, text, kSearchTextCapacity - 1);
        Reader().searchText[kSearchTextCapacity - 1] = 0;
    }

    // The shown lesson's bytes from the current hit on.
    static std::string TextAtHit() {
        // hitStart and hitEnd are byte offsets into the view's text, the end being one past the
        // last byte, so their difference is the length. Call this only after a hit.
        const auto* at = reinterpret_cast<const char*>(Reader().mainView->text.data()) +
                         Reader().mainView->hitStart;
        return std::string(at, Reader().mainView->hitEnd - Reader().mainView->hitStart);
    }

    const std::vector<MessageRequest>& Messages() const { return responder_.Requests(); }
};

TEST_F(SearchTest, DialogSearchesOnEnterAndMovesToTheDayOfTheHit) {
    ASSERT_TRUE(Start());
    const AbsoluteDay today = Reader().day.currentDay;
    // Copied into a string because the search rewrites the caption it is compared with later.
    const std::string caption = Reader().day.caption;
    // The first hit of this name lies in another lesson; bookmark that lesson.
    const LessonId target = 0x0815;  // 21 Cheshvan, common schedule
    // In 0x0815 the low byte 0x15 is day 21 and the next four bits are month 8. The bookmark is
    // set before the search so that the menu item can only become checked by the move to that
    // lesson.
    AddBookmark(Reader().bookmarks, target);
    EXPECT_FALSE(window_->MenuAction(kCmdBookmark)->isChecked());

    WithDialog([](SearchDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Kelvo");
        EXPECT_EQ(dialog->Label()->text(), "Search");
        EXPECT_EQ(dialog->TextField()->maxLength(), 33);
        EXPECT_EQ(dialog->focusWidget(), dialog->TextField());
        QTest::keyClicks(dialog->TextField(), "methuselah");
        QTest::keyClick(dialog->TextField(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(Messages().empty());
    EXPECT_STREQ(Reader().searchText, "methuselah");
    EXPECT_NE(Reader().day.currentDay, today);
    EXPECT_EQ(Reader().day.lesson, target);
    // The state holds both the day and its lesson; a move has to change them together, or text and
    // caption would disagree.
    EXPECT_EQ(LessonOfDay(Reader().day.currentDay), Reader().day.lesson);
    EXPECT_NE(std::string(Reader().day.caption), caption);
    EXPECT_STREQ(Reader().day.caption, "21 Cheshvan, 5786");
    EXPECT_NE(Reader().flags & kFlagChosenDay, 0u);
    EXPECT_TRUE(window_->MenuAction(kCmdBookmark)->isChecked());
    // The hit keeps the spelling of the lesson: the lower-case text typed above matched a capital
    // M, as Match Case is off.
    EXPECT_EQ(TextAtHit(), "Methuselah");
    EXPECT_TRUE(ScreenShowsClient());
}

TEST_F(SearchTest, EscapeAndTheCloseBoxChangeNothing) {
    ASSERT_TRUE(Start());
    SetSearchText("river");
    const uint32_t flags = Reader().flags;
    const AbsoluteDay day = Reader().day.currentDay;
    WithDialog([](SearchDialog* dialog) {
        EXPECT_EQ(dialog->TextField()->text(), "river");
        // Both the text and the box are altered before Escape, so a dialog that stored either one
        // early would fail the comparisons at the end.
        QTest::keyClicks(dialog->TextField(), "bank");
        dialog->MatchCaseBox()->setChecked(true);
        QTest::keyClick(dialog->TextField(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    WithDialog([](SearchDialog* dialog) { dialog->close(); });
    EXPECT_STREQ(Reader().searchText, "river");
    EXPECT_EQ(Reader().flags, flags);
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_EQ(Reader().mainView->hitStart, 0);
}

TEST_F(SearchTest, TextNotFoundKeepsTheDialogOpenWithItsTextSelected) {
    ASSERT_TRUE(Start());
    const AbsoluteDay day = Reader().day.currentDay;
    WithDialog([this](SearchDialog* dialog) {
        QTest::keyClicks(dialog->TextField(), "qzxv");
        QTest::keyClick(dialog->TextField(), Qt::Key_Return);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, u"Not Found!");
        EXPECT_EQ(Messages()[0].caption, u"Kelvo");
        EXPECT_EQ(Messages()[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(dialog->isVisible());
        // The selection is what lets the single Backspace below empty the whole field.
        EXPECT_EQ(dialog->TextField()->selectedText(), "qzxv");
        // Typing replaces the selected text; an empty text closes the dialog.
        QTest::keyClick(dialog->TextField(), Qt::Key_Backspace);
        QTest::keyClick(dialog->TextField(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    // Still the one message from "qzxv": the empty text closed the dialog without a search that
    // could fail.
    EXPECT_EQ(Messages().size(), 1u);
    // The empty text is stored as well, replacing the "qzxv" of the failed search.
    EXPECT_EQ(Reader().searchText[0], 0);
    EXPECT_EQ(Reader().day.currentDay, day);
}

TEST_F(SearchTest, FieldTakesOnlyEightBitCharactersAndMatchCaseSetsFlags) {
    ASSERT_TRUE(Start());
    WithDialog([](SearchDialog* dialog) {
        QLineEdit* field = dialog->TextField();
        QTest::keyClicks(field, "caf");
        // U+00E9 is 233 and fits in one byte; U+0142 is 322, above 255, and must be dropped, which
        // leaves four characters.
        for (const char16_t c : {u'\u00e9', u'\u0142'}) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(c)),
                                Qt::NoModifier);
        }
        EXPECT_EQ(field->text(), QString::fromUtf8("caf\u00e9"));
        field->selectAll();
        // The insert replaces the selection and is one character longer than the field's limit of
        // 33, so the last one is cut.
        field->insert(QString(34, QLatin1Char('a')));
        EXPECT_EQ(field->text().size(), 33);
        QTest::keyClick(field, Qt::Key_Return);  // not found: kept in full
        EXPECT_EQ(std::string(Reader().searchText), std::string(33, 'a'));
        field->setText(QStringLiteral("qzxv"));
        QTest::keyClick(dialog->MatchCaseBox(), Qt::Key_Space);
        EXPECT_TRUE(dialog->MatchCaseBox()->isChecked());
        // This search fails too, so the dialog does not close by itself, yet the text and the flag
        // are found in the reader state below.
        QTest::keyClick(dialog->MatchCaseBox(), Qt::Key_Return);  // Enter anywhere is OK
    });
    EXPECT_NE(Reader().flags & kFlagMatchCase, 0u);
    EXPECT_STREQ(Reader().searchText, "qzxv");
    WithDialog([](SearchDialog* dialog) {
        EXPECT_TRUE(dialog->MatchCaseBox()->isChecked());
        // The label is tied to the field, which carries its name.
        EXPECT_EQ(dialog->Label()->buddy(), dialog->TextField());
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(dialog->TextField())->text(QAccessible::Name),
            "Search");
    });
}

TEST_F(SearchTest, EnterWithoutASearchTextDoesNothing) {
    ASSERT_TRUE(Start());
    const AbsoluteDay day = Reader().day.currentDay;
    // With no stored text neither key may start a walk, which would otherwise end in a "Not
    // Found!" message.
    Press(Qt::Key_Return);
    Press(Qt::Key_F3);
    EXPECT_EQ(Reader().mainView->hitStart, 0);
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_TRUE(Messages().empty());
}

// The stored search text is searched again at once, without the dialog.
TEST_F(SearchTest, F3EnterAndTheToolbarSearchAgain) {
    // Written before Start(), so that the reader has the text from its settings and no dialog is
    // needed.
    WriteTextSetting(u"SearchString", "and");
    ASSERT_TRUE(Start());
    const LessonId lesson = Reader().day.lesson;
    // Starting from 0, the first comparison also proves that there is a hit at all.
    uint16_t last = 0;
    // Each press goes on from the previous hit. With Ctrl+A and the toolbar button below, the
    // lesson must hold at least five matches, each further on than the last.
    for (const int key : {Qt::Key_F3, Qt::Key_Return, Qt::Key_F3}) {
        Press(key);
        EXPECT_EQ(Reader().day.lesson, lesson);
        EXPECT_GT(Reader().mainView->hitStart, last);
        EXPECT_EQ(Reader().mainView->hitEnd, Reader().mainView->hitStart + 3);
        EXPECT_EQ(TextAtHit(), "and");
        last = Reader().mainView->hitStart;
    }
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_GT(Reader().mainView->hitStart, last);
    last = Reader().mainView->hitStart;
    const QList<QAction*> buttons = window_->Toolbar()->actions();
    // Actions are picked by position: 5 searches again, 4 opens the dialog. A change to the
    // toolbar's order has to be followed here.
    buttons[5]->trigger();
    EXPECT_GT(Reader().mainView->hitStart, last);
    EXPECT_TRUE(Messages().empty());
    // A change of day clears the hit.
    Press(Qt::Key_Right);
    EXPECT_EQ(Reader().mainView->hitStart, 0);
    EXPECT_TRUE(ScreenShowsClient());
}

// Lessons the walk cannot read (the next month's block is missing) are told in
// one message for the walk, before its result; a search that stays in the
// lesson on screen reads nothing else and tells nothing.
TEST_F(SearchTest, LessonsTheWalkCannotReadAreToldOncePerWalk) {
    const LessonId today = LessonOfDay(Today());
    const int month = (today >> 8) & 0xF;
    // Builds day 1 of the following month on the same schedule; from 0x0815, 8 % 12 + 1 is 9,
    // giving 0x0901. Month 12 wraps to 1.
    const LessonId next =
        static_cast<LessonId>((today & kLeapScheduleBit) | ((month % 12 + 1) << 8) | 1);
    // Hidden before the reader starts, so the block is already missing when the search walks to
    // it.
    source_.Hide(AddressOfLesson(next).container);
    WriteTextSetting(u"SearchString", "xyzzy");
    ASSERT_TRUE(Start());
    Press(Qt::Key_F3);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].caption, u"Error");
    char name[8];
    std::snprintf(name, sizeof name, "0x%04X", static_cast<unsigned>(next));
    const std::string expected = std::string("The lessons ") + name;
    // Only the beginning is compared, as the message goes on after the first lesson's number. The
    // text is plain ASCII, so widening it byte by byte is exact.
    EXPECT_EQ(Messages()[0].text.substr(0, expected.size()),
              std::u16string(expected.begin(), expected.end()));
    EXPECT_NE(Messages()[0].text.find(u" could not be read; the search passed over them."),
              std::u16string::npos);
    EXPECT_EQ(Messages()[1].text, u"Not Found!");
    Press(Qt::Key_F3);
    // A second walk gives both messages again, 2 + 2 = 4: the notice is limited to once per walk,
    // not once per run.
    EXPECT_EQ(Messages().size(), 4u);

    responder_.ClearRequests();
    SetSearchText("and");
    Press(Qt::Key_F3);
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(Reader().mainView->hitStart, 0);
}

TEST_F(SearchTest, ToolbarAndShortcutsOpenTheDialog) {
    ASSERT_TRUE(Start());
    int opened = 0;
    const auto closeIt = [&] {
        // Queued before the command, since the dialog runs its own event loop and the caller gets
        // control back only once it has closed. The timer fires inside that loop, counts the
        // dialog and rejects it.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<SearchDialog*>(QApplication::activeModalWidget())) {
                ++opened;
                dialog->reject();
            }
        });
    };
    closeIt();
    window_->Toolbar()->actions()[4]->trigger();
    // The offscreen platform activates no window when a dialog closes.
    const auto activateReader = [&] {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get(), kWindowLimitMs));
    };
    // Key shortcuts work only in an active window, so the reader is activated again before each
    // one.
    activateReader();
    closeIt();
    Press(Qt::Key_F3, Qt::AltModifier);
    activateReader();
    closeIt();
    Press(Qt::Key_W, Qt::ControlModifier);
    // One each for the toolbar button, Alt+F3 and Ctrl+W; a way that opens no search dialog leaves
    // the count short.
    EXPECT_EQ(opened, 3);
}

TEST_F(SearchTest, ScreenshotOfAHit) {
    ASSERT_TRUE(Start());
    SetSearchText("Methuselah");
    Press(Qt::Key_F3);
    ASSERT_NE(Reader().mainView->hitStart, 0);
    const QImage image = window_->grab().toImage();
    ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/search-hit.png")));
    // The banner's yellow lies at the foot of the view, the hit's somewhere above.
    const QImage drawn = window_->Client()->Image();
    // The view's coordinates are logical but the image is in device pixels, hence the ratio: a
    // foot at 600 with a ratio of 2 samples row (600 - 8) * 2 = 1184.
    const int footY = static_cast<int>((Reader().mainView->y + Reader().mainView->height - 8) *
                                       drawn.devicePixelRatio());
    const int midX = static_cast<int>((Reader().mainView->x + Reader().mainView->width / 2) *
                                      drawn.devicePixelRatio());
    EXPECT_EQ(drawn.pixelColor(midX, footY), QColor(Qt::yellow));

    WithDialog([](SearchDialog* dialog) {
        EXPECT_TRUE(dialog->grab().toImage().save(
            QStringLiteral(KELVO_SCREENSHOT_DIR "/search-dialog.png")));
    });
}

}  // namespace
}  // namespace kelvo

// The font change, the About box, the update check and F1 in the running
// reader: the lesson laid out again in the chosen font and the choice stored
// at exit; the About box from F1 and its menu item; the update address handed
// to the open action.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "about/about_config.h"
#include "about/about_dialog.h"
#include "app/reader_state.h"
#include "font_dialog/font_dialog.h"
#include "platform/shell/open_url.h"
#include "reader_fixture.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Runs act on the next modal dialog of type D, from inside its own loop.
template <typename D>
void InNextDialog(std::function<void(D*)> act, bool* ran) {
    // The zero timer fires once events are next processed, which is inside the loop of the dialog
    // that the caller opens afterwards. So this must be called before the key press or click that
    // opens the dialog, and act has to close it, or that press would not return.
    QTimer::singleShot(0, [act = std::move(act), ran] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        // A failed assertion here returns from the lambda alone, so ran stays false and the
        // caller's own check of it fails too.
        ASSERT_NE(dialog, nullptr);
        act(dialog);
        *ran = true;
    });
}

// Scrolling comes first because visualItemRect gives viewport coordinates: an item further down
// the list would have its centre outside the viewport and the click would miss it. The text must
// match exactly, so "28" cannot pick an entry that merely contains it.
void ClickItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
}

// Returning a string makes EXPECT_EQ compare the characters with a u"" literal.
std::u16string FaceOf(const FontSpec& spec) {
    return spec.faceName;
}

// Swaps the open action for one that records addresses, so a test can follow a link without
// starting a browser.
class FontAboutTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // The address arrives as a view, so emplace_back copies its characters into a string that
        // lasts until the test checks it.
        previousOpen_ = SetOpenAction([this](std::u16string_view address, const OpenFailed&) {
            opened_.emplace_back(address);
            return true;
        });
    }
    void TearDown() override {
        // The recording action captures this fixture and must not stay installed once the fixture
        // is gone.
        SetOpenAction(std::move(previousOpen_));
        ReaderTest::TearDown();
    }

    // Chooses face and size in the font dialog that Ctrl+F opens, then OK or Cancel.
    void ChooseFont(const QString& face, const QString& size, bool ok) {
        bool ran = false;
        InNextDialog<FontDialog>(
            [&](FontDialog* dialog) {
                ClickItem(dialog->FaceBox(), face);
                ClickItem(dialog->SizeBox(), size);
                QTest::mouseClick(ok ? dialog->OkButton() : dialog->CancelButton(), Qt::LeftButton);
            },
            &ran);
        Press(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(ran);
    }

    std::vector<std::u16string> opened_;
    OpenAction previousOpen_;
};

TEST_F(FontAboutTest, AnotherFaceAndSizeLayTheLessonOutAgainAndAreStoredAtExit) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    // Both numbers are copied before the change, since they are compared with the new layout: at
    // 28 points fewer words fit a line, so the lines become taller and more numerous.
    const uint16_t lines = Reader().mainView->lineCount;
    const uint16_t firstHeight = Reader().mainView->lines[0].height;
    ASSERT_GT(lines, 0);

    ChooseFont("DejaVu Serif", "28", true);
    EXPECT_EQ(FaceOf(Reader().programFont), u"DejaVu Serif");
    EXPECT_EQ(Reader().programFont.pointSize, 28);
    EXPECT_EQ(FaceOf(Reader().mainView->font), u"DejaVu Serif");
    EXPECT_GT(Reader().mainView->lineCount, lines);
    EXPECT_GT(Reader().mainView->lines[0].height, firstHeight);
    // The caption takes the face, not the size.
    ASSERT_NE(Reader().dateBarFont, nullptr);
    EXPECT_EQ(std::u16string(Reader().dateBarFont->logFont().faceName), u"DejaVu Serif");
    EXPECT_EQ(Reader().dateBarFont->logFont().height, 14);
    EXPECT_TRUE(ScreenShowsClient());
    ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
    EXPECT_TRUE(window->grab().save(KELVO_SCREENSHOT_DIR "/font-changed.png"));

    // The settings are read only after Exit, which is when the choice is stored.
    Exit();
    EXPECT_EQ(ReadStringSetting(u"FontName"), std::u16string(u"DejaVu Serif"));
    EXPECT_EQ(ReadIntSetting(u"FontSize", -1), 28);
    EXPECT_EQ(ReadIntSetting(u"FontAsciiBase", -1), 97);
}

TEST_F(FontAboutTest, CancelLeavesTheFontAndTheLayout) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const uint16_t lines = Reader().mainView->lineCount;
    ChooseFont("DejaVu Sans Mono", "52", false);
    // With fresh settings the program font has an empty face and size 0, and cancelling must leave
    // it so rather than fill in the highlighted entries.
    EXPECT_EQ(FaceOf(Reader().programFont), u"");
    EXPECT_EQ(Reader().programFont.pointSize, 0);
    EXPECT_EQ(Reader().mainView->lineCount, lines);
    Exit();
    EXPECT_FALSE(ReadStringSetting(u"FontName"));
}

TEST_F(FontAboutTest, TheToolbarButtonOpensTheFontDialog) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    // The position counts every action in the toolbar, separators included, so adding or moving
    // one before the font button shifts it.
    QAction* font = window->Toolbar()->actions().at(3);
    ASSERT_TRUE(font->isEnabled());
    bool ran = false;
    InNextDialog<FontDialog>([](FontDialog* dialog) { dialog->reject(); }, &ran);
    QTest::mouseClick(window->Toolbar()->widgetForAction(font), Qt::LeftButton);
    EXPECT_TRUE(ran);
}

TEST_F(FontAboutTest, F1AndTheMenuOpenTheAboutBox) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    bool ran = false;
    InNextDialog<AboutDialog>(
        [&](AboutDialog* about) {
            EXPECT_EQ(about->parentWidget(), window);
            QTest::mouseClick(about->Link(), Qt::LeftButton);
            // Following the link leaves the box open; Escape then ends its loop and lets the key
            // press return.
            EXPECT_TRUE(about->isVisible());
            QTest::keyClick(about, Qt::Key_Escape);
        },
        &ran);
    Press(Qt::Key_F1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(opened_, std::vector<std::u16string>{kMakerSite});

    // Without this reset the check after the menu command would pass on the value left by F1.
    ran = false;
    InNextDialog<AboutDialog>([](AboutDialog* about) { about->reject(); }, &ran);
    Command(kCmdAbout);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(FontAboutTest, CheckForUpdatesOpensTheUpdatePage) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    Command(kCmdCheckForUpdates);
    // Asserted, not expected, because the next check indexes the first element.
    ASSERT_EQ(opened_.size(), 1u);
    // The hyphen of the name is expected percent-encoded, as %2D. The version is joined on by
    // literal concatenation, so its macro must be a string literal.
    EXPECT_EQ(opened_[0],
              std::u16string(kUpdateBase) +
                  u"/cgi-bin/upgrade?p=windows/Velmora/Kelvo%2DEnglish&v=" KELVO_EXPECTED_VERSION);
}

}  // namespace
}  // namespace kelvo

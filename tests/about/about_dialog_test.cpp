// The About box and the update check in real widgets: the link opens the site
// through a replaceable open action and leaves the box open, a failed open is
// told, the hand cursor is over the link only.
#include "about/about_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "about/about_config.h"
#include "about/about_picture.h"
#include "picture_checks.h"
#include "platform/dialog/dialog_units.h"
#include "platform/shell/open_url.h"
#include "platform/shell/scripted_responder.h"

namespace kelvo {
namespace {

// Exercises the About box and the update check through real widgets, with two fixtures for the
// step that leaves the program. AboutTest swaps in an open action that records each address and
// answers with opens_, so a test chooses success or failure and no browser starts.
// DesktopOpenerTest keeps the real open action and puts a script where the desktop's opener is
// looked up. Both collect the messages meant for the user in a ScriptedResponder.
class AboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetOpenAction hands back the action it replaces. The new one captures this, so TearDown
        // has to put the old one back before the fixture is destroyed.
        previous_ = SetOpenAction([this](std::u16string_view address, const OpenFailed&) {
            opened_.emplace_back(address);
            return opens_;
        });
    }
    void TearDown() override { SetOpenAction(std::move(previous_)); }

    std::vector<std::u16string> opened_;
    bool opens_ = true;
    ScriptedResponder responder_;
    OpenAction previous_;
};

TEST_F(AboutTest, ShowsNameVersionNoticeAndLink) {
    AboutDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Kelvo");
    // The expected size is converted from dialog units with the dialog's own font, so the check
    // holds whatever font the machine supplies.
    EXPECT_EQ(dialog.size(), DialogUnitsToPixels(QSize(140, 85), DialogFont()));
    EXPECT_EQ(dialog.findChild<QLabel*>("name")->text(), "Kelvo");
    EXPECT_EQ(dialog.findChild<QLabel*>("version")->text(),
              QStringLiteral("Version " KELVO_EXPECTED_VERSION));
    EXPECT_EQ(dialog.findChild<QLabel*>("notice")->text(), QString::fromUtf16(kMakerNotice));
    EXPECT_EQ(dialog.Link()->text(), QString::fromUtf16(kMakerSiteLabel));
    EXPECT_TRUE(dialog.Link()->font().bold());
    EXPECT_TRUE(dialog.Link()->font().underline());
    EXPECT_EQ(dialog.findChild<QLabel*>("picture")->size(), QSize(59, 74));
    // The picture has a name for a screen reader.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>("picture"))
                  ->text(QAccessible::Name),
              "An open book");
}

TEST_F(AboutTest, PictureIsOneBitBlackOnWhite) {
    const QImage picture = AboutPicture();
    EXPECT_EQ(picture.size(), QSize(kAboutPictureWidth, kAboutPictureHeight));
    EXPECT_EQ(picture.depth(), 1);
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) black += picture.pixelColor(x, y) == Qt::black;
    // The two bounds reject a blank picture and an inverted one: at 59 by 74 pixels there are 4366
    // in all, so black must stay between 100 and 2183.
    EXPECT_GT(black, 100);
    EXPECT_LT(black, picture.width() * picture.height() / 2);
}

// On a dense screen the picture is drawn at the screen's resolution: the ratio's
// pixels, the ratio set, still one bit, and at ratio 2 not the small picture
// with each pixel doubled (its slanting lines step by single pixels).
TEST_F(AboutTest, PictureForADenseScreenIsDrawnAtItsResolution) {
    const QImage small = AboutPicture();
    const struct {
        qreal ratio;
        // Sizes are 59 by 74 times the ratio, with a fraction rounded up: at 1.5 the width 88.5
        // becomes 89 and the height is exactly 111.
        QSize pixels;
    } rows[] = {{1.5, {89, 111}}, {2.0, {118, 148}}, {3.0, {177, 222}}};
    for (const auto& row : rows) {
        const QImage picture = AboutPicture(row.ratio);
        EXPECT_EQ(picture.size(), row.pixels) << row.ratio;
        EXPECT_EQ(picture.devicePixelRatio(), row.ratio);
        EXPECT_EQ(picture.depth(), 1);
    }
    EXPECT_FALSE(IsPixelDoubling(AboutPicture(2.0), small));
    // The check itself tells a doubled picture.
    EXPECT_TRUE(IsPixelDoubling(small.scaled(small.size() * 2), small));
}

TEST_F(AboutTest, TheLinkOpensTheSiteAndTheBoxStaysOpen) {
    AboutDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.Link(), Qt::LeftButton);
    // Comparing the whole list also proves that one click opens the site once.
    EXPECT_EQ(opened_, std::vector<std::u16string>{kMakerSite});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(responder_.Requests().empty());
    // Drawn as blue text on the dialog's background, with no button face.
    const QImage link = dialog.Link()->grab().toImage();
    bool blue = false;
    // Looks for one opaque pure blue pixel (0xFF0000FF is alpha, red, green, blue). Smoothed glyph
    // edges blend with the background, so a single full match is enough and ends both loops.
    for (int y = 0; y < link.height() && !blue; ++y)
        for (int x = 0; x < link.width() && !blue; ++x) blue = link.pixel(x, y) == 0xFF0000FF;
    EXPECT_TRUE(blue);
}

TEST_F(AboutTest, AFailedOpenIsToldAndTheBoxStaysOpen) {
    // The action reads opens_ when it is called, so setting it here makes the coming open fail.
    opens_ = false;
    AboutDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Space on the focused link covers the keyboard route; the test above covers the mouse.
    dialog.Link()->setFocus();
    QTest::keyClick(dialog.Link(), Qt::Key_Space);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    const MessageRequest& told = responder_.Requests().front();
    EXPECT_EQ(told.caption, u"Kelvo");
    EXPECT_NE(told.text.find(kMakerSite), std::u16string::npos);
    EXPECT_NE(told.text.find(u"could not be opened"), std::u16string::npos);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AboutTest, TheHandIsOverTheLinkOnly) {
    AboutDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect link = dialog.Link()->geometry();
    // QRect's right and bottom edges are its last pixels inside, so bottomRight() is still on the
    // link, while one step right of topRight() or below bottomLeft() is just off it. The flags in
    // hand follow the same order.
    const QPoint places[] = {link.center(),
                             link.topLeft(),
                             link.bottomRight(),
                             link.topRight() + QPoint(1, 0),
                             link.bottomLeft() + QPoint(0, 1),
                             dialog.findChild<QLabel*>("name")->geometry().center(),
                             dialog.findChild<QLabel*>("picture")->geometry().center(),
                             QPoint(dialog.width() - 2, dialog.height() - 2)};
    const bool hand[] = {true, true, true, false, false, false, false, false};
    for (size_t i = 0; i < std::size(places); ++i) {
        QTest::mouseMove(&dialog, places[i]);
        const QWidget* under = dialog.childAt(places[i]);
        // childAt gives null where only the dialog lies under the point, and then the dialog's own
        // cursor counts.
        const Qt::CursorShape shape = (under ? under : &dialog)->cursor().shape();
        EXPECT_EQ(shape == Qt::PointingHandCursor, hand[i]) << i;
        if (!hand[i]) {
            EXPECT_EQ(shape, Qt::ArrowCursor) << i;
        }
    }
}

TEST_F(AboutTest, EscapeAndEnterEndTheBox) {
    // Keypad Enter arrives with the keypad modifier.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                              {Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        bool ended = false;
        // RunAboutBox blocks until the box ends, so the key press must be queued first; the timer
        // fires inside the box's own event loop. The captured locals outlive it because the call
        // returns only afterwards.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<AboutDialog*>(box), nullptr);
            QTest::keyClick(box, key, modifiers);
            ended = true;
        });
        RunAboutBox(nullptr);
        EXPECT_TRUE(ended);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Neither Return nor keypad Enter may activate the link on the way out.
    EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutTest, UpdateCheckOpensTheUpdateAddress) {
    CheckForUpdates();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0],
              std::u16string(kUpdateBase) +
                  u"/cgi-bin/upgrade?p=windows/Velmora/Kelvo%2DEnglish&v=" KELVO_EXPECTED_VERSION);
    EXPECT_TRUE(responder_.Requests().empty());

    opens_ = false;
    CheckForUpdates();
    ASSERT_EQ(responder_.Requests().size(), 1u);
    // The action records an address even when it reports failure, so opened_[1] is the second
    // check's address, and the message must quote it whole.
    EXPECT_NE(responder_.Requests()[0].text.find(opened_[1]), std::u16string::npos);
}

// The real open action with a stand-in for the desktop's opener on PATH: a
// script that records its argument and ends with the status it is given.
class DesktopOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previousPath_ = qgetenv("PATH");
        // PATH holds nothing but the temporary folder, so no opener installed on the machine can
        // be found. The script therefore names /bin/sh and /bin/mv by full path.
        qputenv("PATH", folder_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", previousPath_); }

    void InstallOpener(int status) {
        const QString script = folder_.filePath("xdg-open");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The address is written to a .tmp file and then renamed, so once the received file exists
        // its text is complete. The quoted $1 and printf '%s' keep the & and % of an address
        // unchanged. The first arg fills each %1 with the path, the second fills %2 with the exit
        // status.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp'\n"
                                  "/bin/mv '%1.tmp' '%1'\nexit %2\n")
                       .arg(Received())
                       .arg(status)
                       .toLocal8Bit());
        // Closing writes out the buffered text; Linux also refuses to run a file that is still
        // open for writing.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString Received() const { return folder_.filePath("received"); }
    // Gives an empty array while the script has not yet delivered anything.
    QByteArray ReceivedText() const {
        QFile file(Received());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    QByteArray previousPath_;
    ScriptedResponder responder_;
};

TEST_F(DesktopOpenerTest, TheOpenerReceivesTheAddressAsBuilt) {
    InstallOpener(0);
    CheckForUpdates();
    // The script runs as a separate process, so the test polls, handling events meanwhile, until
    // the file appears.
    QTRY_VERIFY(QFile::exists(Received()));
    const std::u16string built =
        std::u16string(kUpdateBase) + u"/cgi-bin/upgrade?p=windows/Velmora/Kelvo%2DEnglish&v=1.84a";
    EXPECT_EQ(QString::fromUtf8(ReceivedText()), QString::fromStdU16String(built));
    // A launcher that succeeds is not told about.
    QTest::qWait(50);
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(DesktopOpenerTest, ALauncherThatFailsIsTold) {
    InstallOpener(3);
    OpenWebSite();
    // A nonzero exit status is known only once the script has ended, hence the wait. By then the
    // rename is done, so the received text can be read straight away.
    QTRY_COMPARE(responder_.Requests().size(), 1u);
    EXPECT_EQ(QString::fromUtf8(ReceivedText()), QString::fromStdU16String(kMakerSite));
    const MessageRequest& told = responder_.Requests().front();
    EXPECT_EQ(told.caption, u"Kelvo");
    EXPECT_NE(told.text.find(kMakerSite), std::u16string::npos);
    EXPECT_NE(told.text.find(u"could not be opened"), std::u16string::npos);
}

TEST_F(DesktopOpenerTest, NoLauncherIsToldAtOnce) {
    OpenWebSite();
    // No script was installed, so the launch itself fails. Checking without a wait proves that the
    // message comes before OpenWebSite returns.
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_NE(responder_.Requests().front().text.find(kMakerSite), std::u16string::npos);
}

TEST_F(AboutTest, Screenshot) {
    AboutDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Saving does not create folders, so the path has to exist first.
    QDir().mkpath(KELVO_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog.grab().save(KELVO_SCREENSHOT_DIR "/about.png"));
}

}  // namespace
}  // namespace kelvo

// File > Read Aloud in the real window over the recording speech engine: the
// command greyed with the engine's problem as its tip, the reading from the
// first visible line with the verse said marked and scrolled into sight,
// Escape, the command again and a change of day stopping it, and the voice
// dialog's choice applied and stored.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <string>

#include "app/commands.h"
#include "app/read_aloud_command.h"
#include "app/reader_state.h"
#include "platform/speech/speech_loader.h"
#include "read_aloud/spoken_pieces.h"
#include "reader_fixture.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_layout.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

class ReadAloudTest : public ReaderTest {
  protected:
    TextView& View() { return *Reader().mainView; }
    std::vector<SpokenPiece> Pieces() { return SpokenPieces(View().text); }
    // The piece the view marks, or -1.
    int Marked() {
        const std::vector<SpokenPiece> pieces = Pieces();
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (View().hitStart == pieces[i].start && View().hitEnd == pieces[i].end) return int(i);
        }
        return -1;
    }
    bool Reading() { return Reader().reading.active; }
    void ReadAloudKey() { Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }
    // Ends the utterance going and lets the reader go on to the next.
    void Finish() {
        ASSERT_TRUE(Speech().FinishUtterance());
        QApplication::processEvents();
    }
    QMenu* FileMenu() {
        for (QObject* object : window_->MenuAction(kCmdReadAloud)->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(object)) return menu;
        return nullptr;
    }
};

TEST_F(ReadAloudTest, GreyedWithTheEnginesProblemAsItsTip) {
    SetSpeechFactory([] {
        auto engine = std::make_unique<RecordingSpeech>();
        engine->SetProblem(u"No speech engine is installed.");
        return engine;
    });
    ASSERT_TRUE(Start());
    QAction* read = window_->MenuAction(kCmdReadAloud);
    QAction* voice = window_->MenuAction(kCmdReadAloudVoice);
    // Nothing is known of the engine before it is made: the menu's opening makes it.
    EXPECT_TRUE(read->isEnabled());
    QMenu* menu = FileMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->toolTipsVisible());
    menu->popup(window_->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    EXPECT_FALSE(read->isEnabled());
    EXPECT_FALSE(voice->isEnabled());
    EXPECT_EQ(read->toolTip(), QStringLiteral("Read Aloud: No speech engine is installed."));
    EXPECT_EQ(voice->toolTip(),
              QStringLiteral("Read Aloud Voice...: No speech engine is installed."));
    // The open menu shows the tip of its greyed item.
    const QPoint at = menu->actionGeometry(read).center();
    QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &help);
    EXPECT_EQ(QToolTip::text(), read->toolTip());
    // The screen with the open menu and the tip, for the screenshots folder.
    QApplication::processEvents();
    const QImage screen = window_->screen()->grabWindow(0).toImage();
    if (QDir().mkpath(KELVO_SCREENSHOT_DIR))
        screen.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/read-aloud-greyed.png"));
    QToolTip::hideText();
    menu->close();

    // The key still reaches the command, which says why in a box.
    ReadAloudKey();
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_NE(responder_.Requests()[0].text.find(u"No speech engine is installed."),
              std::u16string::npos);
    EXPECT_TRUE(Speech().said.empty());
    EXPECT_FALSE(Reading());

    // The engine recovers: both commands come back, without a tip.
    Speech().SetProblem(u"");
    EXPECT_TRUE(read->isEnabled());
    EXPECT_TRUE(voice->isEnabled());
    EXPECT_TRUE(read->toolTip().isEmpty() || read->toolTip() == QStringLiteral("Read Aloud"));
}

// The engine comes from the speech module; one that cannot be loaded greys
// both commands with the loader's reason, and the key says it in a box.
TEST_F(ReadAloudTest, AModuleThatCannotBeLoadedGreysTheCommandsWithTheReason) {
    SetSpeechFactory([] { return LoadSpeechEngine("kelvo-no-such-speech-module.so"); });
    ASSERT_TRUE(Start());
    QAction* read = window_->MenuAction(kCmdReadAloud);
    QMenu* menu = FileMenu();
    ASSERT_NE(menu, nullptr);
    menu->popup(window_->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    menu->close();
    EXPECT_FALSE(read->isEnabled());
    EXPECT_FALSE(window_->MenuAction(kCmdReadAloudVoice)->isEnabled());
    EXPECT_TRUE(
        read->toolTip().startsWith(QStringLiteral("Read Aloud: Reading aloud is not available: ")))
        << read->toolTip().toStdString();
    EXPECT_TRUE(read->toolTip().contains(QStringLiteral("kelvo-no-such-speech-module.so")));
    ReadAloudKey();
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_NE(responder_.Requests()[0].text.find(u"Reading aloud is not available: "),
              std::u16string::npos);
    EXPECT_FALSE(Reading());
}

TEST_F(ReadAloudTest, ReadsFromTheFirstVisibleLineMarkingTheVerseSaid) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 7; ++i) Press(Qt::Key_Down);
    ASSERT_EQ(View().firstLine, 7);
    const std::vector<SpokenPiece> pieces = Pieces();
    const size_t first = FirstPieceFrom(pieces, *FirstVisibleOffset(View()));
    ASSERT_GT(first, 0u);
    ASSERT_LT(first + 3, pieces.size());

    ReadAloudKey();
    EXPECT_TRUE(Reading());
    EXPECT_TRUE(window_->MenuAction(kCmdReadAloud)->isChecked());
    ASSERT_EQ(Speech().said.size(), 1u);
    EXPECT_EQ(Speech().said[0], pieces[first].text);
    EXPECT_EQ(Marked(), int(first));
    EXPECT_EQ(View().firstLine, 7) << "a verse in sight is read where it is";

    // The mark moves with the speech, and the view follows it down the lesson.
    const std::optional<uint16_t> lastFirstLine = View().maxFirstLine;
    for (size_t i = first + 1; i < pieces.size(); ++i) {
        Finish();
        ASSERT_EQ(Speech().said.size(), i - first + 1);
        ASSERT_EQ(Speech().said.back(), pieces[i].text);
        ASSERT_EQ(Marked(), int(i));
        const std::optional<PieceRows> rows = RowsOfPiece(View(), pieces[i]);
        ASSERT_TRUE(rows);
        ASSERT_GE(rows->first, View().firstLine) << "piece " << i;
        if (View().firstLine < View().maxFirstLine) {
            ASSERT_LT(rows->last, View().firstLine + View().linesDrawn) << "piece " << i;
        }
        if (i == first + 2) {
            const QImage image = window_->grab().toImage();
            if (QDir().mkpath(KELVO_SCREENSHOT_DIR))
                image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/read-aloud.png"));
        }
    }
    EXPECT_EQ(View().firstLine, *lastFirstLine) << "the last verses are read on the last page";
    // The last verse said, the reading ends and takes its mark away.
    Finish();
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Marked(), -1);
    EXPECT_EQ(View().hitStart, 0);
    EXPECT_FALSE(window_->MenuAction(kCmdReadAloud)->isChecked());
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(ReadAloudTest, EscapeTheCommandAgainAndAnotherDayStopIt) {
    ASSERT_TRUE(Start());
    ReadAloudKey();
    ASSERT_TRUE(Reading());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Reading());
    EXPECT_FALSE(Speech().Speaking());
    EXPECT_EQ(Marked(), -1);
    EXPECT_FALSE(Speech().FinishUtterance()) << "a stopped utterance does not end again";

    ReadAloudKey();
    ASSERT_TRUE(Reading());
    Finish();
    EXPECT_EQ(Marked(), 1);
    Command(kCmdReadAloud);
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Marked(), -1);

    ReadAloudKey();
    ASSERT_TRUE(Reading());
    const int stops = Speech().stops;
    Press(Qt::Key_Right);  // the next day
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Speech().stops, stops + 1);
    EXPECT_EQ(Speech().said.size(), 4u);
    // Escape without a reading does nothing.
    Press(Qt::Key_Escape);
    EXPECT_EQ(Speech().stops, stops + 1);
    EXPECT_TRUE(responder_.Requests().empty());
}

// A new layout takes every mark away; the verse being read is marked again.
TEST_F(ReadAloudTest, ANewSizeOrZoomKeepsTheMarkOfTheVerseRead) {
    ASSERT_TRUE(Start());
    ReadAloudKey();
    Finish();
    ASSERT_EQ(Marked(), 1);
    window_->resize(window_->width() - 120, window_->height());
    QApplication::processEvents();
    window_->Client()->repaint();
    EXPECT_EQ(Marked(), 1);
    Press(Qt::Key_Plus, Qt::ControlModifier);  // one size up
    EXPECT_EQ(Marked(), 1);
    EXPECT_TRUE(Reading());
}

TEST_F(ReadAloudTest, FromTheLastPageItStartsThereAndTheWindowsEndStopsIt) {
    ASSERT_TRUE(Start());
    Press(Qt::Key_End);
    ReadAloudKey();
    const std::vector<SpokenPiece> pieces = Pieces();
    ASSERT_TRUE(Reading());
    EXPECT_EQ(Speech().said[0], pieces[FirstPieceFrom(pieces, *FirstVisibleOffset(View()))].text);
    Exit();  // the window's end stops the reading
    EXPECT_FALSE(Reader().reading.active);
}

TEST_F(ReadAloudTest, TheVoiceDialogsChoiceIsAppliedAndStored) {
    SetSpeechFactory([] {
        auto engine = std::make_unique<RecordingSpeech>();
        engine->voices = {u"Alice", u"Bob"};
        return engine;
    });
    ASSERT_TRUE(Start());
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ReadAloudVoiceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = true;
        auto* voice = dialog->findChild<QComboBox*>(QStringLiteral("voice"));
        ASSERT_EQ(voice->count(), 3);  // the engine's own and its two
        EXPECT_EQ(voice->currentIndex(), 0);
        voice->setCurrentIndex(voice->findText(QStringLiteral("Bob")));
        dialog->findChild<QSlider*>(QStringLiteral("rate"))->setValue(3);
        dialog->findChild<QSlider*>(QStringLiteral("pitch"))->setValue(-2);
        const QImage image = dialog->grab().toImage();
        if (QDir().mkpath(KELVO_SCREENSHOT_DIR))
            image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/read-aloud-voice.png"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Command(kCmdReadAloudVoice);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Speech().voice, u"Bob");
    EXPECT_EQ(Speech().rate, 3);
    EXPECT_EQ(Speech().pitch, -2);
    EXPECT_EQ(ReadStringSetting(kReadAloudVoiceSetting), std::u16string(u"Bob"));
    EXPECT_EQ(ReadIntSetting(kReadAloudRateSetting, 0), 3);
    EXPECT_EQ(ReadIntSetting(kReadAloudPitchSetting, 0), -2);

    // The next run's engine starts with them; a voice no longer offered stays
    // chosen in the dialog, and Cancel changes nothing.
    Exit();
    SetSpeechFactory([] { return std::make_unique<RecordingSpeech>(); });
    ASSERT_TRUE(Start());
    EXPECT_EQ(Speech().voice, u"Bob");
    EXPECT_EQ(Speech().rate, 3);
    EXPECT_EQ(Speech().pitch, -2);
    opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ReadAloudVoiceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = true;
        auto* voice = dialog->findChild<QComboBox*>(QStringLiteral("voice"));
        EXPECT_EQ(voice->currentText(), QStringLiteral("Bob (not offered now)"));
        EXPECT_EQ(dialog->Choice().voice, u"Bob");
        dialog->findChild<QSlider*>(QStringLiteral("rate"))->setValue(-9);
        dialog->reject();
    });
    Command(kCmdReadAloudVoice);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ReadIntSetting(kReadAloudRateSetting, 0), 3);
    EXPECT_EQ(Reader().speech.rate, 3);
    EXPECT_TRUE(responder_.Requests().empty());
}

// Stored values out of range are kept to it, as the other integer values are.
TEST_F(ReadAloudTest, StoredRateAndPitchOutOfRangeAreKeptToIt) {
    ASSERT_TRUE(WriteIntSetting(kReadAloudRateSetting, 99));
    ASSERT_TRUE(WriteIntSetting(kReadAloudPitchSetting, -99));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Speech().rate, 10);
    EXPECT_EQ(Speech().pitch, -10);
}

}  // namespace
}  // namespace kelvo

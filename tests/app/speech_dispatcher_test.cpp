// Read Aloud against the real speech service: the reader's Qt speech engine
// talks to a private speech-dispatcher (tools/with-speech-dispatcher.sh) whose
// dummy output module stands for a synthesizer. The dispatcher's log names
// every message it hands to the module; the lesson's verses from the first
// visible line must reach it whole and in order. Without a dispatcher to reach
// the command is greyed and says why.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/read_aloud_command.h"
#include "app/reader_state.h"
#include "read_aloud/spoken_pieces.h"
#include "reader_fixture.h"
#include "textview/text_layout.h"

namespace kelvo {
namespace {

// How long the whole lesson may take through the dummy module (it ends each
// message in a few milliseconds); the wait ends as soon as the reading does.
constexpr int kReadingLimitMs = 30000;

// The texts the dispatcher handed to its output module, in order: the log's
// "Command sent to output module: |<speak>...</speak>|" lines without the
// index marks the dispatcher puts after sentences, unescaped.
std::vector<QString> TextsSentToTheModule(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression sent(
        QStringLiteral("Command sent to output module: \\|<speak>(.*)</speak>\\|"));
    std::vector<QString> texts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = sent.match(line);
        if (!match.hasMatch()) continue;
        static const QRegularExpression mark(QStringLiteral("<mark name=\"[^\"]*\"/>"));
        QString text = match.captured(1).remove(mark);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        texts.push_back(text);
    }
    return texts;
}

class SpeechDispatcherTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        log_ = qEnvironmentVariable("KELVO_SPEECHD_LOG");
        if (log_.isEmpty()) GTEST_SKIP() << "run by tools/with-speech-dispatcher.sh";
        previous_ = SetSpeechFactory(nullptr);  // the reader's own engine
        // The dummy module's one voice speaks English; Qt's engine looks for a
        // voice of the program's locale first.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        SetSpeechFactory(std::move(previous_));
        QLocale::setDefault(QLocale::system());
        ReaderTest::TearDown();
    }
    QString log_;
    SpeechFactory previous_;
};

TEST_F(SpeechDispatcherTest, TheVersesFromTheFirstVisibleLineReachTheDummyModuleInOrder) {
    ASSERT_TRUE(Start());
    // The last two pages of the lesson (some forty verses): from the end, two
    // pages up.
    Press(Qt::Key_End);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    const TextView& view = *Reader().mainView;
    const std::vector<SpokenPiece> pieces = SpokenPieces(view.text);
    const size_t first = FirstPieceFrom(pieces, *FirstVisibleOffset(view));
    ASSERT_GT(first, 0u);
    ASSERT_GE(pieces.size() - first, 8u);
    const size_t before = TextsSentToTheModule(log_).size();

    Command(kCmdReadAloud);
    for (const MessageRequest& r : responder_.Requests())
        ADD_FAILURE() << std::string(r.text.begin(), r.text.end());
    ASSERT_TRUE(Reader().reading.active);
    EXPECT_TRUE(QTest::qWaitFor([] { return !Reader().reading.active; }, kReadingLimitMs));

    std::vector<QString> expected;
    for (size_t i = first; i < pieces.size(); ++i)
        expected.push_back(QString::fromStdU16String(pieces[i].text));
    // The last message may reach the log a moment after the reader saw its end.
    std::vector<QString> sent;
    (void)QTest::qWaitFor(
        [&] {
            sent = TextsSentToTheModule(log_);
            sent.erase(sent.begin(), sent.begin() + std::min(before, sent.size()));
            return sent.size() >= expected.size();
        },
        5000);
    ASSERT_EQ(sent.size(), expected.size());
    RecordProperty("verses", static_cast<int>(expected.size()));
    std::printf("%zu verses reached the dummy module\n", expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].toStdString(), expected[i].toStdString()) << "verse " << first + i;
    }
}

TEST_F(SpeechDispatcherTest, WithoutADispatcherToReachTheCommandIsGreyedAndSaysWhy) {
    const QByteArray address = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/kelvo-no-speechd.sock");
    ASSERT_TRUE(Start());
    Command(kCmdReadAloud);
    qputenv("SPEECHD_ADDRESS", address);
    EXPECT_FALSE(Reader().reading.active);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_NE(responder_.Requests()[0].text.find(u"speech"), std::u16string::npos);
    EXPECT_FALSE(window_->MenuAction(kCmdReadAloud)->isEnabled());
    EXPECT_FALSE(window_->MenuAction(kCmdReadAloud)->toolTip().isEmpty());
}

}  // namespace
}  // namespace kelvo

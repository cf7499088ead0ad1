// The study marks in the reader: Mark as Read from its key, menu and toolbar
// button, the caption's tick and days behind, Next Unread, the marks saved soon
// after a change and surviving restarts and a Hebrew year change while the
// reader is open, a damaged year kept as it is, the auto-mark option, the Year
// view, and kelvo-cli progress agreeing with what the reader marked.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "app/commands.h"
#include "app/day_clock.h"
#include "app/main_display.h"
#include "app/reader_state.h"
#include "app/study_commands.h"
#include "calendar_dialog/year_view_dialog.h"
#include "platform/shell/picture_export.h"
#include "progress/marks_store.h"
#include "reader_fixture.h"
#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

AbsoluteDay Hebrew(int32_t month, int32_t day, int32_t year) {
    return AbsoluteFromHebrew(month, day, year);
}

class StudyTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        previousSave_ = SetMarksSaveDelayMs(20);
    }
    void TearDown() override {
        SetMarksSaveDelayMs(previousSave_);
        ReaderTest::TearDown();
    }
    bool Read(AbsoluteDay day) { return MarksOf(Reader()).IsRead(day); }
    QAction* ToolbarMark() const {
        const QList<QAction*> actions = window_->Toolbar()->actions();
        return actions.back();
    }
    // The stored value of a year's marks, or nothing.
    std::optional<std::vector<uint8_t>> Stored(int32_t year) const {
        return ReadBinarySetting(YearMarksSettingName(year));
    }
    int previousSave_ = 0;
};

// 10 March 2025 is 10 Adar 5785.
TEST_F(StudyTest, MarkAsReadFromItsKeyMenuAndToolbar) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    const AbsoluteDay today = Today();
    QAction* menu = window->MenuAction(kCmdMarkRead);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(CaptionStudySuffix(Reader()), u"");
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(Read(today));
    EXPECT_TRUE(menu->isChecked());
    EXPECT_TRUE(ToolbarMark()->isChecked());
    // The tick after the date, and the days of the year before today unread;
    // in words for a screen reader.
    const std::u16string suffix = CaptionStudySuffix(Reader());
    EXPECT_EQ(suffix.substr(0, 2), u" \u2713");
    const int behind = today - Hebrew(7, 1, 5785);
    EXPECT_NE(suffix.find(u"(" + QString::number(behind).toStdU16String() + u" days behind)"),
              std::u16string::npos);
    EXPECT_EQ(CaptionStudyWords(Reader()),
              u", read; " + QString::number(behind).toStdU16String() + u" days behind");
    // For people to look at: the caption with its tick and count.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KELVO_SCREENSHOT_DIR)));
    EXPECT_TRUE(window->grab().save(QStringLiteral(KELVO_SCREENSHOT_DIR "/caption-read.png")));
    // Again: unread, and the count goes (no day of the year is marked).
    menu->trigger();
    EXPECT_FALSE(Read(today));
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(CaptionStudySuffix(Reader()), u"");
    ToolbarMark()->trigger();
    EXPECT_TRUE(Read(today));
    // Stepping to another day: its own check.
    Press(Qt::Key_Right);
    EXPECT_FALSE(menu->isChecked());
    Press(Qt::Key_Left);
    EXPECT_TRUE(menu->isChecked());
    // Reached by the calendar's range or by the index, a day counts once: the
    // mark belongs to the Hebrew date.
    GoToDay(window, today);
    EXPECT_TRUE(menu->isChecked());
}

TEST_F(StudyTest, MarksAreSavedSoonAndSurviveARestart) {
    ASSERT_TRUE(Start());
    const AbsoluteDay today = Today();
    Press(Qt::Key_R, Qt::ControlModifier);
    // Soon after the change, before any exit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(5785).has_value(); }, 5000));
    // A day of another year, marked and left to the exit save.
    SetMarksSaveDelayMs(60000);
    GoToDay(window_.get(), Hebrew(6, 29, 5784));
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(Stored(5784).has_value());
    Exit();
    EXPECT_TRUE(Stored(5784).has_value());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Read(today));
    EXPECT_TRUE(Read(Hebrew(6, 29, 5784)));
    EXPECT_FALSE(Read(today - 1));
    EXPECT_TRUE(window_->MenuAction(kCmdMarkRead)->isChecked());
}

TEST_F(StudyTest, NextUnreadGoesToTheOldestUnreadDayOfTheYear) {
    ASSERT_TRUE(Start());
    const AbsoluteDay today = Today();
    for (AbsoluteDay d = Hebrew(7, 1, 5785); d < Hebrew(7, 6, 5785); ++d) {
        MarksOf(Reader()).SetRead(d, true);
    }
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Reader().day.currentDay, Hebrew(7, 6, 5785));
    const std::u16string suffix = CaptionStudySuffix(Reader());
    const int behind = today - Hebrew(7, 1, 5785) - 5;
    EXPECT_NE(suffix.find(u"(" + QString::number(behind).toStdU16String() + u" days behind)"),
              std::u16string::npos);
    for (AbsoluteDay d = Hebrew(7, 1, 5785); d < today; ++d) MarksOf(Reader()).SetRead(d, true);
    responder_.ClearRequests();
    Press(Qt::Key_U, Qt::ControlModifier);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests().back().text,
              u"Every day of this year up to today is marked read.");
    EXPECT_EQ(Reader().day.currentDay, Hebrew(7, 6, 5785));
}

TEST_F(StudyTest, AHebrewYearChangeWhileOpenKeepsBothYears) {
    SetToday(Hebrew(6, 29, 5785));
    ASSERT_TRUE(Start());
    Press(Qt::Key_R, Qt::ControlModifier);
    SetToday(Hebrew(7, 1, 5786));
    DayClock* clock = window_->findChild<DayClock*>();
    ASSERT_NE(clock, nullptr);
    clock->Check();
    ASSERT_EQ(Reader().day.currentDay, Hebrew(7, 1, 5786));
    EXPECT_FALSE(window_->MenuAction(kCmdMarkRead)->isChecked());
    Press(Qt::Key_R, Qt::ControlModifier);
    // The new year's count starts afresh: nothing is behind on its first day.
    EXPECT_EQ(CaptionStudySuffix(Reader()), u" \u2713");
    Exit();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Read(Hebrew(6, 29, 5785)));
    EXPECT_TRUE(Read(Hebrew(7, 1, 5786)));
    EXPECT_TRUE(Stored(5785) && Stored(5786));
}

TEST_F(StudyTest, ADamagedYearIsToldAndKeptAsItIs) {
    std::filesystem::create_directories(SettingsFilePath().parent_path());
    {
        std::ofstream file(SettingsFilePath());
        file << "Windows Registry Editor Version 5.00\n\n"
                "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
                "\"ReadDays5785\"=hex:01,02,03\n";
    }
    ASSERT_TRUE(Start());
    responder_.ClearRequests();
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(Read(Today()));
    ASSERT_EQ(responder_.Requests().size(), 1u);
    const std::string told = ToUtf8(responder_.Requests().back().text);
    EXPECT_NE(told.find("5785"), std::string::npos) << told;
    EXPECT_NE(told.find("kept as they are"), std::string::npos) << told;
    // Another year still takes marks, and the damaged value stays.
    GoToDay(window_.get(), Hebrew(6, 29, 5784));
    Press(Qt::Key_R, Qt::ControlModifier);
    Exit();
    EXPECT_EQ(Stored(5785), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Stored(5784).has_value());
}

TEST_F(StudyTest, TheAutoMarkWaitsAtTheLessonsEndAndIsOffByDefault) {
    const int previous = SetAutoMarkDelayMs(50);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Reader().mainView);
    // Small enough that the lesson does not fit: its end is a place to reach.
    window_->resize(420, 260);
    QApplication::processEvents();
    ASSERT_GT(Reader().mainView->maxFirstLine, 0);
    EXPECT_EQ(Reader().autoMarkRead, 0);
    EXPECT_FALSE(window_->MenuAction(kCmdAutoMarkRead)->isChecked());
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_End);
    QTest::qWait(200);
    EXPECT_FALSE(Read(Today())) << "off by default";
    Command(kCmdAutoMarkRead);
    EXPECT_TRUE(window_->MenuAction(kCmdAutoMarkRead)->isChecked());
    // At the top the wait does not begin.
    Press(Qt::Key_Home);
    QTest::qWait(200);
    EXPECT_FALSE(Read(Today()));
    Press(Qt::Key_End);
    ASSERT_EQ(Reader().mainView->firstLine, Reader().mainView->maxFirstLine);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(Today()); }, 5000));
    EXPECT_TRUE(window_->MenuAction(kCmdMarkRead)->isChecked());
    // The option is kept.
    Exit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().autoMarkRead, 1);
    SetAutoMarkDelayMs(previous);
}

QString g_savedPath;
QString ChooseSavedPath(QWidget*, const QString&) {
    return g_savedPath;
}

TEST_F(StudyTest, TheYearViewGoesToTheDayClickedAndGivesItsPicture) {
    ASSERT_TRUE(Start());
    for (AbsoluteDay d = Hebrew(7, 1, 5785); d < Hebrew(8, 10, 5785); ++d) {
        MarksOf(Reader()).SetRead(d, true);
    }
    MarksOf(Reader()).SetRead(Hebrew(12, 9, 5785), true);
    MarksOf(Reader()).SetRead(Today(), true);
    const QString dir = QStringLiteral(KELVO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    g_savedPath = QDir(dir_.path()).filePath("year.png");
    const PicturePathChooser previous = SetPicturePathChooser(&ChooseSavedPath);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<YearViewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kWindowLimitMs));
        seen = true;
        const YearView& view = dialog->View();
        EXPECT_EQ(view.year, 5785);
        EXPECT_EQ(view.progress.read, 41);
        EXPECT_EQ(view.progress.streak, 2);  // 9 and 10 Adar
        EXPECT_EQ(view.progress.longest, 39);
        dialog->CopyAsPicture();
        EXPECT_EQ(QApplication::clipboard()->image().size(), dialog->Picture().size());
        dialog->SaveAsPng();
        EXPECT_EQ(QImage(g_savedPath).size(), dialog->Picture().size());
        EXPECT_TRUE(dialog->grab().save(dir + "/year-view.png"));
        const Rect square = YearViewSquare(view, Hebrew(1, 3, 5785) - view.firstDay);
        QTest::mouseClick(dialog->findChild<QWidget*>(), Qt::LeftButton, {},
                          QPoint(square.left + 2, square.top + 2));
        if (dialog->isVisible()) dialog->reject();
    });
    Command(kCmdYearView);
    EXPECT_TRUE(seen);
    SetPicturePathChooser(previous);
    EXPECT_EQ(Reader().day.currentDay, Hebrew(1, 3, 5785));
}

// The command line reads what the reader stored, on the real clock's today.
TEST_F(StudyTest, KelvoCliProgressAgreesWithTheReader) {
    const QDate now = QDate::currentDate();
    const AbsoluteDay today = AbsoluteFromGregorian(now.month(), now.day(), now.year());
    SetToday(today);
    SetSettingsFilePath(QDir(dir_.path()).filePath("Velmora/kelvo-settings.reg").toStdString());
    ASSERT_TRUE(Start());
    const int32_t year = HebrewFromAbsolute(today).year;
    Press(Qt::Key_R, Qt::ControlModifier);
    for (int back : {1, 2, 5, 6, 7, 8}) {
        GoToDay(window_.get(), today - back);
        Press(Qt::Key_R, Qt::ControlModifier);
    }
    const YearProgress expected = SummarizeYear(MarksOf(Reader()).Lookup(), year, today);
    Exit();
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir_.path());
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(KELVO_CLI_PATH), {"progress"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    ASSERT_EQ(lines.size(), int(expected.months.size()) + 3 + 1);
    EXPECT_EQ(lines[int(expected.months.size())], QStringLiteral("total %1 %2 %3")
                                                      .arg(expected.days)
                                                      .arg(expected.read)
                                                      .arg(expected.missed));
    EXPECT_EQ(lines[int(expected.months.size()) + 1],
              QStringLiteral("streak %1").arg(expected.streak));
    EXPECT_EQ(lines[int(expected.months.size()) + 2],
              QStringLiteral("longest %1").arg(expected.longest));
    EXPECT_EQ(expected.streak, 3);
    int read = 0;
    for (int i = 0; i < int(expected.months.size()); ++i) {
        const QStringList words = lines[i].split(' ');
        read += words[words.size() - 2].toInt();
    }
    EXPECT_EQ(read, expected.read);
}

}  // namespace
}  // namespace kelvo

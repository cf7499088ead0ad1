// File > Export Calendar... in the real window: the range and file from the
// dialog written as one event a day, a long range with its progress bar whose
// Cancel leaves the earlier file whole, a file that cannot be written told
// in a message box, and a sunset rule without the sky module told and written
// as midnight.
#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <string>

#include "app/commands.h"
#include "app/export_calendar_command.h"
#include "app/reader_state.h"
#include "platform/sky/sky_functions.h"
#include "platform/sky/sky_on_demand.h"
#include "reader_fixture.h"

namespace kelvo {
namespace {

std::string ReadAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ExportCalendarTest : public ReaderTest {
  protected:
    // Answers the dialog the next command opens with a range and a file.
    void AnswerDialog(QDate from, QDate to, const QString& file) {
        QTimer::singleShot(0, [=, this] {
            auto* dialog = qobject_cast<ExportCalendarDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened_ = true;
            dialog->findChild<QDateEdit*>(QStringLiteral("from"))->setDate(from);
            dialog->findChild<QDateEdit*>(QStringLiteral("to"))->setDate(to);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("file"));
            name->setText(file);
            // The dialog as the user sees it, for the screenshots folder.
            const QImage image = dialog->grab().toImage();
            if (QDir().mkpath(KELVO_SCREENSHOT_DIR))
                image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/export-calendar.png"));
            auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            // A range that runs backwards cannot be exported.
            dialog->findChild<QDateEdit*>(QStringLiteral("to"))->setDate(from.addDays(-1));
            EXPECT_FALSE(ok->isEnabled());
            dialog->findChild<QDateEdit*>(QStringLiteral("to"))->setDate(to);
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        });
    }
    bool opened_ = false;
};

TEST_F(ExportCalendarTest, TheRangeFromTheDialogBecomesOneEventADay) {
    SetToday(AbsoluteFromGregorian(1, 1, 2027));
    ASSERT_TRUE(Start());
    const QString file = dir_.filePath(QStringLiteral("week.ics"));
    AnswerDialog(QDate(2027, 1, 1), QDate(2027, 1, 7), file);
    Command(kCmdExportCalendar);
    EXPECT_TRUE(opened_);
    const std::string text = ReadAll(file);
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n")) << text.substr(0, 80);
    EXPECT_EQ(Count(text, "BEGIN:VEVENT\r\n"), 7u);
    EXPECT_NE(text.find("UID:20270101-lesson@kelvo\r\n"), std::string::npos);
    EXPECT_NE(text.find("UID:20270107-lesson@kelvo\r\n"), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Exodus 20:1 - 22:7\r\n"), std::string::npos);
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(ExportCalendarTest, CancellingALongRangeKeepsTheEarlierFile) {
    SetToday(AbsoluteFromGregorian(1, 1, 2027));
    ASSERT_TRUE(Start());
    const QString file = dir_.filePath(QStringLiteral("years.ics"));
    std::ofstream(file.toStdString()) << "earlier";
    AnswerDialog(QDate(2027, 1, 1), QDate(2036, 12, 31), file);
    bool sawProgress = false;
    // Looks for the progress bar whenever events get through, as they do while
    // the export runs.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(w);
            if (progress && progress->isVisible() && !sawProgress) {
                sawProgress = true;
                EXPECT_EQ(progress->maximum(), AbsoluteFromGregorian(12, 31, 2036) -
                                                   AbsoluteFromGregorian(1, 1, 2027) + 1);
                progress->cancel();
            }
        }
    });
    poll.start(0);
    Command(kCmdExportCalendar);
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(ReadAll(file), "earlier");
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("years.ics*")}, QDir::Files).size(), 1)
        << "no temporary file is left behind";
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(ExportCalendarTest, AFileThatCannotBeWrittenIsTold) {
    ASSERT_TRUE(Start());
    const QString file = dir_.filePath(QStringLiteral("no-such-folder/out.ics"));
    AnswerDialog(QDate(2027, 1, 1), QDate(2027, 1, 2), file);
    Command(kCmdExportCalendar);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error");
    EXPECT_TRUE(responder_.Requests()[0].text.starts_with(u"The calendar could not be written."));
}

// The rule chosen in this run (nothing told at start), the module missing: the
// export says why and writes the days from midnight, without their beginnings.
TEST_F(ExportCalendarTest, WithoutTheSkyModuleASunsetCalendarIsToldAndBeginsAtMidnight) {
    SetToday(AbsoluteFromGregorian(1, 1, 2027));
    ASSERT_TRUE(Start());
    Reader().dayStart = {{DayStartRule::Sunset, 0}, {31.7833, 35.2167}, "Asia/Jerusalem"};
    UseSkyModuleFile("kelvo-sky-missing.so");
    const QString file = dir_.filePath(QStringLiteral("week.ics"));
    AnswerDialog(QDate(2027, 1, 1), QDate(2027, 1, 7), file);
    Command(kCmdExportCalendar);
    UseSkyModuleFile(kSkyModuleFile);
    EXPECT_TRUE(opened_);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].caption, u"Day Start");
    EXPECT_TRUE(
        responder_.Requests()[0].text.starts_with(u"Sunset and nightfall are not available"));
    const std::string text = ReadAll(file);
    EXPECT_EQ(Count(text, "BEGIN:VEVENT\r\n"), 7u);
    EXPECT_EQ(text.find("The day begins on"), std::string::npos);
}

}  // namespace
}  // namespace kelvo

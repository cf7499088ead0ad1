// Copy, Append and Print from the reader's window: the real clipboard, and Qt's
// print dialog driven as a user would (printer file, margins, OK or Cancel).
#include <signal.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/commands.h"
#include "app/reader_state.h"
#include "output/lesson_text.h"
#include "platform/print/printer_choice_record.h"
#include "reader_fixture.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

using OutputCommandsTest = ReaderTest;

std::u16string PlainText(std::span<const uint8_t> lesson) {
    const LessonTextBuffer buffer = AllocLessonText(lesson);
    if (!buffer || WriteLessonText(lesson, buffer.units.get(), buffer.bytes) != 0) return {};
    return buffer.units.get();
}

// Runs act on the next modal dialog other than `not`, once it is shown.
void WhenModal(std::function<void(QDialog*)> act, QWidget* other = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, other] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == other || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// In the print dialog: print into file, with the left margin in inches set
// through the printer's properties, then OK.
void ChoosePdfAndLeftMargin(QDialog* dialog, const QString& file, double leftInches) {
    // The file entry comes after any real printers the machine has.
    auto* printers = dialog->findChild<QComboBox*>("printers");
    printers->setCurrentIndex(printers->count() - 1);
    dialog->findChild<QLineEdit*>("filename")->setText(file);
    WhenModal(
        [dialog, leftInches](QDialog* properties) {
            auto* unit = properties->findChild<QComboBox*>("unitCombo");
            unit->setCurrentIndex(unit->findData(QVariant::fromValue(QPageLayout::Inch)));
            properties->findChild<QDoubleSpinBox*>("leftMargin")->setValue(leftInches);
            properties->accept();
            QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
        },
        dialog);
    dialog->findChild<QPushButton*>("properties")->click();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(OutputCommandsTest, CopyAndAppendPutTheLessonOnTheClipboard) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    const std::u16string lesson = PlainText(Reader().mainView->text);
    ASSERT_FALSE(lesson.empty());
    EXPECT_EQ(lesson.substr(lesson.size() - 2), u"\r\n");
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdU16String(), lesson);
    Press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdU16String(), lesson + lesson);
    Command(kCmdCopy);
    EXPECT_EQ(clipboard->text().toStdU16String(), lesson);
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(OutputCommandsTest, PrintOffersTheLastChoiceAndCancelChangesNothing) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const QString first = dir_.filePath("first.pdf");

    // First print: into a file, with a left margin of three quarters of an inch.
    bool shown = false;
    WhenModal([&](QDialog* dialog) {
        shown = true;
        EXPECT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->parentWidget(), window);
        ChoosePdfAndLeftMargin(dialog, first, 0.75);
    });
    Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(responder_.Requests().empty());
    EXPECT_TRUE(FileBytes(first).startsWith("%PDF"));
    EXPECT_EQ(ReadIntSetting(kPrintLeftSetting, 0), 750);
    EXPECT_EQ(ReadIntSetting(kPrintTopSetting, 0), 1000);
    const std::optional<std::vector<uint8_t>> stored = ReadBinarySetting(kDevModeSetting);
    ASSERT_TRUE(stored);
    const std::optional<PrinterChoice> choice = ReadPrinterChoice(*stored);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->outputFile, first.toStdU16String());

    // Second print: the dialog offers the first one's file and margins; Cancel.
    QFile::remove(first);
    const QByteArray store = FileBytes(QString::fromStdString(SettingsFilePath().string()));
    shown = false;
    WhenModal([&](QDialog* dialog) {
        shown = true;
        EXPECT_EQ(dialog->findChild<QLineEdit*>("filename")->text(), first);
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        const QMarginsF margins = print->printer()->pageLayout().margins(QPageLayout::Inch);
        EXPECT_DOUBLE_EQ(margins.left(), 0.75);
        EXPECT_DOUBLE_EQ(margins.top(), 1.0);
        dialog->reject();
    });
    Command(kCmdPrint);
    ASSERT_TRUE(shown);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].text, u"Unknown Error");
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error Printing");
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(FileBytes(QString::fromStdString(SettingsFilePath().string())), store);
    EXPECT_EQ(Reader().mainView->firstLine, 0);
}

// Print into a file on a disk that fills (a file size limit of 16 KiB while
// the job runs): the window says so, and no file is left as if printed.
TEST_F(OutputCommandsTest, PrintingIntoAFileOnAFullDiskSaysSo) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const QString file = dir_.filePath("full.pdf");
    WhenModal([&](QDialog* dialog) { ChoosePdfAndLeftMargin(dialog, file, 1.0); });
    struct rlimit previous = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const sighandler_t previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    limit.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Command(kCmdPrint);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error Printing");
    EXPECT_EQ(responder_.Requests()[0].text,
              u"Printing failed: cannot write \"" + file.toStdU16String() + u"\": File too large");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QDir(dir_.path()).entryList({"*.pdf*", ".*pdf*"}, QDir::Files | QDir::Hidden),
              QStringList());
}

// Margins that leave no room for a line are refused before the job starts,
// and the choice is not stored.
TEST_F(OutputCommandsTest, MarginsWithoutRoomAreRefusedBeforeTheJobStarts) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window && Reader().mainView);
    const QString file = dir_.filePath("narrow.pdf");
    WhenModal([&](QDialog* dialog) { ChoosePdfAndLeftMargin(dialog, file, 7.5); });
    Command(kCmdPrint);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].caption, u"Error Printing");
    EXPECT_NE(responder_.Requests()[0].text.find(u"The margins leave no room for the text"),
              std::u16string::npos);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ReadIntSetting(kPrintLeftSetting, -1), -1);
}

}  // namespace
}  // namespace kelvo

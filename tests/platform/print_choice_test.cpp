// The print dialog offers the choice it is given, with and without CUPS
// queues: a CUPS daemon with a cups-pdf queue runs for the tests that need
// one, on a socket of its own under the temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/print/printer_choice_record.h"
#include "platform/print/qt_printer.h"

namespace kelvo {
namespace {

constexpr const char* kQueue = "kelvo-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// The folder of this run's daemon; its socket path is the CUPS server of the
// whole process, set before the first printer is made.
QTemporaryDir& CupsFolder() {
    static QTemporaryDir folder;
    return folder;
}
QString CupsSocket() {
    return CupsFolder().filePath("cups.sock");
}

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// A CUPS daemon in the foreground with a private configuration and spool,
// with one cups-pdf queue as the default printer.
class CupsDaemon {
  public:
    // Empty when it runs; otherwise why it could not be started.
    QString Start() {
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty()) return "cupsd is not installed";
        if (!QFile::exists(kPpd)) return "the cups-pdf driver is not installed";
        const QDir dir(CupsFolder().path());
        for (const char* sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"})
            dir.mkpath(sub);
        const QString root = dir.path();
        WriteFile(dir.filePath("etc/cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                                 "WebInterface No\n<Location />\nOrder allow,deny\nAllow all\n"
                                 "</Location>\n<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                 "</Limit>\n</Policy>\n")
                      .arg(CupsSocket())
                      .toUtf8());
        WriteFile(dir.filePath("etc/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                 "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                                 "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                      .arg(root)
                      .toUtf8());
        WriteFile(dir.filePath("etc/printers.conf"),
                  QStringLiteral("<DefaultPrinter %1>\nInfo Kelvo test queue\nDeviceURI "
                                 "cups-pdf:/\nState Idle\nAccepting Yes\nShared No\n"
                                 "</DefaultPrinter>\n")
                      .arg(kQueue)
                      .toUtf8());
        QFile::copy(kPpd, dir.filePath(QStringLiteral("etc/ppd/%1.ppd").arg(kQueue)));
        process_.setProgram(cupsd);
        process_.setArguments({"-f", "-c", dir.filePath("etc/cupsd.conf"), "-s",
                               dir.filePath("etc/cups-files.conf")});
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted(5000)) return "cupsd did not start: " + process_.errorString();
        // Ready once the queue is listed.
        if (!QTest::qWaitFor([] { return QPrinterInfo::availablePrinterNames().contains(kQueue); },
                             10000)) {
            QFile log(dir.filePath("log/error_log"));
            log.open(QIODevice::ReadOnly);
            return "cupsd did not offer its queue: " + process_.readAll() + log.readAll();
        }
        return {};
    }
    ~CupsDaemon() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
};

// Runs act on the print dialog once it is shown, from inside its own loop.
void InPrintDialog(std::function<void(QPrintDialog&)> act, bool* ran) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), ran] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        *ran = true;
    });
    poll->start();
}

PrinterChoice FileChoice(const QString& file) {
    PrinterChoice choice;
    choice.outputFile = file.toStdU16String();
    choice.paperId = QPageSize::LetterExtra;
    const QSize points = QPageSize(QPageSize::LetterExtra).sizePoints();
    choice.paperWidthPoints = points.width();
    choice.paperHeightPoints = points.height();
    choice.orientation = PaperOrientation::Landscape;
    return choice;
}

PrinterChoice QueueChoice() {
    PrinterChoice choice = FileChoice({});
    choice.outputFile.clear();
    choice.printerName = QString(kQueue).toStdU16String();
    return choice;
}

const QString kToFile = QStringLiteral("Print to File (PDF)");

struct Offered {
    QString printer;  // the printer list's current entry
    QString file;
    bool fileEnabled = false;
};

// Runs the page setup on request, notes what the dialog offers, lets change
// act on it, and accepts it.
PageSetupResult RunDialog(const PageSetupRequest& request, Offered& offered,
                          const std::function<void(QPrintDialog&)>& change = {}) {
    QtPrintPlatform platform(nullptr);
    bool ran = false;
    InPrintDialog(
        [&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>("printers");
            auto* file = dialog.findChild<QLineEdit*>("filename");
            ASSERT_TRUE(printers && file);
            offered = {printers->currentText(), file->text(), file->isEnabled()};
            if (change) change(dialog);
            dialog.accept();
        },
        &ran);
    PageSetupResult result = platform.RunPageSetup(request);
    EXPECT_TRUE(ran);
    return result;
}

PageSetupRequest RequestOf(const PrinterChoice& choice, const PrintMargins& margins) {
    return {.margins = margins, .printer = WritePrinterChoice(choice)};
}

// Chooses printing into file in the dialog, as the user does.
void ChooseFile(QPrintDialog& dialog, const QString& file) {
    auto* printers = dialog.findChild<QComboBox*>("printers");
    printers->setCurrentIndex(printers->findText(kToFile));
    auto* line = dialog.findChild<QLineEdit*>("filename");
    line->selectAll();
    QTest::keyClicks(line, file);
}

// Printing into a file, then the next print: the file is offered, whether or
// not a queue exists.
void TheFileChosenLastIsOfferedNext() {
    QTemporaryDir out;
    const QString file = out.filePath("lesson.pdf");
    Offered offered;
    const PrintMargins margins{1000, 1000, 1000, 1000};
    const PageSetupResult first = RunDialog({.margins = margins, .printer = std::nullopt}, offered,
                                            [&](QPrintDialog& d) { ChooseFile(d, file); });
    ASSERT_TRUE(first.accepted && first.printer);
    const std::optional<PrinterChoice> chosen = ReadPrinterChoice(*first.printer);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QString::fromStdU16String(chosen->outputFile), file);

    const PageSetupResult next = RunDialog({.margins = margins, .printer = first.printer}, offered);
    EXPECT_EQ(offered.printer, kToFile);
    EXPECT_EQ(offered.file, file);
    EXPECT_TRUE(offered.fileEnabled);
    ASSERT_TRUE(next.printer);
    EXPECT_EQ(ReadPrinterChoice(*next.printer), chosen);
}

// A stored choice (as after a restart) comes back whole: printer or file,
// paper, orientation and margins.
void TheStoredChoiceComesBackWhole(const PrinterChoice& choice, const QString& shown) {
    const PrintMargins margins{500, 600, 700, 800};
    Offered offered;
    const PageSetupResult result = RunDialog(RequestOf(choice, margins), offered);
    EXPECT_EQ(offered.printer, shown);
    EXPECT_EQ(offered.fileEnabled, !choice.outputFile.empty());
    ASSERT_TRUE(result.accepted && result.printer);
    EXPECT_EQ(ReadPrinterChoice(*result.printer), choice);
    EXPECT_EQ(result.margins, margins);
}

// Without a daemon the process's CUPS server answers nothing: no queues.
class PrintChoiceWithoutQueues : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty()); }
};

TEST_F(PrintChoiceWithoutQueues, TheFileChosenLastIsOfferedNext) {
    TheFileChosenLastIsOfferedNext();
}

TEST_F(PrintChoiceWithoutQueues, TheStoredChoiceComesBackWhole) {
    QTemporaryDir out;
    TheStoredChoiceComesBackWhole(FileChoice(out.filePath("lesson.pdf")), kToFile);
}

class PrintChoiceWithQueue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon_ = new CupsDaemon;
        why_ = daemon_->Start();
    }
    static void TearDownTestSuite() {
        delete daemon_;
        daemon_ = nullptr;
    }
    void SetUp() override {
        if (!why_.isEmpty())
            GTEST_SKIP() << "no CUPS daemon could be started: " << why_.toStdString();
    }
    static inline CupsDaemon* daemon_ = nullptr;
    static inline QString why_;
};

TEST_F(PrintChoiceWithQueue, TheFileChosenLastIsOfferedNext) {
    TheFileChosenLastIsOfferedNext();
}

TEST_F(PrintChoiceWithQueue, TheStoredFileChoiceComesBackWhole) {
    QTemporaryDir out;
    TheStoredChoiceComesBackWhole(FileChoice(out.filePath("lesson.pdf")), kToFile);
}

// Letter Extra is not among the paper sizes the cups-pdf queue lists.
TEST_F(PrintChoiceWithQueue, TheStoredQueueChoiceComesBackWhole) {
    TheStoredChoiceComesBackWhole(QueueChoice(), kQueue);
}

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid() || !kelvo::CupsFolder().isValid()) return 1;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    // Every CUPS call of this process goes to the test's own daemon, or to
    // nothing while it is not running.
    qputenv("CUPS_SERVER", kelvo::CupsSocket().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// QPrintDialog, QPrinter and QPainter behind the print platform.
#include "platform/print/qt_printer.h"

#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QString>
#include <cmath>

#include "platform/qt_text.h"

namespace kelvo {
namespace {

// Rounds to the nearest unit, since truncation could lose one on each trip through floating-point
// inches: 0.2499999 gives 250, not 249.
int32_t Thousandths(qreal inches) {
    return static_cast<int32_t>(std::lround(inches * 1000));
}

// The least margins the printer allows: the job's canvas is then its printable area.
void UseLeastMargins(QPrinter& printer) {
    // pageLayout returns a copy, so the change takes effect only when it is set back.
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
}

}  // namespace

void ApplyPaperChoice(QPrinter& printer, const PrinterChoice& choice) {
    QPageSize size(static_cast<QPageSize::PageSizeId>(choice.paperId));
    if (choice.paperId > QPageSize::LastPageSize || choice.paperId == QPageSize::Custom ||
        !size.isValid()) {
        size =
            QPageSize(QSizeF(choice.paperWidthPoints, choice.paperHeightPoints), QPageSize::Point);
    }
    if (size.isValid()) printer.setPageSize(size);
    printer.setPageOrientation(choice.orientation == PaperOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
}

void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice) {
    if (!choice.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQString(choice.outputFile));
    } else if (!choice.printerName.empty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQString(choice.printerName));
    }
    ApplyPaperChoice(printer, choice);
}

PrinterChoice PrinterChoiceOf(const QPrinter& printer) {
    PrinterChoice choice;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        choice.outputFile = printer.outputFileName().toStdU16String();
    } else {
        choice.printerName = printer.printerName().toStdU16String();
    }
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    choice.paperId = static_cast<int32_t>(size.id());
    // These are the sides of the paper before any rotation; landscape is recorded only in
    // orientation, so applying the choice does not turn the page twice.
    const QSize points = size.sizePoints();
    choice.paperWidthPoints = points.width();
    choice.paperHeightPoints = points.height();
    choice.orientation = layout.orientation() == QPageLayout::Landscape
                             ? PaperOrientation::Landscape
                             : PaperOrientation::Portrait;
    return choice;
}

bool SetPrinterMargins(QPrinter& printer, const PrintMargins& m) {
    const QMarginsF inches(m.left / 1000.0, m.top / 1000.0, m.right / 1000.0, m.bottom / 1000.0);
    return printer.setPageMargins(inches, QPageLayout::Inch);
}

PrintMargins PrinterMargins(const QPrinter& printer) {
    const QMarginsF inches = printer.pageLayout().margins(QPageLayout::Inch);
    return {Thousandths(inches.left()), Thousandths(inches.top()), Thousandths(inches.right()),
            Thousandths(inches.bottom())};
}

namespace {

// Where a PDF goes, every write checked (see MakePdfPrintJob). Qt's PDF engine
// ignores what its writes return, so a short write is remembered here and the
// job's end fails.
class CheckedOutput final : public QIODevice {
  public:
    explicit CheckedOutput(const QString& target) : target_(target) {
        if (WrittenInPlace(target)) {
            direct_ = std::make_unique<QFile>(target);
            file_ = direct_.get();
        } else {
            save_ = std::make_unique<QSaveFile>(target);
            file_ = save_.get();
        }
    }

    bool Start() {
        if (!file_->open(QIODevice::WriteOnly)) return Fail(file_->errorString());
        return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Flushes, syncs and closes the output; a temporary file then replaces the
    // target. False, the target left as it was, when anything was not written.
    bool Finish() {
        close();
        if (!failed_ && !file_->flush()) Fail(file_->errorString());
        if (!failed_ && file_->error() != QFileDevice::NoError) Fail(file_->errorString());
        if (save_) {
            if (!failed_ && ::fsync(save_->handle()) != 0) Fail(qt_error_string(errno));
            if (failed_) {
                save_->cancelWriting();
                save_->commit();  // discards the temporary file
                return false;
            }
            if (!save_->commit()) return Fail(save_->errorString());
            // What is in place is what was written, or it is not left as if done.
            if (QFileInfo(target_).size() != written_) {
                QFile::remove(target_);
                return Fail(QStringLiteral("the file was not written whole"));
            }
            return true;
        }
        direct_->close();
        if (!failed_ && direct_->error() != QFileDevice::NoError) Fail(direct_->errorString());
        return !failed_;
    }

    const QString& failure() const { return failure_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (failed_) return -1;
        errno = 0;
        const qint64 written = file_->write(data, length);
        if (written != length) {
            Fail(errno != 0 ? qt_error_string(errno) : file_->errorString());
            return -1;
        }
        written_ += written;
        return written;
    }

  private:
    // A device, a pipe or a descriptor is written in place: it cannot be
    // replaced by a file beside it.
    static bool WrittenInPlace(const QString& target) {
        if (target.startsWith(QStringLiteral("/dev/")) ||
            target.startsWith(QStringLiteral("/proc/")))
            return true;
        const QFileInfo info(target);
        return info.exists() && !info.isFile() && !info.isDir();
    }

    bool Fail(const QString& reason) {
        if (!failed_) {
            failed_ = true;
            failure_ = QStringLiteral("cannot write \"%1\": %2").arg(target_, reason);
        }
        return false;
    }

    QString target_;
    std::unique_ptr<QSaveFile> save_;
    std::unique_ptr<QFile> direct_;
    QFileDevice* file_ = nullptr;
    qint64 written_ = 0;
    bool failed_ = false;
    QString failure_;
};

// A job drawing into a PDF through a QPdfWriter on a CheckedOutput.
class PdfFileJob final : public PrintJob {
  public:
    PdfFileJob(const QString& file, const QPageLayout& layout, int dotsPerInch)
        : output_(file), writer_(&output_) {
        writer_.setResolution(dotsPerInch);
        writer_.setPageLayout(layout);
        measure_ = std::make_unique<QtCanvas>(static_cast<QPaintDevice*>(&writer_));
    }
    ~PdfFileJob() override {
        canvas_.reset();
        if (painter_.isActive()) painter_.end();
        // An output not finished is discarded with it.
    }

    bool StartDoc(std::u16string_view documentName) override {
        if (painter_.isActive() || started_) return false;
        started_ = true;
        writer_.setTitle(
            QString::fromUtf16(documentName.data(), static_cast<qsizetype>(documentName.size())));
        writer_.setCreator(QStringLiteral("Kelvo"));
        if (!output_.Start() || !painter_.begin(&writer_)) return false;
        canvas_ = std::make_unique<QtCanvas>(&painter_);
        return true;
    }
    bool StartPage() override {
        if (!painter_.isActive()) return false;
        return pagesStarted_++ == 0 || writer_.newPage();
    }
    bool EndPage() override { return painter_.isActive(); }
    bool EndDoc() override {
        if (!painter_.isActive()) return false;
        const bool ended = painter_.end();
        return output_.Finish() && ended;
    }
    Canvas* canvas() override { return canvas_.get(); }
    Canvas* measuringCanvas() override { return canvas_ ? canvas_.get() : measure_.get(); }
    std::u16string FailureText() const override { return output_.failure().toStdU16String(); }

  private:
    CheckedOutput output_;
    QPdfWriter writer_;
    QPainter painter_;
    bool started_ = false;
    int32_t pagesStarted_ = 0;
    std::unique_ptr<QtCanvas> measure_;
    std::unique_ptr<QtCanvas> canvas_;  // last: gone before the painter ends
};

// The page layout a printer gives its PDF output: its paper and orientation
// with the least margins.
QPageLayout PdfLayout(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    UseLeastMargins(printer);
    return printer.pageLayout();
}

}  // namespace

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrintJob::~QtPrintJob() {
    // The canvas draws through painter_, so it goes first. A painter still active means EndDoc was
    // not reached, and abort must come before end, because ending the painter would finish the
    // document normally.
    canvas_.reset();
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
}

Canvas* QtPrintJob::measuringCanvas() {
    if (canvas_) return canvas_.get();
    if (!measure_)
        measure_ = std::make_unique<QtCanvas>(static_cast<QPaintDevice*>(printer_.get()));
    return measure_.get();
}

bool QtPrintJob::StartDoc(std::u16string_view documentName) {
    if (painter_.isActive()) return false;
    printer_->setDocName(ToQString(documentName));
    if (!painter_.begin(printer_.get())) return false;
    canvas_ = std::make_unique<QtCanvas>(&painter_);
    pagesStarted_ = 0;
    return true;
}

bool QtPrintJob::StartPage() {
    // The counter is compared before it is raised: the first call sees 0 and adds no page, the
    // second sees 1 and calls newPage.
    if (!painter_.isActive()) return false;
    // The painter's begin opened the first page; each later one is a new page.
    return pagesStarted_++ == 0 || printer_->newPage();
}

// Nothing is sent to the printer here; the page break comes with the next StartPage, so no blank
// page follows the last one.
bool QtPrintJob::EndPage() {
    return painter_.isActive();
}

// Leaves the painter inactive, so the destructor does not abort the finished document. The canvas
// object stays until then.
bool QtPrintJob::EndDoc() {
    if (!painter_.isActive()) return false;
    return painter_.end();
}

std::unique_ptr<PrintJob> MakePdfPrintJob(const QString& file, int dotsPerInch) {
    QPrinter printer(QPrinter::HighResolution);
    return std::make_unique<PdfFileJob>(file, PdfLayout(printer), dotsPerInch);
}

PageSetupResult QtPrintPlatform::RunPageSetup(const PageSetupRequest& request) {
    QPrinter printer(QPrinter::HighResolution);
    const std::optional<PrinterChoice> choice =
        request.printer ? ReadPrinterChoice(*request.printer) : std::nullopt;
    if (choice) ApplyPrinterChoice(printer, *choice);
    SetPrinterMargins(printer, request.margins);
    QPrintDialog dialog(&printer, owner_);
    // While it is built, the dialog selects a queue for the printer (the one
    // named, or the default), which turns a choice of printing into a file into
    // that queue and can change the paper. The choice is put back before the
    // dialog shows, so that it offers the printer or file, paper, orientation
    // and margins chosen last.
    if (choice) ApplyPrinterChoice(printer, *choice);
    SetPrinterMargins(printer, request.margins);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Paper and orientation are chosen in the dialog's page properties only.
    // Without them the dialog gives a queue that does not list the paper one
    // of its own (A4 for Letter Extra); a choice the user did not change stays.
    bool pageOpened = false;
    if (auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties")))
        QObject::connect(properties, &QPushButton::clicked, &dialog, [&] { pageOpened = true; });
    PageSetupResult result;
    if (dialog.exec() != QDialog::Accepted) return result;
    if (choice && !pageOpened) ApplyPaperChoice(printer, *choice);
    result.accepted = true;

    result.margins = PrinterMargins(printer);
    result.printer = WritePrinterChoice(PrinterChoiceOf(printer));
    return result;
}

std::unique_ptr<PrintJob> QtPrintPlatform::CreatePrintJob(std::span<const uint8_t> record) {
    const std::optional<PrinterChoice> choice = ReadPrinterChoice(record);
    if (!choice) return nullptr;
    if (choice->outputFile.empty()) {
        if (choice->printerName.empty() ||
            QPrinterInfo::printerInfo(ToQString(choice->printerName)).isNull())
            return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ApplyPrinterChoice(*printer, *choice);
    if (!printer->isValid()) return nullptr;
    if (!choice->outputFile.empty()) {
        return std::make_unique<PdfFileJob>(ToQString(choice->outputFile), PdfLayout(*printer),
                                            printer->resolution());
    }
    UseLeastMargins(*printer);
    return std::make_unique<QtPrintJob>(std::move(printer));
}

}  // namespace kelvo

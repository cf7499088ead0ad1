// QPrintDialog, QPrinter and QPainter behind the print platform.
#include "platform/print/qt_printer.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QString>
#include <cmath>

#include "platform/qt_text.h"

namespace kelvo {
namespace {

int32_t Thousandths(qreal inches) {
    return static_cast<int32_t>(std::lround(inches * 1000));
}

// The least margins the printer allows: the job's canvas is then its printable area.
void UseLeastMargins(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
}

}  // namespace

void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice) {
    if (!choice.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQString(choice.outputFile));
    } else if (!choice.printerName.empty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQString(choice.printerName));
    }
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

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrintJob::~QtPrintJob() {
    canvas_.reset();
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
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
    if (!painter_.isActive()) return false;
    // The painter's begin opened the first page; each later one is a new page.
    return pagesStarted_++ == 0 || printer_->newPage();
}

bool QtPrintJob::EndPage() {
    return painter_.isActive();
}

bool QtPrintJob::EndDoc() {
    if (!painter_.isActive()) return false;
    return painter_.end();
}

std::unique_ptr<QtPrintJob> MakePdfPrintJob(const QString& file, int dotsPerInch) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setResolution(dotsPerInch);
    UseLeastMargins(*printer);
    return std::make_unique<QtPrintJob>(std::move(printer));
}

PageSetupResult QtPrintPlatform::RunPageSetup(const PageSetupRequest& request) {
    QPrinter printer(QPrinter::HighResolution);
    if (request.printer) {
        if (const std::optional<PrinterChoice> choice = ReadPrinterChoice(*request.printer))
            ApplyPrinterChoice(printer, *choice);
    }
    SetPrinterMargins(printer, request.margins);
    QPrintDialog dialog(&printer, owner_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    PageSetupResult result;
    if (dialog.exec() != QDialog::Accepted) return result;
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
    UseLeastMargins(*printer);
    return std::make_unique<QtPrintJob>(std::move(printer));
}

}  // namespace kelvo

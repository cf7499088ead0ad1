// The print platform over Qt: QPrintDialog as the page setup, QPrinter as the
// printer, and print jobs drawn on a QtCanvas through a QPainter on the QPrinter.
//
// A printer choice is stored as a PrinterChoice record (printer_choice_record.h):
// the printer's name, or the output file for a PDF, the paper and the
// orientation. Margins are not part of it. A job's printer is set up with the
// least margins the printer allows, so that its canvas covers the printable
// area and the program's own margins are measured from that area's edges.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/canvas/qt_canvas.h"
#include "platform/print/print_device.h"
#include "platform/print/printer_choice_record.h"

class QWidget;

namespace kelvo {

// Applies a choice to a printer (an unknown paper id falls back to the
// paper's size in points).
void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice);
// Applies only the choice's paper and orientation.
void ApplyPaperChoice(QPrinter& printer, const PrinterChoice& choice);
PrinterChoice PrinterChoiceOf(const QPrinter& printer);

// Margins in thousandths of an inch, to and from the printer's page layout.
bool SetPrinterMargins(QPrinter& printer, const PrintMargins& margins);
PrintMargins PrinterMargins(const QPrinter& printer);

// A job on a printer (a print queue).
class QtPrintJob final : public PrintJob {
  public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer);
    ~QtPrintJob() override;

    bool StartDoc(std::u16string_view documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    Canvas* canvas() override { return canvas_.get(); }
    Canvas* measuringCanvas() override;
    QPrinter& printer() { return *printer_; }

  private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    int32_t pagesStarted_ = 0;
    std::unique_ptr<QtCanvas> measure_;
    std::unique_ptr<QtCanvas> canvas_;  // last: gone before the painter ends
};

// A job printing into a PDF file at the given resolution, on the default paper.
//
// Qt's PDF writer does not report write errors, so the job writes through a
// device that checks every write. A regular file (or a new one) is written to
// a temporary file beside it, which replaces the target only once it has been
// written whole, flushed, synced and closed; a job that fails or is abandoned
// leaves the target as it was. Anything else (a device such as /dev/null, a
// pipe, a descriptor named as /dev/stdout or /proc/self/fd/N) is written
// straight through, its writes checked. EndDoc is false when any write failed.
std::unique_ptr<PrintJob> MakePdfPrintJob(const QString& file, int dotsPerInch);

class QtPrintPlatform final : public PrintPlatform {
  public:
    // owner: the window that owns the print dialog (may be null).
    explicit QtPrintPlatform(QWidget* owner) : owner_(owner) {}

    PageSetupResult RunPageSetup(const PageSetupRequest& request) override;
    std::unique_ptr<PrintJob> CreatePrintJob(std::span<const uint8_t> printer) override;

  private:
    QWidget* owner_;
};

}  // namespace kelvo

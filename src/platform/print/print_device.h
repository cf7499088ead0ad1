// The printer as the program sees it: a page setup step and a print job whose
// pages are drawn on a canvas.
//
// A PrintPlatform offers the user the choice of printer, paper and margins
// (RunPageSetup) and makes a print job for a choice (CreatePrintJob). The choice
// of printer comes back as an opaque byte record that only the platform reads;
// the program stores it as it is and hands it back for the next setup or job. A
// record the platform cannot read is ignored there.
//
// A PrintJob is a device context for one document. StartDoc opens the document
// and its first page is opened by the first StartPage; later StartPage calls
// open the following pages and EndPage closes the page being drawn. EndDoc ends
// the document; destroying a job that was started without EndDoc abandons it.
// canvas() is valid from a successful StartDoc until the job is destroyed. Its
// device pixels are the printer's: GetDeviceCaps gives the dots per inch and the
// printable area's size, whose top-left corner is the canvas's origin.
// measuringCanvas() is valid from the job's creation: it has the same device
// pixels and fonts but is for measuring only (nothing may be drawn on it), so
// that a job can be refused before its document is started. FailureText says
// why the last StartDoc or EndDoc failed when the job knows (a file that could
// not be written), and is empty otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/canvas.h"

namespace kelvo {

// Margins in thousandths of an inch.
struct PrintMargins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const PrintMargins&) const = default;
};

using PrinterRecord = std::vector<uint8_t>;

class PrintJob {
  public:
    virtual ~PrintJob() = default;
    virtual bool StartDoc(std::u16string_view documentName) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual Canvas* canvas() = 0;
    virtual Canvas* measuringCanvas() { return canvas(); }
    virtual std::u16string FailureText() const { return {}; }
};

struct PageSetupRequest {
    PrintMargins margins;
    std::optional<PrinterRecord> printer;  // the choice to offer, when there is one
};

struct PageSetupResult {
    bool accepted = false;
    // Why the setup failed, in the platform's own codes; 0 when it was cancelled
    // or the platform reports no codes.
    uint32_t errorCode = 0;
    PrintMargins margins;
    std::optional<PrinterRecord> printer;  // the choice made
};

class PrintPlatform {
  public:
    virtual ~PrintPlatform() = default;
    virtual PageSetupResult RunPageSetup(const PageSetupRequest& request) = 0;
    // A job on the chosen printer, or null when the record names no printer
    // that can be used.
    virtual std::unique_ptr<PrintJob> CreatePrintJob(std::span<const uint8_t> printer) = 0;
};

// The platform printing goes through (null: none, printing does nothing);
// returns the previous one.
PrintPlatform* SetPrintPlatform(PrintPlatform* platform);
PrintPlatform* CurrentPrintPlatform();

}  // namespace kelvo

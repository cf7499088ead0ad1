// Printing a lesson: the page setup, the print job, and the pages.
//
// PrintLesson offers the page setup of the installed print platform with the
// stored margins and printer choice, starts a job on the chosen printer, lays
// the lesson out afresh for the printable width in a print view of its own (a
// TextView on the printer's canvas that only borrows the lesson) and prints it
// page by page through DrawView's pagination. Every page carries a header line
// above the text and a footer line below it: the notice on the left, the page
// number on the right. The margins and the printer choice are written to the
// settings only once a job has started.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/print/print_device.h"
#include "textview/text_view.h"

namespace kelvo {

inline constexpr std::u16string_view kPrintDocumentName = u"Kelvo";
inline constexpr std::u16string_view kPageHeader = u"BS\"D";
// The program, the text's source and its licence, in exactly 42 characters.
inline constexpr std::u16string_view kFooterNotice = u"Kelvo - King James Version (public domain)";
static_assert(kFooterNotice.size() == 42);
inline constexpr int32_t kHeaderFooterGap = 5;  // pixels between the text and each line

// The text for a page-setup error code, empty for a code that has none.
std::u16string_view PrintErrorText(uint32_t code);
// " Page N".
std::u16string PageText(int32_t page);

// Runs the page setup and starts a job (its document and first page open) with
// the margins chosen; null after telling the user why, or silently when the
// printer refused the job. lastPrinter is the printer choice of this run's last
// page setup (offered when the settings hold none), and takes the new one.
// With a lesson view given, margins that leave no room for its lines on the
// chosen printer (PrintRoomFault) are refused with a message before the job
// starts. A job that cannot be started for a reason it knows (a file that
// cannot be written) is reported too.
std::unique_ptr<PrintJob> StartPrintJob(std::u16string_view documentName, PrintMargins& margins,
                                        std::optional<PrinterRecord>& lastPrinter,
                                        const TextView* lesson = nullptr);
void ReserveHeaderFooter(TextView* view, int32_t& header, int32_t& footer);
void DrawHeaderFooter(TextView* view, int32_t header, int32_t footer, int32_t page);
// Ends the job; a job whose end failed (a file not written whole) is reported.
void EndPrintJob(std::unique_ptr<PrintJob> job);

// Why the margins leave no room to print view's lesson on a device, or empty.
// Once the margins, the header and the footer are placed, the text area must
// be at least one average character of the reading font wide and as high as
// the lesson's tallest line; otherwise pages would be empty, or hold one letter
// a line, or text off the page. dc may be a measuring canvas.
std::u16string PrintRoomFault(const TextView& view, Canvas& dc, const PrintMargins& margins);

// The Print command for the lesson view (null: nothing happens); lastPrinter as
// for StartPrintJob.
void PrintLesson(const TextView* view, std::optional<PrinterRecord>& lastPrinter);

// The pages of view's lesson on a started job whose first page is open, with
// its font and the margins measured from the printable area; returns the pages
// printed. PrintLesson and the command-line printer share it.
int32_t PrintLessonPages(const TextView& view, PrintJob& job, const PrintMargins& margins);

}  // namespace kelvo

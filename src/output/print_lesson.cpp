// The print command: page setup and job start, the header and footer, and the
// page loop over DrawView's pagination.
#include "output/print_lesson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/message_box.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"

namespace kelvo {
namespace {

// Pairs a page-setup code with its wording; the view points at a string literal, so it stays valid
// for the whole run.
struct ErrorText {
    uint32_t code;
    std::u16string_view text;
};

// Page-setup error codes as a platform with such codes reports them.
constexpr std::array<ErrorText, 25> kPrintErrors = {{
    {1, u"Struct Size"},
    {2, u"Initialization"},
    {3, u"No Template"},
    {4, u"No hInstance"},
    {5, u"Load String Failure"},
    {6, u"Find Resource Failure"},
    {7, u"Load Resource Failure"},
    {8, u"Lock Resource Failure"},
    {9, u"Memory Allocation Failure"},
    {10, u"Memory Lock Failure"},
    {11, u"No Hook"},
    {12, u"RegisterWindowMessage Fail"},
    {0x1001, u"Setup Failure"},
    {0x1002, u"Parse Failure"},
    {0x1003, u"Return Default Failure"},
    {0x1004, u"Load Driver Failure"},
    {0x1005, u"GetDevMode Fail"},
    {0x1006, u"Init Failure"},
    {0x1007, u"No Printer Drivers Were Found"},
    {0x1008, u"No Default Printer"},
    {0x1009, u"DevMode and DevNames Are For Different Printers"},
    {0x100A, u"Create Information Context  Failure"},
    {0x100B, u"Printer Not Found"},
    {0x100C, u"Default Different"},
    {0xFFFF, u"Dialog Failure"},
}};

void Tell(std::u16string_view text, std::u16string_view caption) {
    ShowMessage({.text = std::u16string(text),
                 .caption = std::u16string(caption),
                 .icon = MessageIcon::None,
                 .buttons = MessageButtons::Ok});
}

// dpi * thousandths / 1000, truncating; in 64 bits and held to 32, so that a
// stored margin of any size cannot overflow.
int32_t MarginPixels(int32_t dpi, int32_t thousandths) {
    // At 600 dpi a margin of 750 thousandths of an inch is 450 pixels. The limit is a quarter of
    // the 32-bit range because PlacePrintView subtracts two such results from a device size in 32
    // bits.
    const int64_t pixels = int64_t{dpi} * thousandths / 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, INT32_MIN / 4, INT32_MAX / 4));
}

// The print view on dc: the printable area less the margins.
void PlacePrintView(TextView& print, Canvas* dc, const PrintMargins& margins) {
    print.dc = dc;
    const int32_t dpiX = dc->GetDeviceCaps(DeviceCap::LogPixelsX);
    const int32_t dpiY = dc->GetDeviceCaps(DeviceCap::LogPixelsY);
    print.x = MarginPixels(dpiX, margins.left);
    print.y = MarginPixels(dpiY, margins.top);
    // The left margin is already in print.x, so x must be set before the width, as y before the
    // height. With 4800 printable pixels and 450 on each side, 3900 remain. Large margins can make
    // the result zero or negative; PrintRoomFault checks for that.
    print.width =
        dc->GetDeviceCaps(DeviceCap::HorzRes) - MarginPixels(dpiX, margins.right) - print.x;
    print.height =
        dc->GetDeviceCaps(DeviceCap::VertRes) - MarginPixels(dpiY, margins.bottom) - print.y;
}

// The printer choice, then the margins, in one replace of the store file.
void WriteChoice(const PrinterRecord* printer, const PrintMargins& margins) {
    SettingsWriteBatch batch;
    // Without a printer the stored choice is left as it was and only the margins are written.
    if (printer) WriteBinarySetting(kDevModeSetting, *printer);
    WriteIntSetting(kPrintTopSetting, margins.top);
    WriteIntSetting(kPrintBottomSetting, margins.bottom);
    WriteIntSetting(kPrintLeftSetting, margins.left);
    WriteIntSetting(kPrintRightSetting, margins.right);
}

}  // namespace

// Searches the table from the start; the empty view for an unlisted code is what StartPrintJob
// turns into "Unknown Error".
std::u16string_view PrintErrorText(uint32_t code) {
    for (const ErrorText& e : kPrintErrors)
        if (e.code == code) return e.text;
    return {};
}

std::u16string PageText(int32_t page) {
    std::u16string text = u" Page ";
    // The digits are ASCII, so each char widens directly to one UTF-16 unit.
    for (char c : std::to_string(page)) text += static_cast<char16_t>(c);
    return text;
}

// The steps run from what costs nothing to undo to what cannot be undone: page setup, job object,
// margin check, document and first page, settings. An early return leaves margins and the settings
// untouched, but lastPrinter takes the new choice as soon as the page setup is accepted.
std::unique_ptr<PrintJob> StartPrintJob(std::u16string_view documentName, PrintMargins& margins,
                                        std::optional<PrinterRecord>& lastPrinter,
                                        const TextView* lesson) {
    PrintPlatform* platform = CurrentPrintPlatform();
    if (!platform) return nullptr;
    PageSetupRequest request;
    request.margins.top = ReadIntSetting(kPrintTopSetting, kDefaultPrintMargin);
    request.margins.bottom = ReadIntSetting(kPrintBottomSetting, kDefaultPrintMargin);
    request.margins.left = ReadIntSetting(kPrintLeftSetting, kDefaultPrintMargin);
    request.margins.right = ReadIntSetting(kPrintRightSetting, kDefaultPrintMargin);
    // The stored printer wins; lastPrinter is offered only when the settings hold none.
    request.printer = ReadGlobalBinarySetting(kDevModeSetting);
    if (!request.printer) request.printer = lastPrinter;

    const PageSetupResult setup = platform->RunPageSetup(request);
    if (!setup.accepted) {
        std::u16string_view text = PrintErrorText(setup.errorCode);
        if (text.empty()) text = u"Unknown Error";
        Tell(text, u"Error Printing");
        return nullptr;
    }
    // The job stays null both when the setup named no printer and when the platform could not make
    // a job for it, so one message serves both cases.
    std::unique_ptr<PrintJob> job;
    if (setup.printer) {
        lastPrinter = setup.printer;
        job = platform->CreatePrintJob(*setup.printer);
    }
    if (!job) {
        Tell(u"Printer Initialitazion failed!", u"Error");
        return nullptr;
    }
    // Checked before StartDoc, so refused margins leave no document begun. A job without a
    // measuring canvas skips the check.
    if (lesson) {
        Canvas* measure = job->measuringCanvas();
        const std::u16string fault =
            measure ? PrintRoomFault(*lesson, *measure, setup.margins) : std::u16string();
        if (!fault.empty()) {
            Tell(fault, u"Error Printing");
            return nullptr;
        }
    }
    // A job the printer refuses is given up without a word, as the printer's
    // own queue reports its troubles; a file that cannot be written is told.
    if (!job->StartDoc(documentName) || !job->StartPage()) {
        const std::u16string why = job->FailureText();
        if (!why.empty()) Tell(u"Printing failed: " + why, u"Error Printing");
        return nullptr;
    }
    // Reached only with the document and its first page open, which is the state PrintLessonPages
    // expects.
    margins = setup.margins;
    WriteChoice(setup.printer ? &*setup.printer : nullptr, margins);
    return job;
}

// Takes the two lines and their gaps out of a view that has its dc and area set. With a font 20
// pixels high, a view at y 100 and 1000 high moves to y 125 and becomes 950 high. The change adds
// up, so it must run once for each placed view.
void ReserveHeaderFooter(TextView* view, int32_t& header, int32_t& footer) {
    {
        // The inner block confines the small font to this measurement, so the view's canvas is
        // back in its former state afterwards.
        CanvasStateSaver saved(*view->dc);
        SelectStyleFont(view, kKeyEightPoint);
        header = footer = view->dc->GetTextMetrics().tmHeight;
    }
    view->y += header + kHeaderFooterGap;
    view->height -= header + footer + 2 * kHeaderFooterGap;
}

void DrawHeaderFooter(TextView* view, int32_t header, int32_t footer, int32_t page) {
    Canvas* dc = view->dc;
    // The font and the transparent mode are for the two lines only: the pages'
    // text keeps its own font and the opaque mode.
    CanvasStateSaver saved(*dc);
    SelectStyleFont(view, kKeyEightPoint);
    dc->SetBkMode(BkMode::Transparent);
    constexpr uint32_t kLine = kDtNoPrefix | kDtSingleLine | kDtVCenter;
    // Undoes the arithmetic of ReserveHeaderFooter to find the strips it set aside. For a view at
    // y 125, 950 high with 20-pixel lines, the footer runs from 1080 to 1100 and the header from
    // 100 to 120.
    const int32_t footerTop = view->y + view->height + kHeaderFooterGap;
    const Rect footerRect{view->x, footerTop, view->x + view->width, footerTop + footer};
    dc->DrawText(kFooterNotice.data(), static_cast<int32_t>(kFooterNotice.size()), footerRect,
                 kLine);
    // The page number shares the footer's rectangle with the notice and differs only in being
    // aligned right.
    const std::u16string pageText = PageText(page);
    dc->DrawText(pageText.data(), static_cast<int32_t>(pageText.size()), footerRect,
                 kLine | kDtRight);
    const Rect headerRect{view->x, view->y - header - kHeaderFooterGap, view->x + view->width,
                          view->y - kHeaderFooterGap};
    dc->DrawText(kPageHeader.data(), static_cast<int32_t>(kPageHeader.size()), headerRect, kLine);
}

// Takes the job over, so it is destroyed on return; the failure text has to be fetched before
// that. A null job is accepted and ignored.
void EndPrintJob(std::unique_ptr<PrintJob> job) {
    if (!job || job->EndDoc()) return;
    const std::u16string why = job->FailureText();
    Tell(why.empty() ? std::u16string(u"The print job could not be finished")
                     : u"Printing failed: " + why,
         u"Error Printing");
}

// Places a throwaway view with the same helpers as PrintLessonPages, so the room judged here is
// the room the pages get. Width is tested first, and the lesson is laid out only when at least one
// character fits across.
std::u16string PrintRoomFault(const TextView& view, Canvas& dc, const PrintMargins& margins) {
    TextView print;
    print.font = view.font;
    PlacePrintView(print, &dc, margins);
    int32_t header = 0;
    int32_t footer = 0;
    ReserveHeaderFooter(&print, header, footer);
    // The font is selected only long enough to read its metrics; the caller's canvas then gets its
    // former font back.
    const FontHandle previous = SelectStyleFont(&print, 0);
    const TextMetrics reading = dc.GetTextMetrics();
    if (previous) dc.SelectFont(previous);
    // At least 1, because the messages divide by these to give inches.
    const int32_t dpiX = std::max(1, dc.GetDeviceCaps(DeviceCap::LogPixelsX));
    const int32_t dpiY = std::max(1, dc.GetDeviceCaps(DeviceCap::LogPixelsY));

    std::string fault;
    char text[200];
    // The lower bound of 1 means that a zero or negative width is refused even if the font reports
    // no character width.
    const int32_t narrowest = std::max(1, reading.tmAveCharWidth);
    // The width in the message can be negative: -300 pixels at 600 dpi reads as -0.50 inches.
    if (print.width < narrowest) {
        std::snprintf(text, sizeof text,
                      "The margins leave no room for the text: it would be %.2f inches wide, "
                      "less than one character (%.2f inches).",
                      static_cast<double>(print.width) / dpiX,
                      static_cast<double>(narrowest) / dpiX);
        fault = text;
    } else {
        // Starts from the reading font's height, which stands alone when there is no text or the
        // layout does not complete; otherwise the highest laid-out line raises it.
        int32_t tallest = std::max(1, reading.tmHeight);
        if (view.text.data() && SetViewText(&print, view.text, Release::No) == kLayoutDone) {
            for (int32_t i = 0; i < print.lineCount; ++i)
                tallest = std::max<int32_t>(tallest, print.lines[i].height);
        }
        if (print.height < tallest) {
            std::snprintf(text, sizeof text,
                          "The margins leave no room for the text: below the header and above "
                          "the footer it would be %.2f inches high, less than one line "
                          "(%.2f inches).",
                          static_cast<double>(print.height) / dpiY,
                          static_cast<double>(tallest) / dpiY);
            fault = text;
        }
    }
    // The text is only borrowed from the lesson view, so it is let go before the throwaway view is
    // destroyed.
    print.text = {};
    DestroyView(&print);
    // The messages are plain ASCII, so widening char by char is exact.
    return std::u16string(fault.begin(), fault.end());
}

// Expects the first page open, and from then on opens and ends pages itself. Each page is drawn
// first, then given its header and footer, counted and ended; the next one is opened only when
// lines remain.
int32_t PrintLessonPages(const TextView& view, PrintJob& job, const PrintMargins& margins) {
    Canvas* dc = job.canvas();
    if (!dc) return 0;
    TextView print;
    print.font = view.font;
    PlacePrintView(print, dc, margins);
    SetViewText(&print, view.text, Release::No);
    int32_t header = 0;
    int32_t footer = 0;
    ReserveHeaderFooter(&print, header, footer);

    int32_t page = 1;
    int32_t printed = 0;
    DrawView(&print, Clear::No);
    // A pass that draws no line ends the loop, so such a page gets no header or footer and is not
    // counted.
    while (print.linesDrawn != 0) {
        DrawHeaderFooter(&print, header, footer, page);
        ++printed;
        // DrawView begins at startLine and leaves the line after the page in nextLine; copying it
        // over moves the next call one page on.
        print.startLine = print.nextLine;
        job.EndPage();
        // A negative nextLine or a line of style 0 marks the end of the text. Testing this before
        // StartPage keeps an empty last sheet from being opened.
        if (print.nextLine < 0 || print.lines[print.nextLine].style == 0) break;
        ++page;
        // If the next page cannot be opened, the pages already ended still count in the result.
        if (!job.StartPage()) break;
        DrawView(&print, Clear::No);
    }
    // Lets go of the borrowed text first, as PrintRoomFault does; the lesson view goes on using
    // it.
    print.text = {};
    DestroyView(&print);
    return printed;
}

void PrintLesson(const TextView* view, std::optional<PrinterRecord>& lastPrinter) {
    if (!view) return;
    PrintMargins margins;
    std::unique_ptr<PrintJob> job = StartPrintJob(kPrintDocumentName, margins, lastPrinter, view);
    if (!job) return;
    PrintLessonPages(*view, *job, margins);
    EndPrintJob(std::move(job));
}

}  // namespace kelvo

// Printing on a recording canvas behind a scripted print platform: the page
// rectangle from the margins, the header and footer, pagination, the page setup
// and its failures, and what is written to the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lesson_builder.h"
#include "output/print_lesson.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/message_box.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "store_fixture.h"
#include "textview/text_layout.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// 1200 dots per inch; 10 characters of 10 pixels, 16 pixels per line for every font.
// With margins of 1000 the text area keeps 80 of 122 pixels: five lines a page.
constexpr int32_t kDpi = 1200;
constexpr int32_t kHorzRes = 9600;
// The two margins of 1200 pixels leave 122. Header and footer take a line of 16 and a gap of 5
// each, 42 together, so 80 remain, which is five lines of 16.
constexpr int32_t kVertRes = 2 * kDpi + 122;
constexpr int32_t kLinesPerPage = 5;

// What a job was asked to do, kept by the platform after the job is gone.
struct JobLog {
    std::vector<std::string> calls;
    std::vector<size_t> pageEnds;  // records drawn when each page was ended
};

// Writes into the platform's canvas and log by reference and owns neither, so both can be examined
// after the job has been destroyed; the platform must outlive the job.
class ScriptedJob final : public PrintJob {
  public:
    ScriptedJob(RecordingCanvas& canvas, JobLog& log, bool refuseDoc, bool refusePage)
        : canvas_(canvas), log_(log), refuseDoc_(refuseDoc), refusePage_(refusePage) {}
    bool StartDoc(std::u16string_view name) override {
        // Logged before the answer is given, so a refused document still shows in the log;
        // StartPage does the same.
        log_.calls.push_back("StartDoc " + ToUtf8(name));
        return !refuseDoc_;
    }
    bool StartPage() override {
        log_.calls.push_back("StartPage");
        return !refusePage_;
    }
    bool EndPage() override {
        log_.calls.push_back("EndPage");
        log_.pageEnds.push_back(canvas_.records.size());
        return true;
    }
    bool EndDoc() override {
        log_.calls.push_back("EndDoc");
        return true;
    }
    Canvas* canvas() override { return &canvas_; }

  private:
    RecordingCanvas& canvas_;
    JobLog& log_;
    bool refuseDoc_;
    bool refusePage_;
};

class ScriptedPlatform final : public PrintPlatform {
  public:
    ScriptedPlatform() {
        canvas.dpiX = canvas.dpiY = kDpi;
        canvas.horzRes = kHorzRes;
        canvas.vertRes = kVertRes;
        answer.accepted = true;
        answer.margins = {1000, 1000, 1000, 1000};
        answer.printer = PrinterRecord{1, 2, 3};
    }
    // Gives the scripted answer whatever was asked; the request is kept so that a test can see
    // which margins and printer were offered.
    PageSetupResult RunPageSetup(const PageSetupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::unique_ptr<PrintJob> CreatePrintJob(std::span<const uint8_t> printer) override {
        // The bytes are copied, as the span need not stay valid after the call, and they are noted
        // even when noJob then refuses the job.
        jobPrinters.emplace_back(printer.begin(), printer.end());
        if (noJob) return nullptr;
        return std::make_unique<ScriptedJob>(canvas, log, refuseDoc, refusePage);
    }

    RecordingCanvas canvas;
    JobLog log;
    PageSetupResult answer;
    bool noJob = false;
    bool refuseDoc = false;
    bool refusePage = false;
    std::vector<PageSetupRequest> requests;
    std::vector<PrinterRecord> jobPrinters;
};

class PrintTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // SetPrintPlatform and SetMessageHandler return what was installed before, and TearDown
        // puts it back. The handler answers Ok at once, so no message box waits for a user.
        previousPlatform_ = SetPrintPlatform(&platform_);
        previousHandler_ = SetMessageHandler([this](const MessageRequest& r) {
            messages_.push_back(r);
            return MessageResult::Ok;
        });
        lastPrinter_.reset();
        view_.dc = &screen_;
        view_.width = 400;
        view_.height = 300;
    }
    void TearDown() override {
        // The view goes first, while handler and platform are still in place; the base class,
        // which was set up first, comes last.
        DestroyView(&view_);
        lastPrinter_.reset();
        SetMessageHandler(std::move(previousHandler_));
        SetPrintPlatform(previousPlatform_);
        StoreTest::TearDown();
    }

    // The reader's printer choice of its last page setup.
    std::optional<PrinterRecord> lastPrinter_;

    // Shows the lesson in the screen view, as the reader does.
    void Show(const Bytes& lesson) {
        // The view refers to the bytes of lesson_, not to a copy of its own, so they must stay in
        // place as long as it shows them. A failed ASSERT_EQ below leaves only Show; the calling
        // test goes on.
        lesson_ = lesson;
        ASSERT_EQ(SetViewText(&view_, lesson_, Release::No), kLayoutDone);
    }

    // The texts drawn on the printer, page by page.
    std::vector<std::vector<std::u16string>> PrintedPages() const {
        // Cuts the canvas records at the counts noted by EndPage. With ends 8 and 12, records 0 to
        // 7 are the first page and 8 to 11 the second. Anything drawn after the last EndPage
        // belongs to no page and is left out.
        std::vector<std::vector<std::u16string>> pages;
        size_t from = 0;
        for (size_t end : platform_.log.pageEnds) {
            pages.emplace_back();
            for (size_t i = from; i < end; ++i) {
                const DrawRecord& r = platform_.canvas.records[i];
                if (r.kind == DrawRecord::Kind::Text) pages.back().push_back(r.text);
            }
            from = end;
        }
        return pages;
    }

    ScriptedPlatform platform_;
    RecordingCanvas screen_;
    TextView view_;
    Bytes lesson_;
    std::vector<MessageRequest> messages_;

  private:
    PrintPlatform* previousPlatform_ = nullptr;
    MessageHandler previousHandler_;
};

// n one-line paragraphs "L0", "L1", ...
Bytes NumberedLines(int n) {
    std::vector<TestRecord> records;
    // Style 0x01 gives a paragraph without a blank line after it, unlike 0x81, so n paragraphs
    // fill exactly n lines and the page breaks can be counted.
    for (int i = 0; i < n; ++i) records.push_back({0x01, 0x00, "L" + std::to_string(i)});
    return BuildLesson(records);
}

// The texts in the order they are drawn: body lines, footer notice, page number, header. page
// counts from 1 but first from 0, so Page(2, 5, 1) expects L5 alone on the second page.
std::vector<std::u16string> Page(int page, int first, int count) {
    std::vector<std::u16string> texts;
    for (int i = first; i < first + count; ++i) {
        const std::string line = "L" + std::to_string(i);
        texts.emplace_back(line.begin(), line.end());
    }
    texts.push_back(std::u16string(kFooterNotice));
    texts.push_back(PageText(page));
    texts.push_back(std::u16string(kPageHeader));
    return texts;
}

TEST(PrintText, FooterHeaderAndErrorTexts) {
    EXPECT_EQ(kFooterNotice.size(), 42u);
    EXPECT_EQ(kPageHeader, u"BS\"D");
    EXPECT_EQ(PageText(1), u" Page 1");
    EXPECT_EQ(PageText(12), u" Page 12");
    // A code without a text of its own gives an empty string, such as 13 and 0x100D, which lie
    // just past codes that have one.
    const std::pair<uint32_t, std::u16string_view> rows[] = {
        {0, u""},
        {1, u"Struct Size"},
        {12, u"RegisterWindowMessage Fail"},
        {13, u""},
        {0x1001, u"Setup Failure"},
        {0x100A, u"Create Information Context  Failure"},
        {0x100C, u"Default Different"},
        {0x100D, u""},
        {0xFFFF, u"Dialog Failure"},
    };
    for (const auto& [code, text] : rows) EXPECT_EQ(PrintErrorText(code), text) << code;
}

TEST_F(PrintTest, MarginsPlaceTheTextInsideThePrintableArea) {
    Show(NumberedLines(1));
    PrintLesson(&view_, lastPrinter_);
    // 1000 thousandths at 1200 dots per inch: 1200 pixels in from every edge of
    // the printable area; the header line and 5 pixels above the text, the
    // footer line and 5 pixels below it.
    const std::vector<DrawRecord>& records = platform_.canvas.records;
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].text, u"L0");
    EXPECT_EQ(records[0].rect.left, 1200);
    // The text starts at 1221. The footer begins at 2522 - 1200 - 16 = 1306, and 5 pixels above it
    // the text area ends at 1301, 80 below its top.
    EXPECT_EQ(records[0].rect.top, 1200 + 16 + 5);
    EXPECT_EQ(records[1].text, kFooterNotice);
    EXPECT_EQ(records[1].rect,
              (Rect{1200, kVertRes - 1200 - 16, kHorzRes - 1200, kVertRes - 1200}));
    EXPECT_EQ(records[1].format, kDtNoPrefix | kDtSingleLine | kDtVCenter);
    EXPECT_EQ(records[1].bkMode, BkMode::Transparent);
    EXPECT_EQ(records[2].text, u" Page 1");
    // Notice and page number share one rectangle; kDtRight alone moves the number to the other
    // side.
    EXPECT_EQ(records[2].rect, records[1].rect);
    EXPECT_EQ(records[2].format, kDtNoPrefix | kDtSingleLine | kDtVCenter | kDtRight);
    EXPECT_EQ(records[3].text, kPageHeader);
    EXPECT_EQ(records[3].rect, (Rect{1200, 1200, kHorzRes - 1200, 1200 + 16}));
    // The header and footer use the fixed 8-point font at the printer's resolution.
    EXPECT_EQ(records[3].font.height, -MulDiv(8, kDpi, 72));
    // The footer is drawn transparent, and the canvas must have its opaque mode back afterwards.
    EXPECT_EQ(platform_.canvas.GetBkMode(), BkMode::Opaque);
}

TEST_F(PrintTest, PagesFollowEachOtherOverThePagination) {
    struct Case {
        int lines;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> one = {"StartDoc Kelvo", "StartPage", "EndPage", "EndDoc"};
    const std::vector<std::string> two = {"StartDoc Kelvo", "StartPage", "EndPage",
                                          "StartPage",      "EndPage",   "EndDoc"};
    const std::vector<std::string> three = {"StartDoc Kelvo", "StartPage", "EndPage", "StartPage",
                                            "EndPage",        "StartPage", "EndPage", "EndDoc"};
    // The edges of the pagination: 5 lines still fit one page and 10 fit two, while 6 and 11 put a
    // single line on a further page. A full last page must not be followed by an empty one.
    const Case cases[] = {{1, one},
                          {kLinesPerPage, one},
                          {kLinesPerPage + 1, two},
                          {2 * kLinesPerPage, two},
                          {2 * kLinesPerPage + 1, three}};
    for (const Case& c : cases) {
        // Log and records are cleared together, because pageEnds holds counts into the records.
        platform_.log = {};
        platform_.canvas.records.clear();
        Show(NumberedLines(c.lines));
        PrintLesson(&view_, lastPrinter_);
        EXPECT_EQ(platform_.log.calls, c.calls) << c.lines;
        const std::vector<std::vector<std::u16string>> pages = PrintedPages();
        for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
            const int first = p * kLinesPerPage;
            // The last page may be short: 11 lines leave min(5, 11 - 10) = 1 for page 3.
            EXPECT_EQ(pages[p], Page(p + 1, first, std::min(kLinesPerPage, c.lines - first)))
                << c.lines << " page " << p + 1;
        }
    }
}

TEST_F(PrintTest, BlankLineAfterAParagraphMayFallOffThePage) {
    // Four lines, then one with its blank line: the blank line is cut by the
    // bottom edge and the next page starts with the next paragraph.
    Show(BuildLesson({{0x01, 0, "L0"},
                      {0x01, 0, "L1"},
                      {0x01, 0, "L2"},
                      {0x01, 0, "L3"},
                      {0x81, 0, "L4"},
                      {0x01, 0, "L5"}}));
    PrintLesson(&view_, lastPrinter_);
    const std::vector<std::vector<std::u16string>> pages = PrintedPages();
    // L0 to L4 fill the 80 pixels exactly, so L4 is still printed whole, while its blank line
    // would reach to 96.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], Page(1, 0, 5));
    EXPECT_EQ(pages[1], Page(2, 5, 1));
}

TEST_F(PrintTest, PrintStartsAtTheFirstLineWithoutTheHighlight) {
    Show(NumberedLines(3));
    // Set directly on the screen view after its layout: scrolled to the third line, with a range
    // marked as a hit. Neither may reach the paper, where the lesson starts at L0 and no record
    // has the highlight's colour.
    view_.firstLine = 2;
    view_.hitStart = 3;
    view_.hitEnd = 9;
    PrintLesson(&view_, lastPrinter_);
    ASSERT_EQ(PrintedPages().size(), 1u);
    EXPECT_EQ(PrintedPages()[0], Page(1, 0, 3));
    for (const DrawRecord& r : platform_.canvas.records)
        EXPECT_NE(r.bkColor, kYellow) << ToUtf8(r.text);
    EXPECT_EQ(view_.firstLine, 2);  // the screen view is left as it was
    EXPECT_EQ(view_.text.data(), lesson_.data());
}

TEST_F(PrintTest, AViewWithoutALessonStartsAndEndsTheJob) {
    PrintLesson(&view_, lastPrinter_);
    // With no lesson to draw, EndPage is not called, yet the started document is closed with
    // EndDoc.
    EXPECT_EQ(platform_.log.calls,
              (std::vector<std::string>{"StartDoc Kelvo", "StartPage", "EndDoc"}));
    PrintLesson(nullptr, lastPrinter_);
    // Without a view the call returns before the page setup, so the count stays at the one request
    // from above.
    EXPECT_EQ(platform_.requests.size(), 1u);
}

TEST_F(PrintTest, AStartedJobStoresTheChoiceAndTheNextSetupOffersIt) {
    Show(NumberedLines(1));
    PrintLesson(&view_, lastPrinter_);
    ASSERT_EQ(platform_.requests.size(), 1u);
    // Nothing is stored yet, so the first setup offers margins of 1000 and no printer.
    EXPECT_EQ(platform_.requests[0].margins, (PrintMargins{1000, 1000, 1000, 1000}));
    EXPECT_FALSE(platform_.requests[0].printer);
    EXPECT_EQ(ReadBinarySetting(kDevModeSetting), (PrinterRecord{1, 2, 3}));

    platform_.answer.margins = {250, 500, 750, 1250};
    platform_.answer.printer = PrinterRecord{9, 8, 7, 6};
    PrintLesson(&view_, lastPrinter_);
    EXPECT_EQ(ReadIntSetting(kPrintLeftSetting, 0), 250);
    EXPECT_EQ(ReadIntSetting(kPrintTopSetting, 0), 500);
    EXPECT_EQ(ReadIntSetting(kPrintRightSetting, 0), 750);
    EXPECT_EQ(ReadIntSetting(kPrintBottomSetting, 0), 1250);
    EXPECT_EQ(ReadBinarySetting(kDevModeSetting), (PrinterRecord{9, 8, 7, 6}));
    // The job is created with the printer just chosen, not with the stored one that the setup
    // offered.
    EXPECT_EQ(platform_.jobPrinters.back(), (PrinterRecord{9, 8, 7, 6}));
    // The printer choice first, then the margins in their order.
    const std::string stored = ReadFile();
    // find gives a name's position in the file, so ascending positions mean that the settings were
    // written in this order. That holds only for a store that lists its entries as written, hence
    // the condition below.
    const std::vector<size_t> order = {stored.find("\"DevMode\""), stored.find("\"PrintTop\""),
                                       stored.find("\"PrintBottom\""), stored.find("\"PrintLeft\""),
                                       stored.find("\"PrintRight\"")};
    if (testing::kStoreListsInWriteOrder) {
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << stored;
    }

    PrintLesson(&view_, lastPrinter_);
    ASSERT_EQ(platform_.requests.size(), 3u);
    EXPECT_EQ(platform_.requests[2].margins, (PrintMargins{250, 500, 750, 1250}));
    EXPECT_EQ(platform_.requests[2].printer, (PrinterRecord{9, 8, 7, 6}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PrintTest, FailuresTellWhyAndStoreNothing) {
    struct Case {
        const char* name;
        bool accepted;
        uint32_t errorCode;
        bool noPrinter;
        bool noJob;
        bool refuseDoc;
        bool refusePage;
        std::u16string text;
        std::u16string caption;
    };
    // A setup that was not accepted shows the text of its error code, or Unknown Error for codes
    // such as 0 and 77 that have none. A missing printer and a missing job share one fixed
    // message. A refused document or page ends without any message, which the empty text stands
    // for.
    const Case cases[] = {
        {"cancelled", false, 0, false, false, false, false, u"Unknown Error", u"Error Printing"},
        {"setup failed", false, 0x1008, false, false, false, false, u"No Default Printer",
         u"Error Printing"},
        {"unknown code", false, 77, false, false, false, false, u"Unknown Error",
         u"Error Printing"},
        {"no printer chosen", true, 0, true, false, false, false, u"Printer Initialitazion failed!",
         u"Error"},
        {"no printer context", true, 0, false, true, false, false,
         u"Printer Initialitazion failed!", u"Error"},
        {"document refused", true, 0, false, false, true, false, u"", u""},
        {"page refused", true, 0, false, false, false, true, u"", u""},
    };
    Show(NumberedLines(1));
    for (const Case& c : cases) {
        messages_.clear();
        platform_.log = {};
        platform_.answer.accepted = c.accepted;
        platform_.answer.errorCode = c.errorCode;
        platform_.answer.printer =
            c.noPrinter ? std::nullopt : std::optional<PrinterRecord>(PrinterRecord{4, 5});
        platform_.noJob = c.noJob;
        platform_.refuseDoc = c.refuseDoc;
        platform_.refusePage = c.refusePage;
        PrintLesson(&view_, lastPrinter_);
        if (c.text.empty()) {
            EXPECT_TRUE(messages_.empty()) << c.name;
        } else {
            ASSERT_EQ(messages_.size(), 1u) << c.name;
            EXPECT_EQ(messages_[0].text, c.text) << c.name;
            EXPECT_EQ(messages_[0].caption, c.caption) << c.name;
            EXPECT_EQ(messages_[0].buttons, MessageButtons::Ok) << c.name;
        }
        // Holds for the refused page too: drawing starts only once StartPage has succeeded, and
        // after a refusal EndDoc is not called either.
        EXPECT_TRUE(platform_.canvas.records.empty()) << c.name;
        EXPECT_EQ(std::count(platform_.log.calls.begin(), platform_.log.calls.end(), "EndDoc"), 0)
            << c.name;
        // The settings file does not even exist, so neither margins nor printer were written: a
        // job that gets no further than a refused page stores nothing.
        EXPECT_FALSE(std::filesystem::exists(file_)) << c.name;
    }
}

TEST_F(PrintTest, TheLastSetupOfTheRunIsOfferedWhenNoneIsStored) {
    Show(NumberedLines(1));
    platform_.noJob = true;
    platform_.answer.printer = PrinterRecord{42};
    // The setup succeeds but no job is created, so the choice stays in lastPrinter_ and does not
    // reach the settings. The second run finds no stored printer and offers {42} from there.
    PrintLesson(&view_, lastPrinter_);
    EXPECT_FALSE(ReadBinarySetting(kDevModeSetting));
    PrintLesson(&view_, lastPrinter_);
    ASSERT_EQ(platform_.requests.size(), 2u);
    EXPECT_EQ(platform_.requests[1].printer, (PrinterRecord{42}));
}

// Huge margins are offered to the dialog as stored and, chosen, refused
// without overflowing on the way.
TEST_F(PrintTest, HugeStoredMarginsDoNotOverflow) {
    WriteIntSetting(kPrintLeftSetting, INT32_MAX);
    WriteIntSetting(kPrintTopSetting, INT32_MIN);
    // Turning these into pixels multiplies by 1200, which goes far beyond 32 bits; the refusal
    // must still come out, before StartDoc.
    platform_.answer.margins = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    Show(NumberedLines(3));
    PrintLesson(&view_, lastPrinter_);
    EXPECT_EQ(platform_.requests[0].margins.left, INT32_MAX);
    EXPECT_TRUE(platform_.log.calls.empty());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].text.find(u"no room"), std::u16string::npos);
}

// The text area (122 pixels high with margins of 1000, less 42 for the header
// and footer) must hold one line (16 pixels) and be one character (10 pixels)
// wide: otherwise the chosen margins are refused with a message before the
// job starts, and nothing is stored.
TEST_F(PrintTest, MarginsLeavingLessThanALineOrACharacterAreRefusedBeforeTheJob) {
    // Height: 2522 - 1200 - 1264 leaves 58, less 42 is 16, just one line; with 1266 it is 14.
    // Width: 9600 - 1200 - 8390 is 10, just one character; with 8391 it is 9. Top and bottom of
    // 6000 are 7200 pixels each on a page of 2522, and sides of 5000 are 6000 each on 9600, so
    // there the remaining size is negative.
    struct Case {
        const char* name;
        PrintMargins margins;
        bool refused;
    };
    // Thousandths at 1200 dots per inch, truncated: 1054 is 1264 pixels, 1055
    // 1266; 6992 is 8390, 6993 8391.
    const Case cases[] = {
        {"OneLineHigh", {1000, 1000, 1000, 1054}, false},
        {"LessThanOneLine", {1000, 1000, 1000, 1055}, true},
        {"NoHeightAtAll", {1000, 6000, 1000, 6000}, true},
        {"OneCharacterWide", {1000, 1000, 6992, 1000}, false},
        {"LessThanOneCharacter", {1000, 1000, 6993, 1000}, true},
        {"LeftMarginOffThePage", {100000, 1000, 1000, 1000}, true},
        {"SidesWiderThanThePage", {5000, 1000, 5000, 1000}, true},
    };
    Show(NumberedLines(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so that a bottom margin stored by an accepted case is not
        // read back in a refused one. The base class is named explicitly to leave the platform,
        // handler and view of PrintTest in place.
        StoreTest::TearDown();
        StoreTest::SetUp();
        platform_.log = {};
        messages_.clear();
        platform_.answer.margins = c.margins;
        PrintLesson(&view_, lastPrinter_);
        if (c.refused) {
            EXPECT_TRUE(platform_.log.calls.empty());
            ASSERT_EQ(messages_.size(), 1u);
            EXPECT_EQ(messages_[0].caption, u"Error Printing");
            EXPECT_NE(messages_[0].text.find(u"The margins leave no room for the text"),
                      std::u16string::npos);
            // -1 is the default handed to the read, so getting it back means that no margin was
            // stored.
            EXPECT_EQ(ReadIntSetting(kPrintBottomSetting, -1), -1);
        } else {
            EXPECT_TRUE(messages_.empty());
            ASSERT_FALSE(platform_.log.calls.empty());
            EXPECT_EQ(platform_.log.calls.front(), "StartDoc Kelvo");
            EXPECT_EQ(ReadIntSetting(kPrintBottomSetting, -1), c.margins.bottom);
        }
    }
}

// The lesson's tallest line counts, not only the reading font's: a heading in
// the bold font (24 pixels here) needs more room than a line of text (16).
TEST_F(PrintTest, TheTallestLineOfTheLessonMustFit) {
    RecordingCanvas tall;
    tall.dpiX = tall.dpiY = kDpi;
    tall.horzRes = kHorzRes;
    tall.vertRes = kVertRes;
    tall.metricsFor = [](const LogFont& font, RecordingMetrics& metrics) {
        if (font.weight == 700) metrics.ascent = 20;
        return true;
    };
    const Bytes plain = NumberedLines(2);
    const Bytes heading = BuildLesson({{0xCC, 0, "Title"}, {0x01, 0, "L0"}});
    TextView view;
    const PrintMargins sixteen{1000, 1000, 1000, 1054};
    // 2522 - 1200 - 1256 - 42 is 24, exactly one bold line; the 1054 above leaves 16, exactly one
    // line of text.
    const PrintMargins twentyFour{1000, 1000, 1000, 1047};  // 1256 pixels
    // Only the text is set and no layout is made, so PrintRoomFault has to find the line heights
    // from the lesson and the canvas it is given.
    view.text = plain;
    EXPECT_EQ(PrintRoomFault(view, tall, sixteen), u"");
    view.text = heading;
    // The same margins that were enough for plain lines now fail, 16 pixels against the 24 of the
    // title.
    EXPECT_NE(PrintRoomFault(view, tall, sixteen).find(u"less than one line"),
              std::u16string::npos);
    EXPECT_EQ(PrintRoomFault(view, tall, twentyFour), u"");
    view.text = {};
}

}  // namespace
}  // namespace kelvo

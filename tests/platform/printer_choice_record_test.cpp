// The stored printer choice: round trips, and every damaged or foreign record
// read as none; and the choice applied to and read from a real QPrinter.
#include <gtest/gtest.h>

#include <QPageSize>
#include <algorithm>
#include <functional>

#include "platform/print/printer_choice_record.h"
#include "platform/print/qt_printer.h"

namespace kelvo {
namespace {

// Both texts and the paper are set, so a round trip that lost one would show, and the name holds a
// letter outside ASCII. 612 by 792 points is 8.5 by 11 inches. The damage test needs a name that
// is not empty, as it overwrites the first unit.
PrinterChoice SampleChoice() {
    PrinterChoice choice;
    choice.printerName = u"Office \u00C4 laser";
    choice.outputFile = u"/tmp/out.pdf";
    choice.paperId = 3;
    choice.paperWidthPoints = 612;
    choice.paperHeightPoints = 792;
    choice.orientation = PaperOrientation::Landscape;
    return choice;
}

TEST(PrinterChoiceRecord, RoundTrips) {
    const PrinterChoice choice = SampleChoice();
    const std::vector<uint8_t> record = WritePrinterChoice(choice);
    EXPECT_EQ(ReadPrinterChoice(record), choice);
    PrinterChoice empty;
    // The reader refuses a paper width of 0, so an otherwise empty choice needs a size to come
    // back.
    empty.paperWidthPoints = empty.paperHeightPoints = 1;
    EXPECT_EQ(ReadPrinterChoice(WritePrinterChoice(empty)), empty);
}

TEST(PrinterChoiceRecord, LongTextsAreCutWhenWritten) {
    PrinterChoice choice = SampleChoice();
    choice.outputFile = std::u16string(kMaxPrinterChoiceText + 10, u'a');
    const std::optional<PrinterChoice> read = ReadPrinterChoice(WritePrinterChoice(choice));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->outputFile.size(), kMaxPrinterChoiceText);
}

TEST(PrinterChoiceRecord, DamagedRecordsReadAsNone) {
    const std::vector<uint8_t> good = WritePrinterChoice(SampleChoice());
    // Every shorter prefix, and one byte more.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(ReadPrinterChoice(std::span(good).first(n))) << n;
    std::vector<uint8_t> longer = good;
    // Even a zero byte past the end is refused: a record must be used up exactly.
    longer.push_back(0);
    EXPECT_FALSE(ReadPrinterChoice(longer));

    // Fields at the record's end: paper width, height and orientation, 4 bytes each.
    const size_t end = good.size();
    // Numbers are stored low byte first: the version at 4, the name's length at 6 and its units
    // from 8. A width of 612 is 0x264, so 0x40 in its third byte, end - 10, gives 0x400264, or
    // 4194916 points, where 200 inches is 14400. In a field's top byte, 0x80 sets the sign.
    const std::pair<const char*, std::function<void(std::vector<uint8_t>&)>> changes[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"version 2", [](auto& b) { b[4] = 2; }},
        {"version 0", [](auto& b) { b[4] = 0; }},
        {"name runs past the end", [](auto& b) { b[6] = b[7] = 0xFF; }},
        {"0 unit in the name", [](auto& b) { b[8] = b[9] = 0; }},
        {"paper width 0", [&](auto& b) { std::fill_n(b.begin() + end - 12, 4, 0); }},
        {"negative paper height", [&](auto& b) { b[end - 5] = 0x80; }},
        {"paper wider than 200 inches", [&](auto& b) { b[end - 10] = 0x40; }},
        {"orientation 2", [&](auto& b) { b[end - 4] = 2; }},
        {"negative orientation", [&](auto& b) { b[end - 1] = 0x80; }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh copy each time, so that each refusal has one cause.
        std::vector<uint8_t> bad = good;
        change(bad);
        EXPECT_FALSE(ReadPrinterChoice(bad)) << name;
    }
}

TEST(QtPrinterChoice, AppliesAndReadsBackAPdfChoice) {
    PrinterChoice choice;
    choice.outputFile = u"/tmp/kelvo-choice.pdf";
    choice.paperId = QPageSize::Letter;
    const QSize letter = QPageSize(QPageSize::Letter).sizePoints();
    choice.paperWidthPoints = letter.width();
    choice.paperHeightPoints = letter.height();
    choice.orientation = PaperOrientation::Landscape;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterChoice(printer, choice);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(PrinterChoiceOf(printer), choice);

    // A paper id the platform does not know falls back to the size in points.
    choice.paperId = 100000;
    choice.paperWidthPoints = 300;
    choice.paperHeightPoints = 400;
    ApplyPrinterChoice(printer, choice);
    // The page size is the upright one even with Landscape set, so width and height are not
    // swapped.
    EXPECT_EQ(printer.pageLayout().pageSize().sizePoints(), QSize(300, 400));
}

TEST(QtPrinterChoice, MarginsInThousandthsOfAnInch) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Four different values would show two sides swapped. 333 thousandths is 23.976 points, so
    // rounding to whole points on the way would show as well.
    const PrintMargins margins{250, 1000, 1500, 333};
    EXPECT_TRUE(SetPrinterMargins(printer, margins));
    EXPECT_EQ(PrinterMargins(printer), margins);
}

TEST(QtPrintJob, RefusesAFileItCannotWrite) {
    const std::unique_ptr<PrintJob> job =
        MakePdfPrintJob("/nonexistent-folder/kelvo/out.pdf", 1200);
    // The folder is missing, so the job is made but its start fails; after that no page starts and
    // there is no canvas.
    EXPECT_FALSE(job->StartDoc(u"Kelvo"));
    EXPECT_FALSE(job->StartPage());
    EXPECT_EQ(job->canvas(), nullptr);
}

}  // namespace
}  // namespace kelvo

// Crafted lessons printed into a PDF through a Qt print job, read back with
// pdftotext: one page, exactly two pages, and one line more; and, rasterised
// with pdftoppm, a page printed while the screen is dark is dark on white.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "lesson_builder.h"
#include "output/print_lesson.h"
#include "platform/canvas/color_palette.h"
#include "platform/print/qt_printer.h"
#include "shell_output.h"

namespace kelvo {
namespace {

// The words of each page of a PDF.
std::vector<std::vector<std::string>> PageWords(const std::string& pdf) {
    const std::string text = ShellOutput("pdftotext '" + pdf + "' -");
    std::vector<std::vector<std::string>> pages(1);
    std::string word;
    for (char c : text + '\f') {
        if (c == ' ' || c == '\n' || c == '\f') {
            if (!word.empty()) pages.back().push_back(word);
            word.clear();
            if (c == '\f') pages.emplace_back();
        } else {
            word += c;
        }
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

class PrintPdfTest : public ::testing::Test {
  protected:
    // Prints n one-line paragraphs "W0", "W1", ... at 1200 dots per inch with
    // margins of 1000; returns the pages printed.
    int32_t Print(int n) {
        std::vector<TestRecord> records;
        for (int i = 0; i < n; ++i) records.push_back({0x01, 0x00, "W" + std::to_string(i)});
        const std::vector<uint8_t> lesson = BuildLesson(records);
        const std::unique_ptr<PrintJob> job = MakePdfPrintJob(pdf_, 1200);
        EXPECT_TRUE(job->StartDoc(kPrintDocumentName) && job->StartPage());
        TextView view;
        view.text = lesson;
        const int32_t pages = PrintLessonPages(view, *job, {1000, 1000, 1000, 1000});
        view.text = {};
        EXPECT_TRUE(job->EndDoc());
        return pages;
    }

    QTemporaryDir dir_;
    QString pdf_ = dir_.filePath("crafted.pdf");
};

TEST_F(PrintPdfTest, OnePageTwoPagesAndTheLineAfter) {
    ASSERT_TRUE(dir_.isValid());
    const std::string pdf = pdf_.toStdString();
    // How many lines fit a page, from a lesson that is surely longer.
    ASSERT_GT(Print(400), 1);
    const std::vector<std::vector<std::string>> probe = PageWords(pdf);
    ASSERT_GT(probe.size(), 1u);
    // Header, the lines, then the notice's 7 words, "Page" and the number.
    constexpr size_t kFooterWords = 9;
    const int perPage = static_cast<int>(probe[0].size() - 1 - kFooterWords);
    ASSERT_GT(perPage, 10);

    const auto expectPages = [&](int lines, int pages) {
        EXPECT_EQ(Print(lines), pages) << lines;
        const std::vector<std::vector<std::string>> words = PageWords(pdf);
        ASSERT_EQ(static_cast<int>(words.size()), pages) << lines;
        int next = 0;
        for (int p = 0; p < pages; ++p) {
            const std::vector<std::string>& page = words[p];
            ASSERT_GT(page.size(), kFooterWords + 1);
            EXPECT_EQ(page.front(), "BS\"D");
            EXPECT_EQ(page[page.size() - 2], "Page");
            EXPECT_EQ(page.back(), std::to_string(p + 1));
            EXPECT_EQ(page[page.size() - kFooterWords], "Kelvo");
            for (size_t i = 1; i + kFooterWords < page.size(); ++i)
                EXPECT_EQ(page[i], "W" + std::to_string(next++)) << "page " << p + 1;
        }
        EXPECT_EQ(next, lines);
    };
    expectPages(1, 1);
    expectPages(perPage, 1);
    expectPages(2 * perPage, 2);
    expectPages(2 * perPage + 1, 3);
}

// Whatever the screen shows, the printed page is the classic one: the paper
// white, the title and the text dark on it.
TEST_F(PrintPdfTest, APageIsDarkOnWhiteWhileTheScreenIsDark) {
    ASSERT_TRUE(dir_.isValid());
    const ColorPalette dark = PaletteFromDesktop(DarkDesktopColors());
    ASSERT_TRUE(dark.dark);
    SetScreenPalette(dark);
    const std::vector<uint8_t> lesson = BuildLesson({{0xCC, 0, "Title of the lesson"},
                                                     {0x01, 0, "Words of the first line"},
                                                     {0x01, 0, "and of the second line"}});
    {
        const std::unique_ptr<PrintJob> job = MakePdfPrintJob(pdf_, 300);
        ASSERT_TRUE(job->StartDoc(kPrintDocumentName) && job->StartPage());
        TextView view;
        view.text = lesson;
        EXPECT_EQ(PrintLessonPages(view, *job, {1000, 1000, 1000, 1000}), 1);
        view.text = {};
        EXPECT_TRUE(job->EndDoc());
    }
    SetScreenPalette(LightPalette());
    const QString png = dir_.filePath("page");
    ShellOutput("pdftoppm -r 60 -png -singlefile '" + pdf_.toStdString() + "' '" +
                png.toStdString() + "'");
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    int white = 0;
    int inked = 0;
    int darkPage = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            white += c == Qt::white;
            inked += c.lightness() < 100;
            darkPage +=
                c.rgb() ==
                QColor(dark.page & 0xFF, (dark.page >> 8) & 0xFF, (dark.page >> 16) & 0xFF).rgb();
        }
    const int all = page.width() * page.height();
    EXPECT_GT(white, all * 9 / 10);  // the paper
    EXPECT_GT(inked, 50);            // the words, dark
    EXPECT_EQ(darkPage, 0);
}

}  // namespace
}  // namespace kelvo

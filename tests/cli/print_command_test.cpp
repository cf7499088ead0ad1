// "kelvo-cli print" run as a process, its PDF read back with poppler's
// pdftotext: the header, notice and page numbers of every page, the lesson's
// words in order, the margins at 1200 dots per inch, and the failures. Page 1
// of a real lesson is rendered with pdftoppm into the screenshots folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "shell_output.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Runs the print command into a PDF inside a folder made for each test, then checks the file with
// poppler's tools instead of relying on the command's own report. The text check compares
// pdftotext's output with what the lesson command prints for the same id, with white space removed
// from both. The margin check turns inches into points and compares them with the word boxes that
// WordBoxes parses. The failure check looks at the status, the message and that no PDF appears at
// the usual path.
constexpr double kPointsPerInch = 72.0;
// Word boxes come from the fonts' own ascent and descent, a little off ours.
constexpr double kTolerancePoints = 0.5;
// "Kelvo - King James Version (public domain)", "Page" and the number.
constexpr size_t kFooterWords = 9;

std::string NoSpace(const std::string& text) {
    std::string out;
    // The cast is needed because isspace is undefined for negative values, which UTF-8 bytes
    // become where char is signed.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Blank lines inside the text are kept, but a final newline adds no empty line: "a\n\nb\n" gives
// "a", "" and "b". A last line without a newline is still returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Edges are in points with y growing downwards, so yMin is the upper edge. The text stays as
// pdftotext's HTML has it, entities included.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};
// The words keep the order in which pdftotext lists them; the margin test relies on the header
// coming first and the page number last.
struct PageBoxes {
    double width = 0, height = 0;
    std::vector<Word> words;
};

// Every page's word boxes, in points from the page's top-left corner.
std::vector<PageBoxes> WordBoxes(const std::string& pdf) {
    const std::string html = ShellOutput("pdftotext -bbox '" + pdf + "' -");
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PageBoxes> pages;
    // A page line opens a new entry and the word lines after it go to that last entry. A word seen
    // before any page is ignored, since back() on an empty vector is undefined.
    for (const std::string& line : Lines(html)) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            pages.back().words.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return pages;
}

class PrintCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvo-print-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp has by now written the real name over the X's, so the path may only be copied
        // after the call.
        dir_ = pattern;
        // Qt keeps its per-user runtime files here, away from the user's own.
        setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Pdf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(PrintCommandTest, EveryPageHasHeaderNoticeAndNumberAndTheWordsAreInOrder) {
    const std::string pdf = Pdf("lesson.pdf");
    const CliResult printed = RunCli({"print", "--id", "0x0101", "--pdf", pdf});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const CliResult lesson = RunCli({"lesson", "--id", "0x0101"});
    ASSERT_EQ(lesson.status, 0);

    // With -layout the text keeps its place on the page, which puts the header on the first line
    // with text and the footer on the last.
    const std::string text = ShellOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::string> pages;
    size_t start = 0;
    // pdftotext ends each page with a form feed, so a page is the text up to the next one, and
    // nothing is taken after the last.
    for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    // A second page is required, or the repeated header and the counting of page numbers would go
    // untested.
    ASSERT_GE(pages.size(), 2u);

    std::string body;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<std::string> lines = Lines(pages[p]);
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return NoSpace(l).empty(); }),
                    lines.end());
        ASSERT_GE(lines.size(), 3u) << p;
        EXPECT_EQ(NoSpace(lines.front()), "BS\"D") << p;
        EXPECT_EQ(NoSpace(lines.back()),
                  "Kelvo-KingJamesVersion(publicdomain)Page" + std::to_string(p + 1))
            << p;
        // The first and last lines are the header and footer checked above. Dropping white space
        // makes the comparison independent of where print wraps lines or breaks pages.
        for (size_t i = 1; i + 1 < lines.size(); ++i) body += NoSpace(lines[i]);
    }
    // The plain text less its rules (drawn as lines in print).
    std::string expected;
    // find_first_not_of returns npos both for a line of hyphens alone and for an empty one, so
    // rules and blank lines drop out together.
    for (const std::string& line : Lines(lesson.out))
        if (NoSpace(line).find_first_not_of('-') != std::string::npos) expected += NoSpace(line);
    EXPECT_EQ(body, expected);

    // Page 1 as a reader sees it.
    const fs::path shots = KELVO_SCREENSHOT_DIR;
    fs::create_directories(shots);
    const std::string png = (shots / "print_page1").string();
    // With -singlefile the image is named print_page1.png, without a page number added, which is
    // the name checked next.
    ShellOutput("pdftoppm -f 1 -l 1 -r 80 -png -singlefile '" + pdf + "' '" + png + "'");
    EXPECT_TRUE(fs::exists(png + ".png"));
}

TEST_F(PrintCommandTest, MarginsAreMeasuredFromThePrintableArea) {
    // 1000 thousandths at 1200 dots per inch: 1200 pixels, an inch, on every
    // side; then other margins on each side.
    struct Case {
        std::vector<std::string> margins;
        double left, top, right, bottom;  // inches
    };
    // The option takes thousandths of an inch in the order left, top, right, bottom, so 500 is 0.5
    // inch and 2000 is 2 inches. The first case passes no option and so checks the default of one
    // inch.
    const Case cases[] = {{{}, 1, 1, 1, 1}, {{"--margins", "500,1000,1500,2000"}, 0.5, 1, 1.5, 2}};
    for (const Case& c : cases) {
        const std::string pdf = Pdf("margins.pdf");
        std::vector<std::string> args = {"print", "--id", "0x0101", "--pdf", pdf};
        args.insert(args.end(), c.margins.begin(), c.margins.end());
        ASSERT_EQ(RunCli(args).status, 0);
        const std::vector<PageBoxes> pages = WordBoxes(pdf);
        ASSERT_FALSE(pages.empty());
        for (const PageBoxes& page : pages) {
            ASSERT_GE(page.words.size(), 3u);
            const double left = c.left * kPointsPerInch;
            const double top = c.top * kPointsPerInch;
            // Right and bottom margins count inwards from the far edges: 1.5 inches puts the right
            // limit 108 points before the page width.
            const double right = page.width - c.right * kPointsPerInch;
            const double bottom = page.height - c.bottom * kPointsPerInch;
            const Word& header = page.words.front();
            const Word& number = page.words.back();
            // The -bbox output is HTML, so the quotation mark arrives as an entity, unlike in the
            // plain text of the test above.
            EXPECT_EQ(header.text, "BS&quot;D");
            EXPECT_NEAR(header.xMin, left, kTolerancePoints);
            EXPECT_NEAR(header.yMin, top, kTolerancePoints);
            EXPECT_NEAR(number.xMax, right, 2 * kTolerancePoints);  // the digit's side bearing
            EXPECT_NEAR(number.yMax, bottom, kTolerancePoints);
            // The lesson's words lie between the header's and the footer's lines,
            // each line and a gap of 5 pixels (0.3 points) away.
            const double lineHeight = header.yMax - header.yMin;
            const double gap = 5 * kPointsPerInch / 1200;
            // Skips the header at index 0 and the nine footer words: with 20 words, i runs from 1
            // to 10. Adding to i, rather than subtracting from size(), avoids unsigned wrap-around
            // on a page with fewer than nine words.
            for (size_t i = 1; i + kFooterWords < page.words.size(); ++i) {
                const Word& w = page.words[i];
                EXPECT_GE(w.xMin, left - kTolerancePoints) << w.text;
                EXPECT_LE(w.xMax, right + kTolerancePoints) << w.text;
                EXPECT_GE(w.yMin, top + lineHeight + gap - kTolerancePoints) << w.text;
                // The footer's line is taken to be as tall as the header's, so the body must end
                // one such height and the gap above the bottom margin.
                EXPECT_LE(w.yMax, bottom - lineHeight - gap + kTolerancePoints) << w.text;
            }
        }
    }
}

TEST_F(PrintCommandTest, FontAndDateChooseWhatIsPrinted) {
    const std::string pdf = Pdf("font.pdf");
    ASSERT_EQ(
        RunCli({"print", "--date", "2025-03-10", "--pdf", pdf, "--font", "DejaVu Serif,14"}).status,
        0);
    // pdffonts lists the fonts the PDF uses by PostScript name, which is why the face is looked
    // for without its space.
    EXPECT_NE(ShellOutput("pdffonts '" + pdf + "'").find("DejaVuSerif"), std::string::npos);
    const CliResult lesson = RunCli({"lesson", "--date", "2025-03-10"});
    // The lesson's first line serves as the mark of the right date; it is searched for with its
    // spaces, so it must come out of the PDF unbroken.
    const std::string first = Lines(lesson.out).front();
    EXPECT_NE(ShellOutput("pdftotext '" + pdf + "' -").find(first), std::string::npos) << first;
}

TEST_F(PrintCommandTest, FailuresEndWithAMessageAndAStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string pdf = Pdf("x.pdf");
    const Case cases[] = {
        {{"print", "--id", "0x0101"}, 2, "give --pdf FILE"},
        {{"print", "--pdf", pdf}, 2, "give --id or --date"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--margins", "1,2,3"}, 2, "LEFT,TOP"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--margins", "1,2,3,4,5"}, 2, "LEFT,TOP"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--margins", "1,-2,3,4"}, 2, "LEFT,TOP"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--font", "Serif"}, 2, "FACE,SIZE"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--font", "Serif,0"}, 2, "FACE,SIZE"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--id", "0x0102"}, 2, "once"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--pdf", pdf}, 2, "--pdf given twice"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--margins", "1,2,3,4", "--margins", "1,2,3,4"},
         2,
         "--margins given twice"},
        {{"print", "--id", "0x0101", "--pdf", pdf, "--font", "Serif,12", "--font", "Serif,12"},
         2,
         "--font given twice"},
        {{"print", "--id", "0", "--pdf", pdf}, 3, "0x0000 names no lesson"},
        {{"print", "--id", "0x0E01", "--pdf", pdf}, 3, "0x0E01 names no lesson"},
        {{"print", "--id", "0x0100", "--pdf", pdf}, 3, "0x0100 names no lesson"},
        {{"print", "--id", "31767", "--pdf", pdf}, 3, "table of contents"},
        {{"print", "--id", "0x0101", "--pdf", (dir_ / "missing" / "x.pdf").string()},
         4,
         "cannot write"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.args);
        EXPECT_EQ(result.status, c.status) << c.message << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(pdf)) << c.message;
    }
}

// What the folder holds besides the files named.
std::vector<std::string> OtherFiles(const fs::path& dir, const std::vector<std::string>& known) {
    std::vector<std::string> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

// A disk that fills while the PDF is written (a file size limit of 16 KiB, as
// a tmpfs of 16 KiB gives): status 4, the reason told, and no file left as if
// printed; a file that was there before is kept as it was.
TEST_F(PrintCommandTest, AFullDiskLeavesNoPdfAndExitsWithFour) {
    const struct {
        const char* name;
        bool existing;
    } cases[] = {{"NewFile", false}, {"ExistingFile", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = Pdf(std::string(c.name) + ".pdf");
        if (c.existing) std::ofstream(pdf) << "before";
        const CliResult r =
            RunCliLimited({"print", "--id", "0x0101", "--pdf", pdf}, {.fileSizeLimit = 16384});
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_NE(r.err.find("cannot write \"" + pdf + "\": File too large"), std::string::npos)
            << r.err;
        if (c.existing) {
            std::ifstream in(pdf);
            std::string kept((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, "before");
        } else {
            EXPECT_FALSE(fs::exists(pdf));
        }
    }
    EXPECT_EQ(OtherFiles(dir_, {"ExistingFile.pdf"}), std::vector<std::string>());
    // The same print with room to spare is whole.
    const std::string pdf = Pdf("room.pdf");
    ASSERT_EQ(
        RunCliLimited({"print", "--id", "0x0101", "--pdf", pdf}, {.fileSizeLimit = 1 << 24}).status,
        0);
    EXPECT_NE(ShellOutput("pdfinfo '" + pdf + "'").find("Pages:"), std::string::npos);
}

// A device, a pipe or a descriptor cannot be replaced by a file beside it: the
// PDF is written straight through, and a write that fails is status 4.
TEST_F(PrintCommandTest, DevicesAndPipesAreWrittenStraightThrough) {
    const CliResult devNull = RunCli({"print", "--id", "0x0101", "--pdf", "/dev/null"});
    EXPECT_EQ(devNull.status, 0) << devNull.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const CliResult piped =
        RunCliLimited({"print", "--id", "0x0101", "--pdf", "/dev/stdout"}, {.outputToPipe = true});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.substr(0, 5), "%PDF-");
    ASSERT_GT(piped.out.size(), 6u);
    EXPECT_NE(piped.out.find("%%EOF", piped.out.size() - 8), std::string::npos);
    // What came through the pipe is the document a file gets.
    const std::string pdf = Pdf("piped.pdf");
    std::ofstream(pdf, std::ios::binary) << piped.out;
    EXPECT_NE(ShellOutput("pdftotext '" + pdf + "' -").find("Page 1"), std::string::npos);

    const CliResult full = RunCli({"print", "--id", "0x0101", "--pdf", "/dev/full"});
    EXPECT_EQ(full.status, 4);
    EXPECT_NE(full.err.find("cannot write \"/dev/full\": No space left on device"),
              std::string::npos)
        << full.err;
}

// Margins (or a font) that leave less than one line's height or one character's
// width between them are bad arguments, refused before a file is made.
TEST_F(PrintCommandTest, MarginsWithoutRoomForALineAreBadArguments) {
    const struct {
        const char* name;
        std::vector<std::string> extra;
        const char* message;
    } cases[] = {
        {"NoHeight", {"--margins", "1000,6000,1000,6000"}, "less than one line"},
        {"LeftOffThePage", {"--margins", "100000,1000,1000,1000"}, "less than one character"},
        {"SidesMeet", {"--margins", "5000,1000,5000,1000"}, "less than one character"},
        {"FontTallerThanThePage", {"--font", "DejaVu Serif,1000"}, "The margins leave no room"},
    };
    const std::string pdf = Pdf("room.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"print", "--id", "0x0101", "--pdf", pdf};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(pdf));
    }
    EXPECT_EQ(OtherFiles(dir_, {}), std::vector<std::string>());
}

// The first line's height in points at a font size (the lesson's title).
double TitleHeight(const std::string& pdf) {
    const std::vector<PageBoxes> pages = WordBoxes(pdf);
    if (pages.empty() || pages[0].words.size() < 2) return 0;
    const Word& title = pages[0].words[1];
    return title.yMax - title.yMin;
}

// Every size the usage allows is printed at that size while a line fits the
// page: 160 points comes out ten times as tall as 16 points.
TEST_F(PrintCommandTest, LargeFontSizesArePrintedAtTheirSize) {
    const std::string small = Pdf("small.pdf");
    const std::string large = Pdf("large.pdf");
    ASSERT_EQ(
        RunCli({"print", "--id", "0x0101", "--pdf", small, "--font", "DejaVu Serif,16"}).status, 0);
    ASSERT_EQ(
        RunCli({"print", "--id", "0x0101", "--pdf", large, "--font", "DejaVu Serif,160"}).status,
        0);
    const double smallHeight = TitleHeight(small);
    ASSERT_GT(smallHeight, 0);
    EXPECT_NEAR(TitleHeight(large) / smallHeight, 10.0, 0.1);
}

}  // namespace
}  // namespace kelvo

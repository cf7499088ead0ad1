// kelvo-cli lesson --cite: the citation line before the lesson's text.
#include <string>

#include <gtest/gtest.h>

#include "cli_runner.h"

namespace kelvo {
namespace {

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

TEST(LessonCite, CitationLineComesFirst) {
    struct Case {
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"2026-12-18", "Genesis 41:43 - 43:9 - 8 Tevet 5787 (18 December 2026)\n"},
        // 3 Adar I 5768 (a leap year), with the Hebrew month of two words.
        {"2008-02-09", "Numbers 22:19 - 24:8 - 3 Adar I 5768 (9 February 2008)\n"},
    };
    for (const Case& c : cases) {
        const CliResult cited = RunCli({"lesson", "--date", c.date, "--cite"});
        ASSERT_EQ(cited.status, 0) << cited.err;
        EXPECT_EQ(FirstLine(cited.out), c.line);
        const CliResult plain = RunCli({"lesson", "--date", c.date});
        EXPECT_EQ(cited.out, c.line + plain.out);
    }
    const CliResult crlf = RunCli({"lesson", "--cite", "--crlf", "--date", "2026-12-18"});
    EXPECT_EQ(crlf.out.substr(0, crlf.out.find('\n') + 1),
              "Genesis 41:43 - 43:9 - 8 Tevet 5787 (18 December 2026)\r\n");
}

// With --id the day is one that reads the lesson: its title and a date that
// reads it, in the same form.
TEST(LessonCite, ByIdNamesADayThatReadsIt) {
    const CliResult r = RunCli({"lesson", "--id", "0x1A08", "--cite"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FirstLine(r.out).rfind("Genesis 41:43 - 43:9 - 8 Tevet ", 0), 0u) << r.out;
    EXPECT_NE(FirstLine(r.out).find(" 57"), std::string::npos) << r.out;
    EXPECT_EQ(FirstLine(r.out).substr(FirstLine(r.out).size() - 2), ")\n") << r.out;
    const CliResult toc = RunCli({"lesson", "--id", "31767", "--cite"});
    EXPECT_EQ(toc.status, 2);
    EXPECT_NE(toc.err.find("--cite names a lesson"), std::string::npos) << toc.err;
}

}  // namespace
}  // namespace kelvo

// The citation line and the lesson with it, as plain text and as HTML.
#include "output/citation.h"

#include <gtest/gtest.h>

#include "lesson_builder.h"

namespace kelvo {
namespace {

TEST(CitationLine, TableOfCases) {
    // AbsoluteFromGregorian takes month, day, year: this is 18 December 2026.
    const AbsoluteDay tevet8 = AbsoluteFromGregorian(12, 18, 2026);
    const AbsoluteDay adar1 = AbsoluteFromGregorian(2, 9, 2008);
    // Title, date and note are joined by " - ", and an absent part takes its separator with it:
    // day 0 leaves just "T", and a lesson without a title starts with the date. The byte 0xE9
    // passes through unchanged, since the line stays in the lesson's 8-bit characters.
    const struct {
        const char* name;
        std::vector<uint8_t> lesson;
        AbsoluteDay day;
        const char* note;
        std::string line;
    } cases[] = {
        {"title and both dates",
         BuildLesson({{0xCC, 0, "Genesis 41:43 - 43:9"}, {0x81, 0, "text"}}), tevet8, "",
         "Genesis 41:43 - 43:9 - 8 Tevet 5787 (18 December 2026)"},
        {"a month of two words", BuildLesson({{0xCC, 0, "T"}}), adar1, "",
         "T - 3 Adar I 5768 (9 February 2008)"},
        {"no title record", BuildLesson({{0x81, 0, "body"}}), tevet8, "",
         "8 Tevet 5787 (18 December 2026)"},
        {"the other schedule's lesson", BuildLesson({{0xCC, 0, "T"}}), tevet8, "common-year lesson",
         "T - 8 Tevet 5787 (18 December 2026) - common-year lesson"},
        {"8-bit title kept", BuildLesson({{0xCC, 0, "Caf\xE9"}}), tevet8, "",
         "Caf\xE9 - 8 Tevet 5787 (18 December 2026)"},
        {"no day", BuildLesson({{0xCC, 0, "T"}}), 0, "", "T"},
        {"empty stream", {}, tevet8, "", "8 Tevet 5787 (18 December 2026)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CitationLine(CitationOf(c.lesson, c.day, c.note)), c.line);
    }
}

TEST(CitedLesson, PlainTextAndHtml) {
    // The title appears twice, in the citation and as the lesson's first line. It holds characters
    // that HTML must escape, and 0xE9 must come out as U+00E9 in the text and as the UTF-8 bytes
    // C3 A9 in the HTML. The last record becomes the line of dashes or the hr.
    const std::vector<uint8_t> lesson =
        BuildLesson({{0xCC, 0, "A <b> & C"}, {0x81, 0, "x\xE9y"}, {0xC7, 0xAC, ""}});
    const Citation citation = CitationOf(lesson, AbsoluteFromGregorian(12, 18, 2026));
    EXPECT_EQ(CitedLessonText(lesson, citation),
              u"A <b> & C - 8 Tevet 5787 (18 December 2026)\r\n"
              u"A <b> & C\r\n\r\nx\u00E9y\r\n\r\n------------------------\r\n\r\n");
    EXPECT_EQ(CitedLessonHtml(lesson, citation),
              "<p><b>A &lt;b&gt; &amp; C</b> - 8 Tevet 5787 (18 December 2026)</p>\n"
              "<p>A &lt;b&gt; &amp; C</p>\n<p>x\xC3\xA9y</p>\n<hr>\n");
}

}  // namespace
}  // namespace kelvo

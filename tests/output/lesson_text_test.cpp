// The plain-text form: the worked example, rules, line ends, sizing and overflow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_generator.h"
#include "output/lesson_text.h"
#include "platform/message_box.h"
#include "lesson_builder.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// The text before its terminating 0, or "<overflow>".
std::u16string Export(const Bytes& stream) {
    // The buffer is sized from the same stream that is then written, so an overflow here means
    // that measuring and writing disagree. The result is built from a bare pointer and therefore
    // relies on the terminating 0 that WriteLessonText adds.
    LessonTextBuffer buffer = AllocLessonText(stream);
    EXPECT_TRUE(buffer);
    if (WriteLessonText(stream, buffer.units.get(), buffer.bytes) != 0) return u"<overflow>";
    return std::u16string(buffer.units.get());
}

TEST(LessonText, WorkedExample) {
    // Each of the three style bytes has bit 0x80 set, which adds a blank line after the record.
    // The rule's 0xAC is 172, above 160, and gives 2 * (172 - 160) = 24 hyphens.
    const Bytes stream = BuildLesson({{0xCC, 0x00, "T"}, {0x81, 0x00, "ab"}, {0xC7, 0xAC, ""}});
    const std::u16string expected = u"T\r\n\r\nab\r\n\r\n" + std::u16string(24, u'-') + u"\r\n\r\n";
    EXPECT_EQ(Export(stream), expected);
}

TEST(LessonText, RecordsAndRules) {
    struct Case {
        const char* name;
        std::vector<TestRecord> records;
        std::u16string expected;
    };
    // Widths up to 160 give that many hyphens; above it the count is 2 * (width - 160), so 161
    // gives 2 and 0xC5 (197) gives 74. The pair 160 and 161 pins the switch between the two.
    const Case cases[] = {
        {"one record without blank line", {{0x01, 0x00, "x"}}, u"x\r\n"},
        {"last record keeps its blank line", {{0x81, 0x00, "x"}}, u"x\r\n\r\n"},
        {"rule 160", {{0x07, 160, ""}}, std::u16string(160, u'-') + u"\r\n"},
        {"rule 161", {{0x07, 161, ""}}, u"--\r\n"},
        {"rule 0xC5", {{0x47, 0xC5, ""}}, std::u16string(74, u'-') + u"\r\n"},
        {"rule 0 is an empty line", {{0x07, 0, ""}, {0x01, 0, "a"}}, u"\r\na\r\n"},
        {"rule text is skipped", {{0x87, 3, "hidden"}}, u"---\r\n\r\n"},
        {"indent and label ignored",
         {{0x81, 0x7F, "1. item"}, {0x81, 0x40, " more"}},
         u"1. item\r\n\r\n more\r\n\r\n"},
        {"empty text record", {{0x01, 0, ""}, {0x01, 0, "b"}}, u"\r\nb\r\n"},
        {"high bytes widen", {{0x01, 0, "\xC4\x95\xFF"}}, u"\u00C4\u0095\u00FF\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Export(BuildLesson(c.records)), c.expected) << c.name;
}

TEST(LessonText, UnclosedStreamStopsAtItsEnd) {
    // No EndRecord and a last text without its 0: the text up to the buffer's end.
    EXPECT_EQ(Export({0x81, 0x00, 'a', 0, 0x01, 0x00, 'b', 'c'}), u"a\r\n\r\nbc\r\n");
    // A lone style byte still counts as a record: its text is empty, and bit 0x80 adds the second
    // line break.
    EXPECT_EQ(Export({0x81}), u"\r\n\r\n");
    EXPECT_EQ(Export({}), u"");
}

TEST(LessonText, MeasureCountsEachPart) {
    const Bytes stream =
        BuildLesson({{0xCC, 0x05, "T"}, {0x01, 0x4C, "ab"}, {0xC7, 0xAC, ""}, {0x07, 100, ""}});
    // Four records, two of them with a blank line, make 6 line ends. The indents are 5 and 12, the
    // latter from 0x4C without its 0x40 bit. The second bytes of the two rules count as hyphens,
    // 100 short and 24 long, and not as indents.
    const LessonTextMeasure m = MeasureLessonText(stream);
    EXPECT_EQ(m.streamBytes, stream.size() - 3);
    EXPECT_EQ(m.lines, 4u + 2u);
    EXPECT_EQ(m.indents, 5u + 12u);
    EXPECT_EQ(m.shortRules, 100u);
    EXPECT_EQ(m.longRules, 24u);
    const uint64_t s = m.streamBytes;
    // In units: the stream bytes plus half as many again, 2 for each of the 6 line ends (12), 17
    // for indents and 124 for hyphens. Doubling gives bytes, and the last 2 hold the terminating
    // 0. Indents are counted although the text leaves them out, so the buffer can be larger than
    // the text.
    EXPECT_EQ(m.bufferBytes(), 2 * (s + s / 2 + 12 + 17 + 124) + 2);
    EXPECT_EQ(AllocLessonText(stream).bytes, m.bufferBytes());
}

TEST(LessonText, GeneratedLessonsFitTheirBuffer) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        // Asks for sizes from 1000 up to 39000 in steps of 2000. Only the fit is checked, not the
        // text.
        const Bytes lesson = GenerateLesson(seed, 1000 + seed * 2000);
        EXPECT_NE(Export(lesson), u"<overflow>") << seed;
    }
}

TEST(LessonText, OverflowIsReportedAndNothingWrittenPastTheBuffer) {
    std::vector<MessageRequest> shown;
    MessageHandler previous = SetMessageHandler([&](const MessageRequest& r) {
        shown.push_back(r);
        return MessageResult::Ok;
    });
    const Bytes stream = BuildLesson({{0x81, 0x00, "abcdef"}});  // needs 6 + 4 + 1 units
    // The text needs 11 units, 22 bytes, so each of these sizes is too small. The odd ones check
    // that half a unit is not used: 21 bytes hold only 10 units.
    for (size_t bytes : {0, 1, 2, 20, 21}) {
        // Four units more than the writer is told about; they must keep their '#'.
        std::vector<char16_t> units(bytes / 2 + 4, u'#');
        EXPECT_EQ(WriteLessonText(stream, units.data(), bytes), 1) << bytes;
        for (size_t i = bytes / 2; i < units.size(); ++i) EXPECT_EQ(units[i], u'#') << bytes;
    }
    std::vector<char16_t> exact(11);
    EXPECT_EQ(WriteLessonText(stream, exact.data(), 22), 0);
    // A null buffer is reported in the same way as an overflow, whatever size is given.
    EXPECT_EQ(WriteLessonText(stream, nullptr, 22), 1);
    SetMessageHandler(std::move(previous));
    // One message for each of the five short sizes and one for the null buffer; the exact fit adds
    // none.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].text, u"(obuf > (start + size))");
    EXPECT_EQ(shown[0].caption, u"");
    EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
}

TEST(WriteRule, ReturnsThePositionAfterTheHyphens) {
    char16_t units[200] = {};
    ParagraphRecord rule;
    rule.style = 0xC7;
    // Each call writes from the start of units again. The widest rule, 0xFF, gives 2 * (255 - 160)
    // = 190 hyphens and comes last, so the final check sees its whole run within the 200 units.
    for (auto [width, count] : {std::pair{0, 0}, {1, 1}, {160, 160}, {0xAC, 24}, {0xFF, 190}}) {
        rule.second = static_cast<uint8_t>(width);
        EXPECT_EQ(WriteRule(rule, units) - units, count) << width;
    }
    EXPECT_EQ(std::u16string(units, 190), std::u16string(190, u'-'));
}

}  // namespace
}  // namespace kelvo

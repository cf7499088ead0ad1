// The store file parser and writer: every value form, the lines it cannot read,
// and exact round trips.
#include "settings/store_format.h"
#include "case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds store text to ParseStore, checks the sections, kept lines and problems that come back, and
// compares what SerializeStore writes with expected bytes or with a second parse. Two
// parameterised suites cover single value lines and whole-file encodings; the remaining tests
// build their own documents. Lookups go through FindStoreValue and changes through SetStoreValue,
// so parser, lookup, update and writer are tested against each other. Expected values are raw
// bytes: numbers have their low byte first, and text is UTF-16LE with a two-byte zero at its end.
struct ValueLineCase {
    const char* line;
    std::optional<StoreValue> expected;  // null: the line cannot be read
};

constexpr std::u16string_view kProductKey = u"Velmora\\Kelvo-English";

// Adds no terminator and converts nothing: a text case has to spell out its UTF-16LE bytes and the
// closing zero pair itself.
StoreValue V(std::u16string name, uint32_t kind, Bytes data) {
    return StoreValue{std::move(name), kind, std::move(data)};
}

class ValueLineTest : public ::testing::TestWithParam<ValueLineCase> {};

TEST_P(ValueLineTest, ReadsTheValueOrKeepsTheLine) {
    const ValueLineCase& c = GetParam();
    const std::string text =
        std::string("[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n") + c.line + "\n";
    const StoreDocument doc = ParseStore(text);
    // These are ASSERTs because the code below indexes into both vectors; a wrong count must stop
    // the test first.
    ASSERT_EQ(doc.sections.size(), 1u);
    ASSERT_EQ(doc.sections[0].entries.size(), 1u);
    const StoreEntry& entry = doc.sections[0].entries[0];
    if (c.expected) {
        ASSERT_TRUE(entry.value) << c.line;
        EXPECT_EQ(*entry.value, *c.expected);
        EXPECT_TRUE(doc.problems.empty());
    } else {
        EXPECT_FALSE(entry.value) << c.line;
        // An unreadable line still makes an entry, holding its exact text, so that a later write
        // can put it back where it stood.
        EXPECT_EQ(entry.keptLine, c.line);
        ASSERT_EQ(doc.problems.size(), 1u);
        EXPECT_EQ(doc.problems[0].line, 2);
    }
}

// A dword takes one to eight hex digits: 0000000e gives the bytes 0e 00 00 00, while nine digits
// are refused. A hex list takes one or two digits per byte and may end in a comma, but an empty
// item between commas is refused. The kind in hex(N) is itself hexadecimal, so hex(b) is kind 11.
// UTF-8 text turns into UTF-16: f0 9f 98 80 is U+1F600, stored as the surrogates d83d and de00,
// that is 3d d8 00 de.
INSTANTIATE_TEST_SUITE_P(
    Forms, ValueLineTest,
    ::testing::Values(
        ValueLineCase{"\"A\"=dword:0000000e", V(u"A", kKindDword, {0x0e, 0, 0, 0})},
        ValueLineCase{"\"A\"=DWORD:FFFFFFFF", V(u"A", kKindDword, {0xff, 0xff, 0xff, 0xff})},
        ValueLineCase{"\"A\"=dword:1", V(u"A", kKindDword, {1, 0, 0, 0})},
        ValueLineCase{"  \"A\" = dword:00000001  ", V(u"A", kKindDword, {1, 0, 0, 0})},
        ValueLineCase{"\"A\"=dword:123456789", std::nullopt},
        ValueLineCase{"\"A\"=dword:", std::nullopt},
        ValueLineCase{"\"A\"=dword:12g4", std::nullopt},
        ValueLineCase{"\"A\"=\"14\"", V(u"A", kKindText, {'1', 0, '4', 0, 0, 0})},
        ValueLineCase{"\"A\"=\"\"", V(u"A", kKindText, {0, 0})},
        ValueLineCase{"\"A\"=\"a\\\\b\\\"c\"",
                      V(u"A", kKindText, {'a', 0, '\\', 0, 'b', 0, '"', 0, 'c', 0, 0, 0})},
        ValueLineCase{"\"A\"=\"x\\ny\\r\"",
                      V(u"A", kKindText, {'x', 0, '\n', 0, 'y', 0, '\r', 0, 0, 0})},
        ValueLineCase{"\"A\"=\"\xce\xa9\"", V(u"A", kKindText, {0xa9, 0x03, 0, 0})},
        ValueLineCase{"\"A\"=\"\xf0\x9f\x98\x80\"",
                      V(u"A", kKindText, {0x3d, 0xd8, 0x00, 0xde, 0, 0})},
        ValueLineCase{"\"A\"=\"\xc0\xaf\"", std::nullopt},      // overlong form
        ValueLineCase{"\"A\"=\"\xed\xa0\x80\"", std::nullopt},  // encoded surrogate
        ValueLineCase{"\"A\"=\"\xf0\x9f\x98\"", std::nullopt},  // cut short
        ValueLineCase{"\"A\"=\"x\\q\"", std::nullopt},          // unknown escape
        ValueLineCase{"\"A\"=\"x\" y", std::nullopt}, ValueLineCase{"\"A\"=\"x", std::nullopt},
        ValueLineCase{"\"A\"=hex:01,ff,0", V(u"A", kKindBytes, {0x01, 0xff, 0x00})},
        ValueLineCase{"\"A\"=hex: 01 , 02 ,", V(u"A", kKindBytes, {0x01, 0x02})},
        ValueLineCase{"\"A\"=hex:", V(u"A", kKindBytes, {})},
        ValueLineCase{"\"A\"=hex:01,,02", std::nullopt},
        ValueLineCase{"\"A\"=hex:123", std::nullopt}, ValueLineCase{"\"A\"=hex:0x", std::nullopt},
        ValueLineCase{"\"A\"=hex(1):31,00,00,00", V(u"A", kKindText, {0x31, 0, 0, 0})},
        ValueLineCase{"\"A\"=hex(b):01", V(u"A", 11, {0x01})},
        ValueLineCase{"\"A\"=hex(zz):01", std::nullopt},
        ValueLineCase{"\"A\"=hex(1:01", std::nullopt},
        ValueLineCase{"\"A\"=hex:01,\\\n  02,03", V(u"A", kKindBytes, {1, 2, 3})},
        ValueLineCase{"\"A\"=hex:01,\\\n  02,\\\n  03", V(u"A", kKindBytes, {1, 2, 3})},
        ValueLineCase{"@=\"x\"", V(u"", kKindText, {'x', 0, 0, 0})},
        ValueLineCase{"\"Na\\\"me\"=dword:00000002", V(u"Na\"me", kKindDword, {2, 0, 0, 0})},
        ValueLineCase{"\"A\"=-", std::nullopt}, ValueLineCase{"\"A\"=str:x", std::nullopt},
        ValueLineCase{"\"A\"dword:1", std::nullopt}, ValueLineCase{"A=dword:1", std::nullopt}),
    [](const ::testing::TestParamInfo<ValueLineCase>& info) {
        // Many lines reduce to similar words, so the index keeps them apart: the third case,
        // "A"=dword:1, becomes A_dword_1_2.
        return CaseName(info.param.line, info.index);
    });

TEST(StoreFormat, HexWithoutItsContinuationLineIsKeptAndTheNextSectionStillCounts) {
    // The trailing backslash asks for a continuation, but a section header follows. Joining the
    // two would lose that header and put SurroundingGutter under the wrong key.
    const StoreDocument doc = ParseStore(
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
        "\"A\"=hex:01,\\\n"
        "[HKEY_CURRENT_USER\\software\\Velmora]\n"
        "\"SurroundingGutter\"=dword:00000004\n");
    ASSERT_EQ(doc.sections.size(), 2u);
    // The backslash stays in the kept text, since the line has to be written back as it was read.
    EXPECT_EQ(doc.sections[0].entries[0].keptLine, "\"A\"=hex:01,\\");
    ASSERT_NE(FindStoreValue(doc, u"software\\Velmora", u"SurroundingGutter"), nullptr);
    ASSERT_EQ(doc.problems.size(), 1u);
    EXPECT_EQ(doc.problems[0].line, 2);
}

// Everything that cannot be read stays in its place, values under a header that
// cannot be read are not taken for the previous key, and writing the document
// back gives the same document.
TEST(StoreFormat, KeepsUnreadableLinesInPlaceAndRoundTrips) {
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n"
        "junk before any section\r\n"
        "\"Early\"=dword:00000001\r\n"
        "; a comment\r\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n"
        "\"Flags\"=dword:d1140040\r\n"
        "this line is damaged \xff\xfe\r\n"
        "\"FontName\"=\"DejaVu \\\"Serif\\\"\"\r\n"
        "[Velmora]\r\n"
        "\"Elsewhere\"=dword:00000005\r\n"
        "[HKEY_CURRENT_USER\\software\\Velmora]\r\n"
        "\"SurroundingGutter\"=dword:0000000c\r\n";
    const StoreDocument doc = ParseStore(text);
    // Early is a well-formed value, yet it stands before the first section and so belongs to no
    // key. It is kept as text instead of being read.
    EXPECT_EQ(doc.keptPreamble,
              (std::vector<std::string>{"junk before any section", "\"Early\"=dword:00000001",
                                        "; a comment"}));
    ASSERT_EQ(doc.sections.size(), 2u);
    const auto& product = doc.sections[0].entries;
    // The five entries are Flags, the damaged line, FontName, the header without a root and the
    // value under it. That header opens no section of its own; it and its value stay here as kept
    // lines.
    ASSERT_EQ(product.size(), 5u);
    EXPECT_EQ(product[1].keptLine, "this line is damaged \xff\xfe");
    EXPECT_EQ(product[3].keptLine, "[Velmora]");
    EXPECT_EQ(product[4].keptLine, "\"Elsewhere\"=dword:00000005");
    EXPECT_EQ(FindStoreValue(doc, u"Velmora", u"Elsewhere"), nullptr);
    ASSERT_NE(FindStoreValue(doc, u"Velmora\\Kelvo-English", u"FontName"), nullptr);
    ASSERT_EQ(doc.problems.size(), 5u);
    EXPECT_EQ(doc.problems[0].line, 2);
    EXPECT_EQ(doc.problems[4].line, 10);

    const std::string written = SerializeStore(doc);
    const StoreDocument again = ParseStore(written);
    EXPECT_EQ(again.keptPreamble, doc.keptPreamble);
    EXPECT_EQ(again.sections, doc.sections);
    // Only the number of problems is compared, because the writer can add blank lines around
    // headers and so shift line numbers.
    EXPECT_EQ(again.problems.size(), doc.problems.size());
    // A second write must change nothing, or a file would drift a little with each save.
    EXPECT_EQ(SerializeStore(again), written);
}

// A kept line ending in a backslash must not take the next kept line as its
// continuation once the blank line between them is gone (found by fuzzing).
TEST(StoreFormat, AKeptLineEndingInABackslashStaysApartFromTheNext) {
    const StoreDocument doc = ParseStore(
        "[HKEY_CURRENT_USER\\K]\n"
        "\"A\"=hex:zz,\\\n"
        "\n"
        "  16,\n");
    // The blank line ends the continuation, so the bad hex line and the nameless line after it
    // count as two problems. The second parse has to find the same two.
    ASSERT_EQ(doc.problems.size(), 2u);
    const StoreDocument again = ParseStore(SerializeStore(doc));
    EXPECT_EQ(again.sections, doc.sections);
    EXPECT_EQ(again.problems.size(), 2u);
}

// A file saved by an editor that marks UTF-8 with a byte order mark.
TEST(StoreFormat, ALeadingByteOrderMarkIsSkipped) {
    // The mark stands once before the version line and once directly before a section header. In
    // the second text a mark left in place would spoil the header, and A would not be found under
    // K.
    for (const char* text : {"\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:00000001\n",
                             "\xEF\xBB\xBF[HKEY_CURRENT_USER\\K]\n\"A\"=dword:00000001\n"}) {
        const StoreDocument doc = ParseStore(text);
        EXPECT_TRUE(doc.problems.empty());
        EXPECT_TRUE(doc.keptPreamble.empty());
        EXPECT_NE(FindStoreValue(doc, u"K", u"A"), nullptr);
    }
}

// UTF-16LE bytes with a byte order mark, as the registry editor writes its files.
std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    // Units are split one by one with the low byte first, so U+05E9 becomes e9 05. Nothing is
    // validated, which lets a caller put an unpaired surrogate into the file.
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A file in the registry editor's own form is read, and written back whole in
// that form: never UTF-8 lines around UTF-16 ones.
TEST(StoreFormat, AUtf16FileIsReadAndWrittenBackAsUtf16) {
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n"
        u"\"FontName\"=\"\u05e9\u05dc\u05d5\u05dd Serif\"\r\n"
        u"\"Flags\"=dword:d1140040\r\n"
        u"odd \xd800 line\r\n";
    StoreDocument doc = ParseStore(Utf16File(text));
    EXPECT_EQ(doc.encoding, StoreEncoding::Utf16Le);
    ASSERT_EQ(doc.problems.size(), 1u);
    EXPECT_EQ(doc.problems[0].line, 6);
    const StoreValue* face = FindStoreValue(doc, kProductKey, u"FontName");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->data, (Bytes{0xe9, 0x05, 0xdc, 0x05, 0xd5, 0x05, 0xdd, 0x05, ' ', 0, 'S',
                                 0,    'e',  0,    'r',  0,    'i',  0,    'f',  0,   0, 0}));
    ASSERT_NE(FindStoreValue(doc, kProductKey, u"Flags"), nullptr);

    // The added value is expected after the odd line, at the end of the section, and in UTF-16
    // like the lines around it.
    ASSERT_TRUE(SetStoreValue(doc, kProductKey, V(u"Day", kKindDword, {1, 0, 0, 0})));
    EXPECT_EQ(SerializeStore(doc), Utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n"
                                             u"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n"
                                             u"\"FontName\"=\"\u05e9\u05dc\u05d5\u05dd Serif\"\r\n"
                                             u"\"Flags\"=dword:d1140040\r\n"
                                             u"odd \xd800 line\r\n"
                                             u"\"Day\"=dword:00000001\r\n"));
}

TEST(StoreFormat, LinesMayEndInACarriageReturnAlone) {
    // The double carriage return is one line end followed by a blank line. The backslash before a
    // single carriage return must also work as a continuation, giving B the bytes 01 02.
    const StoreDocument doc = ParseStore(
        "Windows Registry Editor Version 5.00\r\r"
        "[HKEY_CURRENT_USER\\K]\r\"A\"=dword:00000001\r\"B\"=hex:01,\\\r  02\r");
    EXPECT_TRUE(doc.problems.empty());
    ASSERT_NE(FindStoreValue(doc, u"K", u"A"), nullptr);
    const StoreValue* b = FindStoreValue(doc, u"K", u"B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->data, (Bytes{1, 2}));
    // No line feed and no mark occur in this text, and neither lack may sway the choice of
    // encoding.
    EXPECT_EQ(doc.encoding, StoreEncoding::Utf8);
}

TEST(StoreFormat, WritesEachKindInItsReadableForm) {
    StoreDocument doc;
    // The low byte comes first, so 40 00 14 d1 is written as d1140040.
    ASSERT_TRUE(SetStoreValue(doc, u"Velmora\\Kelvo-English",
                              V(u"Flags", kKindDword, {0x40, 0, 0x14, 0xd1})));
    // The quote and the line feed need escapes to stay within one quoted line; the unit 03a9 is
    // written as the UTF-8 bytes ce a9.
    ASSERT_TRUE(SetStoreValue(doc, u"Velmora\\Kelvo-English",
                              V(u"Face", kKindText, {'a', 0, '"', 0, '\n', 0, 0xa9, 0x03, 0, 0})));
    ASSERT_TRUE(
        SetStoreValue(doc, u"Velmora\\Kelvo-English", V(u"Bytes", kKindBytes, {0x01, 0xab})));
    // Data that the readable forms cannot hold exactly keeps its kind as hex(N).
    ASSERT_TRUE(SetStoreValue(doc, u"Velmora\\Kelvo-English", V(u"Odd", kKindText, {'a', 0, 0})));
    // The unit d800 is half of a surrogate pair and cannot be written as UTF-8 text.
    ASSERT_TRUE(
        SetStoreValue(doc, u"Velmora\\Kelvo-English", V(u"Lone", kKindText, {0x00, 0xd8, 0, 0})));
    // The zero unit between a and b would end a quoted text early, so the whole value goes out as
    // bytes.
    ASSERT_TRUE(SetStoreValue(doc, u"Velmora\\Kelvo-English",
                              V(u"Inner0", kKindText, {'a', 0, 0, 0, 'b', 0, 0, 0})));
    // Two bytes are too few for a dword. Writing dword:00000201 would read back as four bytes, so
    // hex(4) keeps both the kind and the length.
    ASSERT_TRUE(SetStoreValue(doc, u"Velmora\\Kelvo-English", V(u"Short", kKindDword, {1, 2})));
    EXPECT_EQ(SerializeStore(doc),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
              "\"Flags\"=dword:d1140040\n"
              "\"Face\"=\"a\\\"\\n\xce\xa9\"\n"
              "\"Bytes\"=hex:01,ab\n"
              "\"Odd\"=hex(1):61,00,00\n"
              "\"Lone\"=hex(1):00,d8,00,00\n"
              "\"Inner0\"=hex(1):61,00,00,00,62,00,00,00\n"
              "\"Short\"=hex(4):01,02\n");
    EXPECT_EQ(ParseStore(SerializeStore(doc)).sections, doc.sections);
}

TEST(StoreFormat, LongHexRunsOverSeveralLinesAndReadsBack) {
    Bytes data(200);
    // The cast wraps at 256, so byte 37 is 259 - 256 = 3. As 7 shares no factor with 256, the 200
    // bytes are all different and a lost or swapped one shows.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    StoreDocument doc;
    ASSERT_TRUE(SetStoreValue(doc, u"K", V(u"DevMode", kKindBytes, data)));
    const std::string text = SerializeStore(doc);
    // This is the break the parser joins again: a comma, a backslash, the line end and two spaces
    // of indent.
    EXPECT_NE(text.find(",\\\n  "), std::string::npos);
    const StoreDocument parsed = ParseStore(text);
    const StoreValue* back = FindStoreValue(parsed, u"K", u"DevMode");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data, data);
}

TEST(StoreFormat, NamesAndKeysMatchWithoutCaseAndTheLastRepeatCounts) {
    // The same key appears twice in different case, and so does the font size value, once in each
    // section. The accented name tests that case is ignored beyond ASCII too.
    const StoreDocument doc = ParseStore(
        "[HKEY_CURRENT_USER\\VELMORA\\kelvo-english]\n"
        "\"fontsize\"=dword:00000001\n"
        "\"\xc3\xa9t\xc3\xa9\"=dword:00000003\n"
        "[hkey_current_user\\Velmora\\Kelvo-English]\n"
        "\"FONTSIZE\"=dword:00000002\n");
    const StoreValue* size = FindStoreValue(doc, u"Velmora\\Kelvo-English", u"FontSize");
    ASSERT_NE(size, nullptr);
    // Both sections count as one key, and the value from the later one wins: 2, not 1.
    EXPECT_EQ(size->data[0], 2);
    EXPECT_NE(FindStoreValue(doc, u"Velmora\\Kelvo-English", u"\u00c9T\u00c9"), nullptr);
    // A name has to match in full; a mere beginning of a stored name finds nothing.
    EXPECT_EQ(FindStoreValue(doc, u"Velmora\\Kelvo-English", u"FontSiz"), nullptr);
}

TEST(StoreFormat, SettingAValueUpdatesItInPlaceKeepingItsSpelling) {
    StoreDocument doc = ParseStore(
        "[HKEY_CURRENT_USER\\K]\n"
        "\"fontSIZE\"=dword:00000001\n"
        "\"Other\"=dword:00000007\n");
    // The lower-case key finds section K, and the data changes from 1 to 9 while the file's own
    // spelling, fontSIZE, stays.
    ASSERT_TRUE(SetStoreValue(doc, u"k", V(u"FontSize", kKindDword, {9, 0, 0, 0})));
    // A name not found in the section is added after its last entry.
    ASSERT_TRUE(SetStoreValue(doc, u"k", V(u"New", kKindDword, {5, 0, 0, 0})));
    // A key path not found gets a new section at the end, and empty data is written as hex: with
    // nothing after it.
    ASSERT_TRUE(SetStoreValue(doc, u"Other\\Key", V(u"X", kKindBytes, {})));
    EXPECT_EQ(SerializeStore(doc),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\K]\n"
              "\"fontSIZE\"=dword:00000009\n"
              "\"Other\"=dword:00000007\n"
              "\"New\"=dword:00000005\n"
              "\n[HKEY_CURRENT_USER\\Other\\Key]\n"
              "\"X\"=hex:\n");
}

// A value set in a section that is followed by a header the parser cannot take
// (a foreign root, a header without its bracket) must land where a fresh parse
// finds it, and setting it again must replace it instead of adding a line.
TEST(StoreFormat, AValueSetBeforeAnUnreadableHeaderIsReadBack) {
    // The broken header is held as a kept line inside the section before it, whereas the one with
    // a foreign root is well formed. The third text has both in a row and no value of its own in
    // the first section.
    for (const char* text : {
             "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
             "\"Flags\"=dword:00000040\n"
             "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
             "\"Other\"=dword:00000001\n",
             "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
             "\"Flags\"=dword:00000040\n"
             "[HKEY_CURRENT_USER\\Velmora\\Broken\n",
             "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
             "[HKEY_CURRENT_USER\\Velmora\\Broken\n"
             "[HKEY_LOCAL_MACHINE\\Software\\Other]\n",
         }) {
        StoreDocument doc = ParseStore(text);
        const size_t problems = doc.problems.size();
        // If Day were put behind the broken header, the next parse would treat it as a line under
        // that header and not as a value of this key.
        ASSERT_TRUE(
            SetStoreValue(doc, u"Velmora\\Kelvo-English", V(u"Day", kKindDword, {7, 0, 0, 0})));
        const std::string written = SerializeStore(doc);
        StoreDocument again = ParseStore(written);
        const StoreValue* day = FindStoreValue(again, u"Velmora\\Kelvo-English", u"Day");
        ASSERT_NE(day, nullptr) << written;
        EXPECT_EQ(day->data, (Bytes{7, 0, 0, 0}));
        // An equal count shows that the new line was not itself taken for an unreadable one.
        EXPECT_EQ(again.problems.size(), problems) << written;
        ASSERT_TRUE(
            SetStoreValue(again, u"Velmora\\Kelvo-English", V(u"Day", kKindDword, {7, 0, 0, 0})));
        // Setting the same value again must leave the text unchanged; a second Day line would show
        // here.
        EXPECT_EQ(SerializeStore(again), written);
    }
}

TEST(StoreFormat, RefusesNamesTheFileCannotHold) {
    StoreDocument doc;
    // An unpaired surrogate in a name has no UTF-8 form, so the written line could not give the
    // name back.
    EXPECT_FALSE(SetStoreValue(doc, u"K", V(std::u16string(1, char16_t(0xd800)), kKindBytes, {})));
    // A line feed in the path would split the header over two lines.
    EXPECT_FALSE(SetStoreValue(doc, u"K\nL", V(u"A", kKindBytes, {})));
    // A key path with an empty key name would be written as a header naming none.
    for (std::u16string_view path : {u"K\\", u"\\K", u"K\\\\L"}) {
        EXPECT_FALSE(SetStoreValue(doc, path, V(u"A", kKindBytes, {})));
    }
    // A refused call must not leave an empty section behind, as that would be written out as a
    // header.
    EXPECT_TRUE(doc.sections.empty());
}

// The bytes of a file in one of the forms a settings file may take: the text
// (whose line ends are LF) with the form's line ends, encoding and mark.
struct FileForm {
    // Also serves as the GoogleTest case name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    StoreEncoding encoding;
    bool mark;
    // Put in for each LF of the text by InForm; the parser must report the same string in lineEnd.
    const char* lineEnd;
};

// Works in two passes: line ends are replaced while the text is still UTF-16, then the units are
// encoded. In this order a CR or LF also gets its two bytes in the UTF-16 forms.
std::string InForm(std::u16string_view text, const FileForm& form) {
    std::string bytes;
    if (form.mark) {
        // The UTF-16 marks are the same unit, U+FEFF, in the two byte orders; the UTF-8 mark is
        // that character in three bytes.
        bytes = form.encoding == StoreEncoding::Utf16Le   ? "\xFF\xFE"
                : form.encoding == StoreEncoding::Utf16Be ? "\xFE\xFF"
                                                          : "\xEF\xBB\xBF";
    }
    std::u16string lines;
    for (char16_t unit : text) {
        if (unit != u'\n') {
            lines += unit;
            continue;
        }
        for (const char* c = form.lineEnd; *c; ++c) lines += static_cast<char16_t>(*c);
    }
    for (char16_t unit : lines) {
        switch (form.encoding) {
            case StoreEncoding::Utf16Le:
                bytes += static_cast<char>(unit & 0xFF);
                bytes += static_cast<char>(unit >> 8);
                break;
            // High byte first: U+05E9 becomes 05 e9, the reverse of the case above.
            case StoreEncoding::Utf16Be:
                bytes += static_cast<char>(unit >> 8);
                bytes += static_cast<char>(unit & 0xFF);
                break;
            default:
                if (unit < 0x80) {
                    bytes += static_cast<char>(unit);
                } else {  // the two-byte UTF-8 form, enough for the Hebrew below
                    // The upper bits go into the first byte and the low six into the second:
                    // U+05E9 gives d7 a9. This form reaches up to U+07FF, so text passed in for
                    // UTF-8 must stay below that.
                    bytes += static_cast<char>(0xC0 | (unit >> 6));
                    bytes += static_cast<char>(0x80 | (unit & 0x3F));
                }
        }
    }
    return bytes;
}

class FileFormTest : public ::testing::TestWithParam<FileForm> {};

// Each form is read whole, and a write keeps its encoding, its mark or the lack
// of one, and its line ends: a form that is not the program's own is not turned
// into it, and no line of it is lost to a misread encoding.
TEST_P(FileFormTest, IsReadAndWrittenBackInItsOwnForm) {
    const FileForm& form = GetParam();
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\n\n"
        u"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
        u"\"FontName\"=\"\u05e9\u05dc\u05d5\u05dd Serif\"\n"
        u"\"Day\"=dword:000b3b0a\n"
        u"\"Bookmarks\"=hex:01,02,\\\n  03\n";
    StoreDocument doc = ParseStore(InForm(text, form));
    EXPECT_EQ(doc.encoding, form.encoding);
    // The missing mark matters as much as its presence: a write that added one would change the
    // file's form.
    EXPECT_EQ(doc.byteOrderMark, form.mark);
    EXPECT_EQ(doc.lineEnd, form.lineEnd);
    // The streamed part is evaluated only if the check fails, and then problems has an entry for
    // front() to return.
    EXPECT_TRUE(doc.problems.empty())
        << doc.problems.front().line << " " << doc.problems.front().reason;
    const StoreValue* face = FindStoreValue(doc, kProductKey, u"FontName");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->data, (Bytes{0xe9, 0x05, 0xdc, 0x05, 0xd5, 0x05, 0xdd, 0x05, ' ', 0, 'S',
                                 0,    'e',  0,    'r',  0,    'i',  0,    'f',  0,   0, 0}));
    const StoreValue* day = FindStoreValue(doc, kProductKey, u"Day");
    ASSERT_NE(day, nullptr);
    // The number 000b3b0a is stored low byte first, whatever the byte order of the file itself.
    EXPECT_EQ(day->data, (Bytes{0x0a, 0x3b, 0x0b, 0}));
    ASSERT_NE(FindStoreValue(doc, kProductKey, u"Bookmarks"), nullptr);
    EXPECT_EQ(FindStoreValue(doc, kProductKey, u"Bookmarks")->data, (Bytes{1, 2, 3}));

    ASSERT_TRUE(SetStoreValue(doc, kProductKey, V(u"Lesson", kKindDword, {1, 1, 0, 0})));
    // The output differs from the input in two places: Lesson is added at the end, and the
    // Bookmarks bytes, read from two lines, now fit on one. The bytes 01 01 00 00 are written as
    // 00000101.
    EXPECT_EQ(SerializeStore(doc), InForm(u"Windows Registry Editor Version 5.00\n\n"
                                          u"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
                                          u"\"FontName\"=\"\u05e9\u05dc\u05d5\u05dd Serif\"\n"
                                          u"\"Day\"=dword:000b3b0a\n"
                                          u"\"Bookmarks\"=hex:01,02,03\n"
                                          u"\"Lesson\"=dword:00000101\n",
                                          form));
}

// The forms without a mark leave the parser to tell the encoding from the bytes alone, in both
// byte orders. The line ends vary separately, so that neither property can be inferred from the
// other.
INSTANTIATE_TEST_SUITE_P(
    Forms, FileFormTest,
    ::testing::Values(FileForm{"Utf16LeMarkCrLf", StoreEncoding::Utf16Le, true, "\r\n"},
                      FileForm{"Utf16LeNoMarkCrLf", StoreEncoding::Utf16Le, false, "\r\n"},
                      FileForm{"Utf16LeNoMarkLf", StoreEncoding::Utf16Le, false, "\n"},
                      FileForm{"Utf16BeMarkCrLf", StoreEncoding::Utf16Be, true, "\r\n"},
                      FileForm{"Utf16BeNoMarkCrLf", StoreEncoding::Utf16Be, false, "\r\n"},
                      FileForm{"Utf16BeNoMarkCr", StoreEncoding::Utf16Be, false, "\r"},
                      FileForm{"Utf8Lf", StoreEncoding::Utf8, false, "\n"},
                      FileForm{"Utf8CrLf", StoreEncoding::Utf8, false, "\r\n"},
                      FileForm{"Utf8Cr", StoreEncoding::Utf8, false, "\r"},
                      FileForm{"Utf8MarkCrLf", StoreEncoding::Utf8, true, "\r\n"}),
    [](const ::testing::TestParamInfo<FileForm>& info) { return std::string(info.param.name); });

// Bytes that are neither UTF-8 nor UTF-16 text are not read line by line (which
// would rewrite all of them): the document is empty and says so.
TEST(StoreFormat, AFileThatIsNeitherUtf8NorUtf16IsNotRead) {
    std::string utf32;
    for (char c : std::string_view("[HKEY_CURRENT_USER\\K]\r\n\"A\"=dword:00000001\r\n")) {
        // Three zero bytes after each ASCII character make UTF-32 with the low byte first. The
        // braces build a string from the four characters, zeros included.
        utf32 += std::string{c, '\0', '\0', '\0'};
    }
    // The literal is split after 7f because E is a hex digit and would be read as part of the
    // escape. The length is passed because conversion from a plain literal would stop at the first
    // zero byte.
    const std::string binary(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\0\n[HKEY_CURRENT_USER\\K]\n",
        23);
    for (const std::string& bytes : {utf32, "\xFF\xFE\0\0" + utf32, binary}) {
        const StoreDocument doc = ParseStore(bytes);
        EXPECT_EQ(doc.encoding, StoreEncoding::Unknown);
        EXPECT_TRUE(doc.sections.empty());
        EXPECT_TRUE(doc.keptPreamble.empty());
        // One problem stands for the whole file, not one for each line.
        EXPECT_EQ(doc.problems.size(), 1u);
    }
}

// A full registry export holds keys of other roots and key deletions: they are
// kept as they stand without a word, never read, and never receive our values.
// Only a line that cannot be read is reported, wherever it stands.
TEST(StoreFormat, SectionsOfAnExportThatAreNotOursAreKeptSilently) {
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\Velmora\\Kelvo-English]\r\n"
        "\"Day\"=dword:00000005\r\n"
        "\"Bookmarks\"=hex:01,\\\r\n"
        "  02\r\n"
        "\"Gone\"=-\r\n"
        "@=\"default\"\r\n"
        "\r\n"
        "[-HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n"
        "\"Flags\"=dword:00000040\r\n"
        "\r\n"
        "[HKEY_USERS\\S-1-5-18\\Software]\r\n"
        "this line is damaged\r\n";
    StoreDocument doc = ParseStore(text);
    ASSERT_EQ(doc.problems.size(), 1u);
    EXPECT_EQ(doc.problems[0].line, 16);
    ASSERT_EQ(doc.sections.size(), 4u);
    EXPECT_EQ(doc.sections[0].foreignHeader, "[HKEY_LOCAL_MACHINE\\Velmora\\Kelvo-English]");
    EXPECT_EQ(doc.sections[1].foreignHeader, "[-HKEY_CURRENT_USER\\Velmora\\Kelvo-English]");
    // An empty foreignHeader marks a section that belongs to the current user's root and can be
    // searched and changed.
    EXPECT_EQ(doc.sections[2].foreignHeader, "");
    const StoreValue* day = FindStoreValue(doc, kProductKey, u"Day");
    // The other root has the same path and a Day value, so a lookup by path alone would wrongly
    // find 5.
    EXPECT_EQ(day, nullptr);
    ASSERT_NE(FindStoreValue(doc, kProductKey, u"Flags"), nullptr);
    // Even the hex value broken over two lines comes back as it was, while in a section of our own
    // those bytes would be joined on one line.
    EXPECT_EQ(SerializeStore(doc), text);

    // Day must go into the third section, although the first has the same path and already holds a
    // value of that name.
    ASSERT_TRUE(SetStoreValue(doc, kProductKey, V(u"Day", kKindDword, {9, 0, 0, 0})));
    const std::string written = SerializeStore(doc);
    const StoreDocument again = ParseStore(written);
    EXPECT_EQ(again.sections[0], doc.sections[0]);
    ASSERT_NE(FindStoreValue(again, kProductKey, u"Day"), nullptr);
    EXPECT_EQ(FindStoreValue(again, kProductKey, u"Day")->data, (Bytes{9, 0, 0, 0}));
    EXPECT_EQ(again.problems.size(), 1u);
}

// Section headers that name no key are reported with the lines under them, and
// those lines are never taken for a key: among them a header with a stray
// backslash, which names a key of an empty name.
TEST(StoreFormat, HeadersThatNameNoKeyAreReported) {
    // The reason is a fragment looked for inside the reported message, so the wording around it
    // may change.
    const struct Case {
        const char* header;
        const char* reason;
    } cases[] = {
        {"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English\\]", "backslash"},
        {"[HKEY_CURRENT_USER\\Velmora\\\\Kelvo-English]", "backslash"},
        {"[HKEY_CURRENT_USER\\]", "backslash"},
        {"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English", "closing bracket"},
        {"[Velmora\\Kelvo-English]", "root key"},
        {"[HKEY_\\Velmora]", "root key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const StoreDocument doc =
            ParseStore(std::string(c.header) + "\n\"Flags\"=dword:00000040\n");
        ASSERT_EQ(doc.problems.size(), 2u);
        EXPECT_EQ(doc.problems[0].line, 1);
        EXPECT_NE(doc.problems[0].reason.find(c.reason), std::string::npos)
            << doc.problems[0].reason;
        EXPECT_EQ(doc.problems[1].line, 2);
        // The first two headers differ from the product key by one backslash; they must not be
        // repaired into it.
        EXPECT_EQ(FindStoreValue(doc, kProductKey, u"Flags"), nullptr);
    }
}

// A zero inside a text value would end the text there when it is read: the line
// is kept whole and reported, in UTF-8 and in UTF-16 alike.
TEST(StoreFormat, ANulInsideATextValueIsReportedAndKept) {
    // The length counts the NUL and what follows it; without it the string would end after 18
    // characters, at DejaVu.
    const std::string line("\"FontName\"=\"DejaVu\0Serif\"", 25);
    for (const FileForm& form : {FileForm{"Utf8", StoreEncoding::Utf8, false, "\n"},
                                 FileForm{"Utf16Le", StoreEncoding::Utf16Le, true, "\r\n"}}) {
        SCOPED_TRACE(form.name);
        std::u16string text = u"[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n";
        // The line is pure ASCII plus the NUL, so widening it character by character gives correct
        // UTF-16.
        for (char c : line) text += static_cast<char16_t>(c);
        text += u"\n";
        const StoreDocument doc = ParseStore(InForm(text, form));
        ASSERT_EQ(doc.problems.size(), 1u);
        EXPECT_EQ(doc.problems[0].line, 2);
        EXPECT_NE(doc.problems[0].reason.find("NUL"), std::string::npos);
        // Finding a value here would mean that a shortened name, DejaVu, had been accepted.
        EXPECT_EQ(FindStoreValue(doc, kProductKey, u"FontName"), nullptr);
        ASSERT_EQ(doc.sections.size(), 1u);
        ASSERT_EQ(doc.sections[0].entries.size(), 1u);
        // Both are std::string, so the comparison runs past the NUL. The kept text is the same for
        // both forms, although one file was UTF-16.
        EXPECT_EQ(doc.sections[0].entries[0].keptLine, line);
    }
}

}  // namespace
}  // namespace kelvo

// The font dialog's rules without a display: the size list and the
// preselection, the sample alphabet, the size digits and what OK stores.
#include "font_dialog/font_choice.h"
#include "font_dialog/zoom_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

// Widens byte by byte, which is right for ASCII only; a UTF-8 letter of two bytes would become two
// units.
std::u16string U16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The copy checks no length and writes no terminator. The face may have at most 31 units, and the
// zero after it comes from the initial state of FontSpec.
FontSpec SpecOf(const std::string& face, int32_t pointSize) {
    FontSpec spec;
    std::copy(face.begin(), face.end(), spec.faceName);
    spec.pointSize = pointSize;
    return spec;
}

// Must stay in sorted order: where a stored name fits several faces, the first of them is the one
// selected.
const std::vector<std::u16string> kSortedFaces = {u"Arial", u"DejaVu Sans", u"DejaVu Sans Mono",
                                                  u"DejaVu Serif", u"Liberation Mono"};

// What the dialog shows first for a font choice: which face and which size are
// selected, and where a size outside the table goes.
struct PreselectionCase {
    std::string face;
    int32_t pointSize;
    std::string selectedFace;  // empty = none selected
    std::vector<int> sizes;    // the size list in order
    std::string selectedSize;  // empty = none selected
};

// Written out here and not taken from SizeListTexts, so that a change to the size table shows up
// as a failure.
const std::vector<int> kTable = {10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72};

// The size goes in front of the entry with index at, so TableWith(13, 3) puts 13 between 12 and
// 14. The caller has to pick the index that keeps the list ascending.
std::vector<int> TableWith(int size, size_t at) {
    std::vector<int> sizes = kTable;
    sizes.insert(sizes.begin() + static_cast<ptrdiff_t>(at), size);
    return sizes;
}

// The stored name is matched as a prefix of the listed faces, without regard to case: "dejavu se"
// finds DejaVu Serif, "DEJAVU" fits three faces and takes the first, and the empty name takes the
// first of all. The reverse does not count, so "Arial Black" does not find Arial. An unlisted size
// gets its own entry from 1 to 72: 1, 8, 13 and 30 do, while 0, 73 and 100 leave the table as it
// is with nothing selected.
TEST(FontChoice, PreselectionOfFaceAndSize) {
    const PreselectionCase cases[] = {
        {"DejaVu Sans", 13, "DejaVu Sans", TableWith(13, 3), "13"},
        {"dejavu se", 8, "DejaVu Serif", TableWith(8, 0), "8"},
        {"DEJAVU", 100, "DejaVu Sans", kTable, ""},
        {"", 0, "Arial", kTable, ""},
        {"Lib", 12, "Liberation Mono", kTable, "12"},
        {"DejaVu Sans M", 72, "DejaVu Sans Mono", kTable, "72"},
        {"Zapf", 73, "", kTable, ""},
        {"A", 1, "Arial", TableWith(1, 0), "1"},
        {"Arial Black", 30, "", TableWith(30, 11), "30"},
    };
    for (const PreselectionCase& c : cases) {
        SCOPED_TRACE(c.face + " " + std::to_string(c.pointSize));
        const FontSpec spec = SpecOf(c.face, c.pointSize);
        const int face = PreselectedFace(kSortedFaces, spec);
        // A negative index means no selection. It is turned into the empty text, which the cases
        // use for the same thing.
        EXPECT_EQ(face < 0 ? std::u16string() : kSortedFaces[static_cast<size_t>(face)],
                  U16(c.selectedFace));

        const std::vector<std::u16string> sizes = SizeListTexts(c.pointSize);
        std::vector<std::u16string> expected;
        for (int s : c.sizes) expected.push_back(U16(std::to_string(s)));
        EXPECT_EQ(sizes, expected);
        // The index refers to the list just built for the same size, so an inserted size such as
        // 13 is found too.
        const int size = PreselectedSize(sizes, c.pointSize);
        EXPECT_EQ(size < 0 ? std::u16string() : sizes[static_cast<size_t>(size)],
                  U16(c.selectedSize));
    }
}

// With case ignored, "dejavu sans" comes before "DejaVu Serif" because a is before e. The order is
// by character code and not by language: Ä is above the ASCII letters and so ends up last, not
// beside Arial.
TEST(FontChoice, FacesSortWithoutRegardToCase) {
    std::vector<std::u16string> faces = {u"liberation", u"DejaVu Serif", u"Arial", u"dejavu sans",
                                         u"Ärger"};
    SortFaceNames(faces);
    EXPECT_EQ(faces, (std::vector<std::u16string>{u"Arial", u"dejavu sans", u"DejaVu Serif",
                                                  u"liberation", u"Ärger"}));
}

// An unset base becomes 97, the letter a, while a base that is already set, such as 224, is kept.
TEST(FontChoice, SampleAlphabetFromItsBase) {
    FontSpec spec;
    PrepareAsciiBase(spec);
    EXPECT_EQ(spec.asciiBase, 97);
    EXPECT_EQ(SampleText(spec.asciiBase), u"abcdefghijklmnopqrstuvwxyz");

    spec.asciiBase = 224;
    PrepareAsciiBase(spec);
    EXPECT_EQ(spec.asciiBase, 224);
    const std::u16string latin = SampleText(224);
    ASSERT_EQ(latin.size(), 26u);
    // 26 units from 224 on, that is 0xE0 to 0xF9.
    for (size_t i = 0; i < latin.size(); ++i) EXPECT_EQ(latin[i], 0xE0 + i);
    // 1488 is 0x5D0, the Hebrew letter alef.
    EXPECT_EQ(SampleText(1488).front(), u'\u05D0');

    // A stored base that is no character code: the units wrap at 16 bits and
    // the sample ends at a unit 0, as a zero-terminated text would.
    EXPECT_EQ(SampleText(-3), std::u16string({0xFFFD, 0xFFFE, 0xFFFF}));
    // INT32_MAX has 0xFFFF in its low 16 bits. The next unit wraps to 0 and ends the sample after
    // one.
    EXPECT_EQ(SampleText(INT32_MAX).size(), 1u);
}

// Reads an optional sign and the leading digits, and ignores what follows. Text without leading
// digits gives 0, and a number too large for 32 bits stops at the nearest limit instead of
// wrapping.
TEST(FontChoice, SizeDigits) {
    const std::pair<std::u16string, int32_t> cases[] = {
        {u"", 0},
        {u"13", 13},
        {u"72", 72},
        {u"-5", -5},
        {u"12pt", 12},
        {u"x", 0},
        {u"99999999999", INT32_MAX},
        {u"-99999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(SizeFromText(text), value);
}

// An empty face and a size of 0 both mean that nothing is selected in that list, and each leaves
// its own part of the choice alone. The base is not touched in either case.
TEST(FontChoice, OkStoresOnlyWhatWasChosen) {
    FontSpec spec = SpecOf("DejaVu", 0);
    spec.asciiBase = 224;
    ApplyFontChoice(spec, u"", 0);
    EXPECT_EQ(std::u16string(spec.faceName), u"DejaVu");
    EXPECT_EQ(spec.pointSize, 0);

    ApplyFontChoice(spec, u"DejaVu Serif", 16);
    EXPECT_EQ(std::u16string(spec.faceName), u"DejaVu Serif");
    EXPECT_EQ(spec.pointSize, 16);
    EXPECT_EQ(spec.asciiBase, 224);

    // A shorter name leaves nothing of the longer one behind.
    ApplyFontChoice(spec, u"Arial", 0);
    EXPECT_EQ(std::u16string(spec.faceName), u"Arial");
    EXPECT_EQ(spec.pointSize, 16);
}

TEST(FontChoice, FaceListKeepsOnlyNamesTheChoiceCanHold) {
    FaceList faces;
    // With its terminator this fills 32 units; one more unit and the name is left out.
    const std::u16string longest(31, u'x');
    EXPECT_TRUE(faces.Add(u"DejaVu Sans"));
    EXPECT_TRUE(faces.Add(longest));
    EXPECT_TRUE(faces.Add(longest + u"y"));  // left out, the enumeration goes on
    EXPECT_TRUE(faces.Add(u""));
    EXPECT_EQ(faces.Names(), (std::vector<std::u16string>{u"DejaVu Sans", longest}));
}

// Six listed names make three families: C059 comes under two foundries and once bare, and DejaVu
// Sans comes twice. Add returns true for a repeated name as well, because false would end the
// enumeration.
TEST(FontChoice, FaceListHasEachFamilyOnceWithoutItsFoundry) {
    FaceList faces;
    for (const char16_t* listed : {u"C059 [UKWN]", u"C059 [urw]", u"DejaVu Sans", u"C059",
                                   u"Nimbus Sans [urw]", u"DejaVu Sans"})
        EXPECT_TRUE(faces.Add(listed));
    EXPECT_EQ(faces.Names(),
              (std::vector<std::u16string>{u"C059", u"DejaVu Sans", u"Nimbus Sans"}));

    // Only a bracketed foundry at the end is taken off.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"C059 [urw]", u"C059"}, {u"Foo [a b]", u"Foo"},
        {u"[urw]", u"[urw]"},     {u" [urw]", u" [urw]"},
        {u"Foo []", u"Foo []"},   {u"Foo [x]y", u"Foo [x]y"},
        {u"Foo[x]", u"Foo[x]"},   {u"Foo [[x]", u"Foo [[x]"},
        {u"Foo", u"Foo"},         {u"", u""}};
    // A suffix is cut only if there is a name before it, a blank in front of the bracket,
    // something inside, no second opening bracket and nothing after it. Each row that comes back
    // unchanged breaks one of these conditions.
    for (const auto& [listed, family] : cases)
        EXPECT_EQ(FamilyOfListedFace(listed), family) << std::string(listed.begin(), listed.end());

    // A face stored in the foundry form is found by its family.
    const std::vector<std::u16string> sorted = {u"C059", u"DejaVu Sans"};
    // The prefix rule alone would miss this, since the stored name is longer than the listed C059.
    EXPECT_EQ(PreselectedFace(sorted, SpecOf("C059 [urw]", 0)), 0);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// chosen is the size of the font choice and zoom the size shown in its place, with 0 for no zoom.
// step is 1 for larger, -1 for smaller and 0 for a reset.
struct ZoomCase {
    const char* name;
    int32_t chosen;
    int32_t zoom;
    int step;
    int32_t expected;
};

class ZoomStepTest : public ::testing::TestWithParam<ZoomCase> {};

// A step starts from the zoom if there is one, otherwise from the choice, with a choice of 0
// counting as 12. Landing on the choice gives 0: from choice 12 and zoom 14, a step down reaches
// 12 and ends the zoom. At either end of the list the zoom keeps its value.
TEST_P(ZoomStepTest, StepsThroughTheSizeList) {
    const ZoomCase& c = GetParam();
    EXPECT_EQ(StepZoom(c.chosen, c.zoom, c.step), c.expected);
}

// The name of a case becomes part of the test's name, so it must be unique here and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomStepTest,
    ::testing::Values(
        ZoomCase{"UpFromTheChoice", 12, 0, 1, 14}, ZoomCase{"DownFromTheChoice", 12, 0, -1, 11},
        ZoomCase{"UpFromAZoom", 12, 14, 1, 16},
        ZoomCase{"BackOntoTheChoiceIsNoZoom", 12, 14, -1, 0},
        ZoomCase{"ResetFromAZoom", 12, 32, 0, 0}, ZoomCase{"TopOfTheListStays", 12, 72, 1, 72},
        ZoomCase{"BottomOfTheListStays", 12, 10, -1, 10},
        ZoomCase{"ChoiceAtTheBottomStays", 10, 0, -1, 0},
        ZoomCase{"AFiftyTwoAfterThirtyTwo", 12, 32, 1, 52},
        // A choice between listed sizes is a stop on the way.
        ZoomCase{"UnlistedChoiceIsAStop", 13, 12, 1, 0}, ZoomCase{"UnlistedChoiceUp", 13, 0, 1, 14},
        ZoomCase{"UnlistedChoiceDown", 13, 0, -1, 12},
        ZoomCase{"DefaultChoiceStepsFromTwelve", 0, 0, 1, 14},
        ZoomCase{"DefaultChoiceBackToTwelveIsNoZoom", 0, 14, -1, 0}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

// The list goes from 32 straight to 52, so 48 is not in it. 0 stands for no zoom and is therefore
// not a size.
TEST(ZoomStepTest, OnlyListedSizesAreZoomSizes) {
    EXPECT_TRUE(IsZoomSize(52));
    EXPECT_FALSE(IsZoomSize(48));
    EXPECT_FALSE(IsZoomSize(0));
    EXPECT_FALSE(IsZoomSize(-12));
}

}  // namespace
}  // namespace kelvo

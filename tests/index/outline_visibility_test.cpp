// Opening and closing sections by presses, revealing a lesson, and keeping what
// is visible and open across a new layout; each kind one table.
#include <gtest/gtest.h>

#include "outline_fixture.h"

namespace kelvo {
namespace {

using Drawing = std::vector<std::string>;

// A press on the drawn line with this text, dx right of its text's left edge;
// with an empty text, a press at (dx, y).
struct Press {
    std::string text;
    int32_t dx;
    // A section answers with the negative of its id's low bits, so id 0x8001 answers -1, and a
    // lesson entry answers with its lesson number, such as kGenesis. 0 is a press that acts on
    // nothing, and kOutlineMissed is one inside the view but below the last line.
    int32_t expect;  // OutlineClick's answer
    // Read only when text is empty; for a named line ClickOn finds the height itself.
    int32_t y = 0;
};

// Puts a Bookmarks section and one Joshua entry in front of the records, so that Joshua's lesson
// occurs twice in the stream when the book holds it too. The entry's style 0x81 has bit 7 set, so
// it is drawn without any press.
std::vector<TestTocRecord> WithBookmarks(std::vector<TestTocRecord> records) {
    records.insert(records.begin(), {{kBookmarksSectionId, kBookmarksSectionStyle, 1, "Bookmarks"},
                                     {uint16_t(kEntryLesson | kJoshua), 0x81, 2, "Joshua"}});
    return records;
}

class OutlinePressTest : public OutlineTest {
  public:
    // The presses run in order on one view, so a later one meets the lines as the earlier ones
    // left them: Genesis can be pressed only after Torah has been opened. The view must have been
    // laid out before.
    void PressLines(const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            const int32_t got =
                p.text.empty() ? OutlineClick(view.get(), p.dx, p.y) : ClickOn(p.text, p.dx);
            EXPECT_EQ(got, p.expect) << "press on '" << p.text << "' at " << p.dx;
        }
    }
};

struct ToggleCase {
    const char* name;
    std::vector<TestTocRecord> records;
    int32_t width;
    std::vector<Press> presses;
    // One string for a visible line, from the top: '+' marks a closed section, '-' an open one and
    // 'p' a lesson entry, while the further lines of a wrapped title carry no mark.
    Drawing drawn;
};

class OutlineToggle : public OutlinePressTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(OutlineToggle, PressesOpenCloseAndChoose) {
    const ToggleCase& c = GetParam();
    ASSERT_EQ(LayOut(c.records, c.width), kOutlineDone);
    PressLines(c.presses);
    EXPECT_EQ(Drawn(), c.drawn);
    // Counted afresh from the lines, so a toggle that changed a line's flag without adjusting
    // visibleCount shows up here. Bit 7 of the style marks a visible line: 0x81 >> 7 is 1, 0x01 >>
    // 7 is 0.
    int32_t visible = 0;
    for (int32_t i = 0; i < view->lineCount; ++i) visible += (view->lines[i].style >> 7) & 1;
    EXPECT_EQ(view->visibleCount, visible);
}

const Drawing kClosedBook = {"+ Torah", "+ Prophets", "+ Writings"};

// Characters are 10 pixels wide, so Torah's text ends at 50 and Genesis's at 70; a press at 70
// still hits and one at 71 does not. A lesson entry also takes presses on its icon down to -13, a
// section still at -20. Closing a section hides its descendants but keeps their own flags, so
// Former comes back as open without its children and the next press on it closes it. Style 0xC1
// starts Empty open; closing it hides Next, at the same depth, and Child, and stops at Out, which
// is further out.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineToggle,
    testing::Values(
        ToggleCase{"OpeningShowsChildren",
                   SmallBook(),
                   200,
                   {{"Torah", 1, -0x3FFE}},
                   {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        ToggleCase{"ClosingHidesThemAgain",
                   SmallBook(),
                   200,
                   {{"Torah", 1, -0x3FFE}, {"Torah", 49, -0x3FFE}},
                   kClosedBook},
        ToggleCase{"ClosingHidesGrandchildren",
                   SmallBook(),
                   200,
                   {{"Prophets", 1, -0x3FFD}, {"Former", 1, -0x3FFC}, {"Prophets", 1, -0x3FFD}},
                   kClosedBook},
        ToggleCase{"ReopeningShowsOnlyChildrenWithTheirOwnFlags",
                   SmallBook(),
                   200,
                   {{"Prophets", 1, -0x3FFD},
                    {"Former", 1, -0x3FFC},
                    {"Prophets", 1, -0x3FFD},
                    {"Prophets", 1, -0x3FFD}},
                   {"+ Torah", "- Prophets", "- Former", "+ Latter", "+ Writings"}},
        ToggleCase{"FirstPressOnAReopenedOpenChildClosesIt",
                   SmallBook(),
                   200,
                   {{"Prophets", 1, -0x3FFD},
                    {"Former", 1, -0x3FFC},
                    {"Prophets", 1, -0x3FFD},
                    {"Prophets", 1, -0x3FFD},
                    {"Former", 1, -0x3FFC}},
                   {"+ Torah", "- Prophets", "+ Former", "+ Latter", "+ Writings"}},
        ToggleCase{"LessonEntryIconAndTextEnd",
                   SmallBook(),
                   200,
                   {{"Torah", 1, -0x3FFE}, {"Genesis", -13, kGenesis}, {"Genesis", 70, kGenesis}},
                   {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        ToggleCase{"RightOfTextDoesNothing",
                   SmallBook(),
                   200,
                   {{"Torah", 51, 0}, {"Torah", 1, -0x3FFE}, {"Genesis", 71, 0}},
                   {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        ToggleCase{"LeftOfSectionIconToggles",
                   SmallBook(),
                   200,
                   {{"Prophets", 1, -0x3FFD}, {"Former", -20, -0x3FFC}},
                   {"+ Torah", "- Prophets", "- Former", "p Joshua", "p Judges", "+ Latter",
                    "+ Writings"}},
        ToggleCase{"LeftOfEntryIconDoesNothing",
                   SmallBook(),
                   200,
                   {{"Torah", 1, -0x3FFE}, {"Genesis", -14, 0}},
                   {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        ToggleCase{"BelowTheLastLineAndOutsideTheView",
                   SmallBook(),
                   200,
                   {{"", 20, kOutlineMissed, 390},
                    {"", 201, 0, 10},
                    {"", 20, 0, 401},
                    {"", 20, -0x3FFE, 0}},
                   {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        ToggleCase{"EmptySectionOwnsTheLinesAtItsX",
                   {{0x8001, 0xC1, 1, "Empty"},
                    {0x8002, 0x81, 1, "Next"},
                    {0x4003, 0x81, 2, "Child"},
                    {0x8004, 0x81, 0, "Out"}},
                   200,
                   {{"Empty", 1, -1}},
                   {"+ Empty", "+ Out"}},
        ToggleCase{"WrappedSectionOpensFromItsSecondLine",
                   {{0x8001, 0x81, 1, "One two"}, {0x4002, 0x01, 2, "Kid"}},
                   60,
                   {{"two", 1, -1}},
                   {"- One", "two", "p Kid"}},
        ToggleCase{"WrappedSectionKeepsItsTitleWhenClosed",
                   {{0x8001, 0x81, 1, "One two"}, {0x4002, 0x01, 2, "Kid"}},
                   60,
                   {{"two", 1, -1}, {"One", 1, -1}},
                   {"+ One", "two"}}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(OutlinePressTest, TogglingRecomputesLastFirst) {
    // Sections are 20 pixels high, so the three closed ones take 60 of the 70 and nothing needs to
    // scroll: lastFirst is 0.
    ASSERT_EQ(LayOut(SmallBook(), 200, 70), kOutlineDone);
    EXPECT_EQ(view->lastFirst, 0);
    PressLines({{"Torah", 1, -0x3FFE}});
    // 20 + 16 + 16 shown of 20 + 16 + 16 + 20 + 20.
    EXPECT_EQ(view->lastFirst, 2);
    // Scrolling past the end stops at lastFirst: the tail from Exodus is 16 + 20 + 20 = 56 pixels
    // and fits, while from Genesis it would be 72.
    ScrollOutline(view.get(), 5);
    EXPECT_EQ(Drawn(), (Drawing{"p Exodus", "+ Prophets", "+ Writings"}));
    PressLines({{"Prophets", 1, -0x3FFD}});
    // Opening Prophets adds Former and Latter, 20 pixels each. Former, Latter and Writings take 60
    // of the 70 pixels and Prophets would make it 80, so the last possible first line moves on to
    // Former, number 4 counted from 0.
    EXPECT_EQ(view->lastFirst, 4);
}

struct RevealCase {
    const char* name;
    std::vector<TestTocRecord> records;
    std::vector<Press> presses;
    uint16_t lesson;
    Drawing drawn;
};

class OutlineReveal : public OutlinePressTest, public testing::WithParamInterface<RevealCase> {};

TEST_P(OutlineReveal, ShowsTheEntryItsSuccessorAndAncestors) {
    const RevealCase& c = GetParam();
    ASSERT_EQ(LayOut(c.records), kOutlineDone);
    PressLines(c.presses);
    // Read after the presses, which recompute lastFirst, so that the comparison below sees only
    // what RevealLesson does.
    const uint16_t lastFirst = view->lastFirst;
    RevealLesson(view.get(), c.lesson);
    EXPECT_EQ(view->first, 0);
    EXPECT_EQ(view->lastFirst, lastFirst) << "not recomputed";
    EXPECT_EQ(Drawn(), c.drawn);
}

// Revealing shows the lesson's entry, the record after it and the sections around it, without
// opening those sections: for kJoshua, Prophets and Former are still drawn with '+'. The record
// after Judges is the section Latter, which appears closed, and Psalms has none after it. A lesson
// number with the bit 0x1000 matches no entry. When two books start in one lesson, as Isaiah and
// Psalms do in SharedLessonBook, both appear. With a bookmark for Joshua in front, that entry is
// the one found and the book itself stays closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineReveal,
    testing::Values(
        RevealCase{"NoEntry", SmallBook(), {}, 0x0102, kClosedBook},
        RevealCase{"LessonZero", SmallBook(), {}, 0, kClosedBook},
        RevealCase{"LeapLesson", SmallBook(), {}, 0x1000 | kGenesis, kClosedBook},
        RevealCase{"EntryWithAncestors",
                   SmallBook(),
                   {},
                   kJoshua,
                   {"+ Torah", "+ Prophets", "+ Former", "p Joshua", "p Judges", "+ Writings"}},
        RevealCase{"NextEntryIsASectionAndStartsClosed",
                   SmallBook(),
                   {},
                   kJudges,
                   {"+ Torah", "+ Prophets", "+ Former", "p Judges", "+ Latter", "+ Writings"}},
        RevealCase{"LastEntryOfTheStream",
                   SmallBook(),
                   {},
                   kPsalms,
                   {"+ Torah", "+ Prophets", "+ Writings", "p Psalms"}},
        RevealCase{"AlreadyVisibleChangesNothing",
                   SmallBook(),
                   {{"Torah", 1, -0x3FFE}},
                   kGenesis,
                   {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        RevealCase{"VisibleAncestorsKeepTheirFlags",
                   SmallBook(),
                   {{"Prophets", 1, -0x3FFD}},
                   kIsaiah,
                   {"+ Torah", "- Prophets", "+ Former", "+ Latter", "p Isaiah", "+ Writings"}},
        RevealCase{"BooksOneAfterTheOtherEachHaveTheirIcon",
                   SharedLessonBook(),
                   {},
                   kExodus,
                   {"+ Torah", "p Exodus", "p Numbers", "+ Prophets", "+ Writings"}},
        RevealCase{"EveryBookThatStartsInTheLessonIsRevealed",
                   SharedLessonBook(),
                   {},
                   kIsaiah,
                   {"+ Torah", "+ Prophets", "+ Latter", "p Isaiah", "+ Writings", "p Psalms"}},
        RevealCase{"BookmarkEntryIsFoundFirst",
                   WithBookmarks(SmallBook()),
                   {},
                   kJoshua,
                   {"- Bookmarks", "p Joshua", "+ Torah", "+ Prophets", "+ Writings"}}),
    [](const testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

struct RelayoutCase {
    const char* name;
    std::vector<TestTocRecord> records;
    std::vector<Press> presses;
    uint16_t lesson;  // revealed before the presses; 0 for none
    int32_t width;    // of the new layout
    Drawing drawn;
};

class OutlineRelayout : public OutlinePressTest,
                        public testing::WithParamInterface<RelayoutCase> {};

// What the section index does on every size change.
TEST_P(OutlineRelayout, SavedEntriesSurviveANewLayout) {
    const RelayoutCase& c = GetParam();
    ASSERT_EQ(LayOut(c.records), kOutlineDone);
    // Lesson 0 matches no entry, so the call changes nothing in the cases without a lesson.
    RevealLesson(view.get(), c.lesson);
    PressLines(c.presses);
    // Saved before the resize, because the new layout starts again from the styles in the stream
    // and what the presses opened would be lost.
    const std::vector<VisibleEntry> saved = SaveVisibleEntries(view.get());
    ASSERT_EQ(ResizeOutline(view.get(), c.width, 400), kOutlineDone);
    RestoreVisibleEntries(view.get(), saved);
    EXPECT_EQ(Drawn(), c.drawn);
}

// At 150 pixels the titles still take one line each; at 60 they wrap, Prophets into "Prop" and
// "hets", and the saved entries still find their sections although the line positions have moved.
// Bookmarks was closed before the resize yet comes back open: the stream opens it, and restoring
// does not close it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineRelayout,
    testing::Values(
        RelayoutCase{"NothingChanged", SmallBook(), {}, 0, 150, kClosedBook},
        RelayoutCase{"BooksOfOneLessonStayApart",
                     SharedLessonBook(),
                     {},
                     kExodus,
                     150,
                     {"+ Torah", "p Exodus", "p Numbers", "+ Prophets", "+ Writings"}},
        RelayoutCase{"OpenSectionStaysOpen",
                     SmallBook(),
                     {{"Torah", 1, -0x3FFE}},
                     0,
                     150,
                     {"- Torah", "p Genesis", "p Exodus", "+ Prophets", "+ Writings"}},
        RelayoutCase{"ClosedSectionStaysClosed",
                     SmallBook(),
                     {{"Torah", 1, -0x3FFE}, {"Torah", 1, -0x3FFE}},
                     0,
                     150,
                     kClosedBook},
        RelayoutCase{"NestedOpenSectionsStayOpen",
                     SmallBook(),
                     {{"Prophets", 1, -0x3FFD}, {"Former", 1, -0x3FFC}},
                     0,
                     150,
                     {"+ Torah", "- Prophets", "- Former", "p Joshua", "p Judges", "+ Latter",
                      "+ Writings"}},
        RelayoutCase{"RevealedEntriesStayVisible",
                     SmallBook(),
                     {},
                     kJoshua,
                     150,
                     {"+ Torah", "+ Prophets", "+ Former", "p Joshua", "p Judges", "+ Writings"}},
        RelayoutCase{"ClosedBookmarksOpenAgain",
                     WithBookmarks(SmallBook()),
                     {{"Bookmarks", 1, -(kBookmarksSectionId& kEntryLowBits)}},
                     0,
                     150,
                     {"- Bookmarks", "p Joshua", "+ Torah", "+ Prophets", "+ Writings"}},
        RelayoutCase{
            "WrappedLinesKeepTheirEntries",
            SmallBook(),
            {{"Prophets", 1, -0x3FFD}},
            0,
            60,
            {"+ Tora", "h", "- Prop", "hets", "+ For", "mer", "+ Lat", "ter", "+ Writ", "ings"}}),
    [](const testing::TestParamInfo<RelayoutCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineTest, NothingVisibleSavesNothing) {
    // Neither style 0x01 has bit 7 set, so the layout succeeds with two records and no visible
    // line.
    ASSERT_EQ(LayOut({{0x4001, 0x01, 0, "Hidden"}, {0x4002, 0x01, 0, "Too"}}), kOutlineDone);
    EXPECT_TRUE(SaveVisibleEntries(view.get()).empty());
    RestoreVisibleEntries(view.get(), {});
    EXPECT_EQ(view->visibleCount, 0);
    EXPECT_TRUE(Drawn().empty());
    // An entry the new layout does not hold ends the restore.
    RestoreVisibleEntries(view.get(), {{0x4009, 0}, {0x4002, 0}});
    // 0x4009 is not in the stream, so 0x4002 after it in the list is not reached either; the next
    // call shows that 0x4002 alone is found.
    EXPECT_EQ(view->visibleCount, 0);
    RestoreVisibleEntries(view.get(), {{0x4002, 0}});
    EXPECT_EQ(Drawn(), (Drawing{"p Too"}));
}

}  // namespace
}  // namespace kelvo

// The outline's keyboard focus on the recording canvas: its moves, the sections
// it opens and closes, the lesson it chooses and the frame drawn round it.
#include "index/outline_focus.h"

#include <gtest/gtest.h>

#include "outline_fixture.h"
#include "platform/key_codes.h"

namespace kelvo {
namespace {

// Adds two views of the focus to the outline fixture: the text of the focused line and the frame
// found among the drawn fills. A negative line from FocusedLine means no focus and reads as an
// empty text.
class OutlineFocusTest : public OutlineTest {
  protected:
    std::string Focused() const {
        const int32_t line = FocusedLine(*view);
        return line < 0 ? "" : LineText(line);
    }
    // The black one-pixel fills of the last drawing: the focus frame's sides.
    std::vector<Rect> FrameSides() {
        // Old records are dropped first so that the sides come from this drawing alone. The white
        // background fill is left out by its colour.
        canvas.records.clear();
        DrawOutline(view.get());
        std::vector<Rect> sides;
        for (const DrawRecord& r : canvas.records)
            if (r.kind == DrawRecord::Kind::Fill && r.color == 0x00000000) sides.push_back(r.rect);
        return sides;
    }
};

TEST_F(OutlineFocusTest, KeysMoveOpenCloseAndChoose) {
    ASSERT_EQ(LayOut(SmallBook()), kOutlineDone);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(OutlineFocusKey(view.get(), kVkReturn).handled) << "Enter with nothing focused";
    struct Step {
        const char* name;
        int key;
        std::string focused;
        std::vector<std::string> visible;
        // Stays 0 for steps that choose no lesson; only Enter on an entry returns one.
        int32_t lesson = 0;
    };
    const std::vector<std::string> closed = {"Torah", "Prophets", "Writings"};
    const std::vector<std::string> prophets = {"Torah", "Prophets", "Former", "Latter", "Writings"};
    const std::vector<std::string> former = {"Torah",  "Prophets", "Former",  "Joshua",
                                             "Judges", "Latter",   "Writings"};
    // The steps run in turn on one view, each starting from the focus and open sections the last
    // one left, so their order matters. Left closes an open section; on an entry or a closed
    // section it goes to the enclosing heading, and on a closed top heading it does nothing. Every
    // key here counts as handled, even where nothing changes.
    const Step steps[] = {
        {"LeftWithoutFocusDoesNothing", kVkLeft, "", closed},
        {"DownFocusesTheFirstShown", kVkDown, "Torah", closed},
        {"Down", kVkDown, "Prophets", closed},
        {"RightOpens", kVkRight, "Prophets", prophets},
        {"DownIntoTheSection", kVkDown, "Former", prophets},
        {"EnterOpensASubsection", kVkReturn, "Former", former},
        {"Down", kVkDown, "Joshua", former},
        {"RightOnAnEntryDoesNothing", kVkRight, "Joshua", former},
        {"LeftGoesToTheSection", kVkLeft, "Former", former},
        {"LeftClosesIt", kVkLeft, "Former", prophets},
        {"LeftAgainGoesUp", kVkLeft, "Prophets", prophets},
        {"EnterCloses", kVkReturn, "Prophets", closed},
        {"DownToTheLast", kVkDown, "Writings", closed},
        {"DownAtTheEndStays", kVkDown, "Writings", closed},
        {"LeftOnATopHeadingStays", kVkLeft, "Writings", closed},
        {"RightOpens", kVkRight, "Writings", {"Torah", "Prophets", "Writings", "Psalms"}},
        {"Down", kVkDown, "Psalms", {"Torah", "Prophets", "Writings", "Psalms"}},
        {"EnterChoosesTheLesson",
         kVkReturn,
         "Psalms",
         {"Torah", "Prophets", "Writings", "Psalms"},
         kPsalms},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const OutlineKeyResult result = OutlineFocusKey(view.get(), step.key);
        EXPECT_TRUE(result.handled);
        EXPECT_EQ(result.lesson, step.lesson);
        EXPECT_EQ(Focused(), step.focused);
        EXPECT_EQ(VisibleTexts(), step.visible);
    }
    EXPECT_FALSE(OutlineFocusKey(view.get(), kVkHome).handled) << "Home stays a scroll key";
}

TEST_F(OutlineFocusTest, TheFrameSurroundsTheFocusedRecordOnly) {
    // 60 pixels wide: "Prophets" (80 pixels) does not fit beside its indent, so
    // the word is cut and the heading takes two lines, framed together.
    ASSERT_EQ(LayOut(SmallBook(), 60), kOutlineDone);
    EXPECT_TRUE(FrameSides().empty()) << "no frame without focus";
    OutlineFocusKey(view.get(), kVkDown);
    OutlineFocusKey(view.get(), kVkDown);
    const int32_t line = FocusedLine(*view);
    ASSERT_GE(line, 0);
    // RecordEndOf gives the index just past the record's last line, so the difference is the
    // number of lines the heading takes.
    const int32_t end = RecordEndOf(*view, line);
    ASSERT_EQ(end - line, 2) << "the heading takes two lines at this width";
    const std::vector<Rect> sides = FrameSides();
    ASSERT_EQ(sides.size(), 4u);
    // The sides are drawn top first and bottom second, and the checks below rely on that order.
    const Rect& top = sides[0];
    const Rect& bottom = sides[1];
    // From the first line's top to the last line's bottom, icon included.
    int32_t y = 0;
    // Hidden lines take no room, so only visible ones above the heading add to its top. This holds
    // because the view is not scrolled.
    for (int32_t i = 0; i < line; ++i)
        if (view->lines[i].style & kStyleVisible) y += view->lines[i].height;
    EXPECT_EQ(top.top, y);
    EXPECT_EQ(top.height(), 1);
    EXPECT_EQ(bottom.bottom, y + view->lines[line].height + view->lines[line + 1].height);
    // The frame reaches one indent step and 2 pixels left of the text to take in the icon, but
    // stops at the view's edge when the indent is smaller than that.
    EXPECT_EQ(top.left, std::max(0, view->lines[line].x - kOutlineIndentStep - 2));
    EXPECT_LE(top.right, view->width);
}

TEST_F(OutlineFocusTest, TheFocusStaysOnItsRecordThroughARelayoutAndIsShown) {
    ASSERT_EQ(LayOut(SmallBook(), 200, 40), kOutlineDone);  // two lines high
    OutlineFocusKey(view.get(), kVkDown);
    OutlineFocusKey(view.get(), kVkDown);
    // Headings are 20 pixels high, so two fit in 40. The third press focuses the third heading,
    // and first must become 1 to show it.
    OutlineFocusKey(view.get(), kVkDown);
    EXPECT_EQ(Focused(), "Writings");
    EXPECT_EQ(view->first, 1) << "scrolled to show the focus";
    OutlineFocusKey(view.get(), kVkUp);
    OutlineFocusKey(view.get(), kVkUp);
    EXPECT_EQ(Focused(), "Torah");
    EXPECT_EQ(view->first, 0);
    // A new width lays the lines out again, so the focus is checked by its text rather than by a
    // line index.
    ResizeOutline(view.get(), 120, 40);
    EXPECT_EQ(Focused(), "Torah");
    // A press that closes the focus's section moves the focus to the section.
    OutlineFocusKey(view.get(), kVkRight);
    OutlineFocusKey(view.get(), kVkDown);
    EXPECT_EQ(Focused(), "Genesis");
    ToggleSection(view.get(), 0);
    KeepFocusVisible(view.get());
    EXPECT_EQ(Focused(), "Torah");
}

}  // namespace
}  // namespace kelvo

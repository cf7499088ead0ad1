// Page amounts, the wheel, scroll-bar requests and mouse paging.
#include "app/input_rules.h"

#include <gtest/gtest.h>

#include "settings/flags.h"

namespace kelvo {
namespace {

TEST(InputRules, PageSizesFromFlags) {
    struct Case {
        uint32_t field;
        int32_t lines;
        int32_t page;
    };
    // Field 1 gives lines - 1, and 0, 3 and 7 give the same; 2 and 4 give half rounded down, 21 /
    // 2 = 10. A view with no line gives 0 - 1 = -1.
    const Case cases[] = {
        {1, 20, 19}, {2, 20, 10}, {4, 21, 10}, {0, 20, 19},
        {3, 20, 19}, {7, 20, 19}, {1, 0, -1},  {2, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageAmount(c.field, c.lines), c.page) << c.field << " " << c.lines;
        EXPECT_EQ(KeyboardPage(c.field << kFlagKeyPageShift, c.lines), c.page);
        // The mouse amount is a magnitude, as the side pressed supplies the sign: no line gives -1
        // for the keyboard but 1 here.
        EXPECT_EQ(MousePageAmount(c.field << kFlagMousePageShift, c.lines),
                  c.page < 0 ? -c.page : c.page);
    }
    // The default word: full pages for both.
    EXPECT_EQ(KeyboardPage(kDefaultFlags, 30), 29);
    EXPECT_EQ(MousePageAmount(kDefaultFlags, 30), 29);
}

TEST(InputRules, WheelNotches) {
    // Whole notches of 120 count, rounded towards zero, with the sign turned: 250 holds two
    // notches and gives -2, 119 gives 0.
    const std::pair<int32_t, int32_t> cases[] = {
        {120, -1}, {-120, 1}, {240, -2}, {119, 0}, {-119, 0}, {0, 0}, {-360, 3}, {250, -2},
    };
    for (auto [delta, lines] : cases) EXPECT_EQ(WheelLines(delta), lines) << delta;
}

TEST(InputRules, ScrollBarRequests) {
    // Three different values, so that swapped arguments show up. Results are moves, not targets:
    // ThumbPosition gives 3 - 7 = -4.
    const int32_t f = 7, n = 12, p = 3;
    const std::pair<ScrollRequest, int32_t> cases[] = {
        {ScrollRequest::LineUp, -1},
        {ScrollRequest::LineDown, 1},
        {ScrollRequest::PageUp, 1 - n},
        {ScrollRequest::PageDown, n - 1},
        {ScrollRequest::ThumbPosition, p - f},
        {ScrollRequest::ThumbTrack, p - f},
        {ScrollRequest::Top, -f},
        {ScrollRequest::Bottom, 1},
        {ScrollRequest::EndScroll, 0},
    };
    for (auto [request, lines] : cases)
        EXPECT_EQ(ScrollBarAmount(request, p, f, n), lines) << static_cast<int>(request);
}

TEST(InputRules, HitAreaIsTheViewGrownByTheGutter) {
    const ViewRect view{10, 40, 200, 100};
    const int32_t g = 10;
    // The area runs from x 0 to 220 and from y 30 to 150, and both edges belong to it.
    EXPECT_TRUE(HitLessonArea(view, g, 0, 30));
    EXPECT_TRUE(HitLessonArea(view, g, 220, 150));
    EXPECT_FALSE(HitLessonArea(view, g, -1, 60));
    EXPECT_FALSE(HitLessonArea(view, g, 221, 60));
    EXPECT_FALSE(HitLessonArea(view, g, 50, 29));
    EXPECT_FALSE(HitLessonArea(view, g, 50, 151));
    EXPECT_TRUE(HitLessonArea(view, 0, 10, 40));
    EXPECT_FALSE(HitLessonArea(view, 0, 9, 40));
}

TEST(InputRules, MousePagingByFlags) {
    const ViewRect view{10, 40, 200, 100};  // split at y 90, or at x 110
    const int32_t g = 10, n = 9;
    const uint32_t upperLower =
        kFlagMousePaging | kFlagMouseUpperLower | (1u << kFlagMousePageShift);
    // Without kFlagMouseUpperLower the split is left and right. Field 2 makes the page 9 / 2 = 4,
    // while field 1 above gives 9 - 1 = 8.
    const uint32_t leftRight = kFlagMousePaging | (2u << kFlagMousePageShift);
    EXPECT_EQ(MousePageLines(view, g, upperLower, n, 50, 89), -8);
    EXPECT_EQ(MousePageLines(view, g, upperLower, n, 50, 90), 8);
    EXPECT_EQ(MousePageLines(view, g, upperLower, n, 50, 32), -8);   // the gutter above
    EXPECT_EQ(MousePageLines(view, g, upperLower, n, 219, 149), 8);  // the gutter below
    EXPECT_EQ(MousePageLines(view, g, upperLower, n, 50, 151), std::nullopt);
    EXPECT_EQ(MousePageLines(view, g, leftRight, n, 109, 60), -4);
    EXPECT_EQ(MousePageLines(view, g, leftRight, n, 110, 60), 4);
    // No value, rather than 0, marks a press that does not page; the other bits count for nothing
    // without kFlagMousePaging.
    EXPECT_EQ(MousePageLines(view, g, upperLower & ~kFlagMousePaging, n, 50, 60), std::nullopt);
    EXPECT_EQ(MousePageLines(view, g, 0, n, 50, 60), std::nullopt);
    // A full page of a view showing no line is still a press that pages.
    EXPECT_EQ(MousePageLines(view, g, upperLower, 0, 50, 100), 1);
}

}  // namespace
}  // namespace kelvo

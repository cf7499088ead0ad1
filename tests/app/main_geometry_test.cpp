// The main window's layout at creation and after size changes, to the pixel.
#include "app/main_geometry.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

void ExpectView(const ViewRect& v, int32_t x, int32_t y, int32_t w, int32_t h) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.width, w);
    EXPECT_EQ(v.height, h);
}

TEST(MainGeometry, CreationThenFirstSizeChange) {
    // 800 x 600 client, gutter 10, toolbar 26 high, caption font 16 high.
    const LessonLayout created = CreationLayout(800, 600, 10, 26, 16);
    ExpectView(created.view, 10, 35, 770, 527);
    EXPECT_EQ(created.dateBar, (DateBarRect{0, 562, 770, 18}));

    const auto resized = ResizedLayout(800, 600, 10, 26, created.dateBar);
    ASSERT_TRUE(resized);
    // The view from x = g to W - g, from y = T - 1 + g, H - 2g - T - (h + 2) high;
    // the bar across the whole width on the bottom edge.
    EXPECT_EQ(resized->viewWidth, 780);
    EXPECT_EQ(resized->viewHeight, 600 - 20 - 26 - 18);
    EXPECT_EQ(resized->toolbarWidth, 780);
    EXPECT_EQ(resized->dateBar, (DateBarRect{0, 600 - 18, 800, 18}));
    EXPECT_FALSE(ResizedLayout(800, 600, 10, 26, resized->dateBar));
}

TEST(MainGeometry, NoGutterNoToolbar) {
    const LessonLayout created = CreationLayout(300, 200, 0, std::nullopt, 14);
    ExpectView(created.view, 0, 0, 300, 184);
    EXPECT_EQ(created.dateBar, (DateBarRect{0, 184, 300, 16}));
    // The same size again changes nothing.
    EXPECT_FALSE(ResizedLayout(300, 200, 0, std::nullopt, created.dateBar));
}

TEST(MainGeometry, MarginsOnlyWhereTheExtentExceedsTwiceTheGutter) {
    const LessonLayout narrow = CreationLayout(20, 300, 10, std::nullopt, 14);
    EXPECT_EQ(narrow.view.x, 0);
    EXPECT_EQ(narrow.view.width, 20);
    EXPECT_EQ(narrow.view.y, 10);
    const LessonLayout low = CreationLayout(300, 20, 10, std::nullopt, 14);
    EXPECT_EQ(low.view.y, 0);
    EXPECT_EQ(low.view.x, 10);
    EXPECT_EQ(InnerExtent(20, 10), 20);
    EXPECT_EQ(InnerExtent(21, 10), 1);
}

TEST(MainGeometry, MinimisedGivesNoPositiveViewSize) {
    const DateBarRect bar{0, 582, 800, 18};
    const auto minimised = ResizedLayout(0, 0, 10, 26, bar);
    ASSERT_TRUE(minimised);
    EXPECT_EQ(minimised->dateBar, (DateBarRect{0, 2, 20, 18}));
    EXPECT_LE(minimised->viewWidth, 0);
    EXPECT_LE(minimised->viewHeight, 0);
}

TEST(MainGeometry, WindowExtentLosesThreeGutters) {
    const WindowExtent wide = MainExtent(100, 50, 900, 650, 10);
    EXPECT_EQ(wide.width, 770);
    EXPECT_EQ(wide.height, 570);
    const WindowExtent small = MainExtent(0, 0, 20, 20, 10);
    EXPECT_EQ(small.width, 20);
    EXPECT_EQ(small.height, 20);
}

}  // namespace
}  // namespace kelvo

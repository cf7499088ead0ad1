// Fitting a stored placement to the available area, for any stored values.
#include "app/placement_fit.h"

#include <gtest/gtest.h>

#include <climits>

namespace kelvo {
namespace {

// The expected values follow from an area ending at 1920 across and 1080 down. An 800x600 frame at
// 1800,1000 is moved back to 1120,480, since 1920 - 800 = 1120 and 1080 - 600 = 480. The INT32
// rows would overflow if left + width were added in 32 bits, and a width of 0 or height of -5
// becomes 1.
TEST(FitToArea, SizesAndMovesIntoTheArea) {
    const PlacementRect area{0, 30, 1920, 1050};  // a panel along the top
    const struct Row {
        PlacementRect frame, fitted;
    } rows[] = {
        {{100, 200, 800, 600}, {100, 200, 800, 600}},  // fits: kept exactly
        {{0, 30, 1920, 1050}, {0, 30, 1920, 1050}},
        {{0, 0, INT32_MAX, INT32_MAX}, {0, 30, 1920, 1050}},
        {{-2, -2, 800, 600}, {0, 30, 800, 600}},
        {{1800, 1000, 800, 600}, {1120, 480, 800, 600}},
        {{INT32_MAX, INT32_MIN, 800, 600}, {1120, 30, 800, 600}},
        {{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX}, {0, 30, 1920, 1050}},
        {{10, 40, 0, -5}, {10, 40, 1, 1}},
        {{100, 100, 3000, 500}, {0, 100, 1920, 500}},
    };
    for (const Row& row : rows) {
        const PlacementRect fitted = FitToArea(row.frame, area);
        EXPECT_EQ(fitted, row.fitted) << row.frame.left << "," << row.frame.top << " "
                                      << row.frame.width << "x" << row.frame.height;
    }
}

// One bad extent is enough, be it a zero width or a negative height.
TEST(FitToArea, AnAreaWithoutExtentChangesNothing) {
    const PlacementRect frame{5, 6, 700, 500};
    EXPECT_EQ(FitToArea(frame, {0, 0, 0, 768}), frame);
    EXPECT_EQ(FitToArea(frame, {0, 0, 1024, -1}), frame);
}

}  // namespace
}  // namespace kelvo

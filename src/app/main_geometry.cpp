/*
 * Works out in client pixels where the lesson view and the date bar go, from plain numbers and
 * without touching a window. The creation path cuts the toolbar and the gutters off the client
 * area, then takes the date bar from the bottom of what is left. The resize path starts from the
 * current bar and uses its own offsets, so the two need not agree for the same client size.
 */
#include "app/main_geometry.h"

namespace kelvo {
namespace {

// Moves the top and left edges in by the gutter and the bottom and right edges
// by twice the gutter, each axis only when it is wider than two gutters.
void InsetByGutter(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, int32_t gutter) {
    if (bottom - top > 2 * gutter) {
        top += gutter;
        bottom -= 2 * gutter;
    }
    if (right - left > 2 * gutter) {
        left += gutter;
        right -= 2 * gutter;
    }
}

}  // namespace

LessonLayout CreationLayout(int32_t width, int32_t height, int32_t gutter,
                            std::optional<int32_t> toolbarHeight, int32_t fontHeight) {
    int32_t left = 0, top = 0, right = width, bottom = height;
    if (toolbarHeight) top = *toolbarHeight - 1;  // the toolbar's bottom line is shared
    InsetByGutter(left, top, right, bottom, gutter);
    // With an 800 x 600 client area, gutter 8, toolbar height 30 and font height 16, the inset
    // leaves 8, 37, 784, 584; the bar is then 18 high at top 566 and the view 776 x 529.
    LessonLayout layout;
    layout.dateBar.height = fontHeight + 2;
    layout.dateBar.top = bottom - fontHeight - 2;
    layout.dateBar.width = right - left;
    layout.dateBar.left = left - gutter;
    bottom -= layout.dateBar.height;
    layout.view = {left, top, right - left, bottom - top};
    return layout;
}

int32_t InnerExtent(int32_t extent, int32_t gutter) {
    return extent > 2 * gutter ? extent - 2 * gutter : extent;
}

std::optional<SizeLayout> ResizedLayout(int32_t width, int32_t height, int32_t gutter,
                                        std::optional<int32_t> toolbarHeight,
                                        const DateBarRect& current) {
    const int32_t w2 = InnerExtent(width, gutter);
    const int32_t h2 = InnerExtent(height, gutter);
    SizeLayout layout;
    layout.dateBar = current;
    layout.dateBar.width = w2 + 2 * gutter;
    layout.dateBar.top = h2 - current.height + 2 * gutter;
    // The toolbar's height takes no part in this comparison, so a change in it alone yields no new
    // layout.
    if (layout.dateBar == current) return std::nullopt;
    layout.viewWidth = w2;
    layout.viewHeight = h2 - current.height;
    layout.toolbarWidth = w2;
    if (toolbarHeight) layout.viewHeight -= *toolbarHeight;
    return layout;
}

WindowExtent MainExtent(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t gutter) {
    InsetByGutter(left, top, right, bottom, gutter);
    return {right - left, bottom - top};
}

}  // namespace kelvo

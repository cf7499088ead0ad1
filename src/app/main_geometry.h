// Where the main window puts its lesson view and its date bar, in client pixels.
//
// Integer arithmetic with truncation, exactly as the window lays itself out: at
// creation (margins applied only where the extent exceeds twice the gutter) and
// at every size change, which replaces the view's size and the date bar's width
// and top but keeps the view's origin and the bar's left edge and height.
#pragma once

#include <cstdint>
#include <optional>

#include "app/input_rules.h"

namespace kelvo {

struct DateBarRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const DateBarRect&, const DateBarRect&) = default;
};

struct LessonLayout {
    ViewRect view;
    DateBarRect dateBar;
};

// The layout at creation for a client area of width x height, gutter g, the
// toolbar's outer height (none without a toolbar) and the caption font's cell
// height.
LessonLayout CreationLayout(int32_t width, int32_t height, int32_t gutter,
                            std::optional<int32_t> toolbarHeight, int32_t fontHeight);

// The client size less the gutter on both sides, where it is larger than 2g.
int32_t InnerExtent(int32_t extent, int32_t gutter);

struct SizeLayout {
    DateBarRect dateBar;    // width and top new, left and height as before
    int32_t viewWidth = 0;  // may be 0 or less; the view then refuses it
    int32_t viewHeight = 0;
    int32_t toolbarWidth = 0;
};

// The layout after a size change to width x height, or nothing when the date
// bar's width and top stay as they are (then nothing else changes either).
std::optional<SizeLayout> ResizedLayout(int32_t width, int32_t height, int32_t gutter,
                                        std::optional<int32_t> toolbarHeight,
                                        const DateBarRect& current);

struct WindowExtent {
    int32_t width = 0, height = 0;
};

// The window's outer rectangle reduced by the gutter as the section index sizes
// itself from it: where an extent exceeds 2g it loses 3g.
WindowExtent MainExtent(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t gutter);

}  // namespace kelvo

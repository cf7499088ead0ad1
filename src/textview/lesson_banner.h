// The lesson banner: the title lines in a framed yellow box at the foot of the
// view, drawn once over the lines after a search has shown a hit.
#pragma once

#include <cstdint>
#include <span>

#include "textview/text_view.h"

namespace kelvo {

struct BannerLine {
    int32_t length = 0;  // characters
    int32_t width = 0;   // pixels
    const uint8_t* text = nullptr;
};

// The title (a first record of style 0xCC) and second line (0xC1, first or
// right after the title) of a stream; absent lines are all 0.
void GetBannerLines(std::span<const uint8_t> stream, BannerLine& title, BannerLine& second);
void DrawLessonBanner(TextView* view);
// n nested one-pixel outlines in colour, rect shrinking by a pixel on every
// side after each (even when no pen could be made).
void DrawFrame(Canvas* dc, Rect& rect, ColorRef colour, int32_t n);

}  // namespace kelvo

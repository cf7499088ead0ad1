// The arithmetic of the main window's input: page amounts, the wheel, the scroll
// bar's requests and mouse paging. Free functions over plain integers, so they are
// tested without a window.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/scroll_request.h"

namespace kelvo {

// A page for a page-size field of Flags (bits 20-22 or 24-26, already shifted):
// 2 or 4 mean half a page, n / 2; anything else a full page less one line, n - 1.
// n is the number of visual lines the last drawing showed.
int32_t PageAmount(uint32_t sizeField, int32_t linesDrawn);

int32_t KeyboardPage(uint32_t flags, int32_t linesDrawn);
int32_t MousePageAmount(uint32_t flags, int32_t linesDrawn);  // never negative

// Lines to scroll for a wheel turn of delta (120 per notch, positive away from
// the user): a notch away moves one line back; a partial notch does nothing.
int32_t WheelLines(int32_t delta);

// Lines to scroll for a request; position is the thumb's, firstLine the view's.
// Page requests always move a full page less one line; Bottom moves one line.
int32_t ScrollBarAmount(ScrollRequest request, int32_t position, int32_t firstLine,
                        int32_t linesDrawn);

struct ViewRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// Whether (px, py) lies in the view rectangle grown by the gutter on every side
// (edges included).
bool HitLessonArea(const ViewRect& view, int32_t gutter, int32_t px, int32_t py);

// The signed number of lines a press at (px, py) pages the view, or nothing when
// the press does not page (outside the area, or paging is off in flags).
std::optional<int32_t> MousePageLines(const ViewRect& view, int32_t gutter, uint32_t flags,
                                      int32_t linesDrawn, int32_t px, int32_t py);

}  // namespace kelvo

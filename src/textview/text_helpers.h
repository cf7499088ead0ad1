// Small text helpers the whole program uses: widening 8-bit text, fitting a
// width, drawing a centred run, filling with a stock brush.
//
// The book's text is one byte per character; each byte b is shown as the UTF-16
// unit b. Conversions for measuring and drawing go through a WideBuffer that
// only grows, one per view (or dialog) that draws, so drawing a page allocates
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/canvas/canvas.h"

namespace kelvo {

struct WideBuffer {
    std::unique_ptr<char16_t[]> units;
    int32_t capacity = 0;  // characters, not counting the terminating 0 unit
};

// A converted text is valid until the next conversion into the same buffer.
// Converts up to n characters, stopping early at a 0 byte, into the buffer
// (grown when n exceeds its capacity) and terminates the result with a 0 unit.
// The view's size() is the number converted; empty with a null data() when
// memory ran out.
std::u16string_view ToWide(const uint8_t* text, int32_t n, WideBuffer& buffer);
inline std::u16string_view ToWide(const char* text, int32_t n, WideBuffer& buffer) {
    return ToWide(reinterpret_cast<const uint8_t*>(text), n, buffer);
}
// The same into a new allocation that the caller owns; null when memory ran out.
std::unique_ptr<char16_t[]> ToWide(const uint8_t* text, int32_t n);

// In: width = the pixels available, count = the characters to consider (never
// more than text holds). Out: count = how many of them fit, width = their extent.
void FitText(Canvas* dc, const uint8_t* text, int32_t& width, int32_t& count);

// Draws n characters centred both ways in (x, y, w, h), clipped to it; returns
// what DrawText returns (0 when nothing could be drawn).
int32_t DrawTextRun(Canvas* dc, const uint8_t* text, int32_t n, int32_t x, int32_t y, int32_t w,
                    int32_t h, WideBuffer& wide);
// DrawTextRun in the given text and background colours, restoring both.
int32_t DrawColoredRun(Canvas* dc, const uint8_t* text, int32_t n, int32_t x, int32_t y, int32_t w,
                       int32_t h, ColorRef textColor, ColorRef bkColor, WideBuffer& wide);
// Fills (x, y, width, height) with a solid colour.
void FillColorRect(Canvas* dc, int32_t x, int32_t y, int32_t width, int32_t height, ColorRef color);
// Fills (x, y, width, height) with the stock brush of the given index.
void FillStockRect(Canvas* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t stockIndex);

}  // namespace kelvo

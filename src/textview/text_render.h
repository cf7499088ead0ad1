// Drawing a laid-out view: the visible lines, rules and hanging labels, the
// search hit in blue on yellow, scrolling by visual lines, and pagination.
//
// Pagination: with startLine kNoLine drawing starts at firstLine; a printer
// sets startLine = nextLine after each page, and a DrawView that leaves
// linesDrawn at 0 means the text is used up. nextLine is written only when no
// hit is set.
#pragma once

#include <cstdint>

#include "textview/text_view.h"

namespace kelvo {

enum class Clear { No, Yes };

// 0, or -1 when the view is null or has no text or no line table, or
// DrawHighlight's result when a hit is set.
int32_t DrawView(TextView* view, Clear clear);
int32_t DrawHighlight(TextView* view);
// The visual rows a DrawView of the screen (startLine kNoLine) would draw, as
// linesDrawn counts them, found from the line table alone; 0 without text.
int32_t RowsOnScreen(const TextView& view);
// Draws the part of the run of n characters at stream offset start, drawn at
// (x, y), that lies inside the hit.
void DrawHitRun(TextView* view, uint32_t start, int32_t n, int32_t x, int32_t y);
// Moves firstLine by delta visual lines: 1 nothing moved, 3 moved but not
// drawn, otherwise DrawView's result; -1 for a null view. The redraw is none,
// one when the view moved, or one always; the clamp says whether a move down
// stops at maxFirstLine.
enum class ScrollRedraw : int32_t { No = 0, IfMoved = 1, Always = 2 };
enum class ScrollClamp { No, Yes };
int32_t ScrollView(TextView* view, int32_t delta, ScrollRedraw redraw, ScrollClamp clamp);

}  // namespace kelvo

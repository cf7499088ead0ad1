// A lesson as the pieces Read Aloud says one after another: one piece per
// paragraph (a verse, a title line), with the stream range the view marks while
// it is said, and the rows the piece takes in a laid-out view, so that the
// reader can scroll the piece into sight.
//
// Rules say nothing and make no piece, nor does a paragraph of spaces only. A
// hanging label (a verse number, an item's letter or bullet) is marked with its
// paragraph but not said: read aloud it would only interrupt the text. The
// walk reads the lesson through the lesson walker and stops at its end, so a
// lesson without its closing record is read no further than it goes; offsets
// past 65535, which the view cannot mark, end the pieces there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "textview/text_view.h"

namespace kelvo {

struct SpokenPiece {
    uint32_t start = 0;   // stream offset of the paragraph's first character (a label's first)
    uint32_t end = 0;     // one past its last character
    std::u16string text;  // what is said: the bytes widened, the label left out, spaces trimmed
};

// The pieces of a lesson in reading order.
std::vector<SpokenPiece> SpokenPieces(std::span<const uint8_t> lesson);

// The first piece that has not ended before offset: the one that holds it, or
// the next after it; pieces.size() when none is left.
size_t FirstPieceFrom(std::span<const SpokenPiece> pieces, uint32_t offset);

// The visual rows a piece takes in the view's table: the row of its first line
// and the row of its last; nothing when no line of the table holds it.
struct PieceRows {
    int32_t first = 0;
    int32_t last = 0;
};
std::optional<PieceRows> RowsOfPiece(const TextView& view, const SpokenPiece& piece);

// Where the view must scroll so that the piece can be seen: its first row when
// any of its rows lies outside the rows shown (firstLine and the linesDrawn
// after it), at most maxFirstLine; nothing when it is in sight already, when
// it has no rows, or when nothing was drawn yet to say what is shown.
std::optional<uint16_t> ScrollForPiece(const TextView& view, const SpokenPiece& piece);

}  // namespace kelvo

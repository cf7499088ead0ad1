// Walking the line table: the visual rows each line takes, the walk over the
// lines in order with the row each starts on, and the walk over the lines that
// fit below a point, following their fonts. Drawing, the highlight, scrolling
// and the scroll limit all read the table through these.
//
// A line takes one visual row, or two when it ends a paragraph that has a blank
// line after it. Walks stop at the table's closing record (style 0) and never
// go past the table's last record.
#pragma once

#include <cstdint>

#include "content/lesson_stream.h"
#include "textview/text_view.h"

namespace kelvo {

inline int32_t VisualRows(const TextLine& line) {
    return (line.style & kStyleBlankAfter) ? 2 : 1;
}

inline bool IsRuleLine(const TextLine& line) {
    return IsRuleStyle(line.style);
}

// Calls visit(index, line, row) for each line from the first, row being the
// visual row the line starts on, until visit returns false or the table ends.
// Returns the index where the walk stopped and the row that line starts on.
struct LinePosition {
    int32_t index = 0;
    int32_t row = 0;
};
template <typename Visit>
LinePosition WalkLines(const TextView& view, Visit visit) {
    LinePosition at;
    if (!view.lines) return at;
    for (; at.index <= view.lineCapacity && view.lines[at.index].style != 0; ++at.index) {
        const TextLine& line = view.lines[at.index];
        if (!visit(at.index, line, at.row)) break;
        at.row += VisualRows(line);
    }
    return at;
}

// Selects the font of each line's style as a walk reaches it, only when the
// style's font bits change. extraKey is added to every key (kKeySetColor to set
// the text colour with the font).
class StyleFontFollower {
  public:
    StyleFontFollower(TextView& view, const TextLine& first, uint16_t extraKey)
        : view_(view), key_(IsRuleLine(first) ? 0x0001 : first.style), extraKey_(extraKey) {
        SelectStyleFont(&view_, key_ | extraKey_);
    }
    void Follow(const TextLine& line) {
        if ((line.style & kStyleKeyMask) != (key_ & kStyleKeyMask)) {
            key_ = line.style;
            SelectStyleFont(&view_, key_ | extraKey_);
        }
    }

  private:
    TextView& view_;
    uint16_t key_;
    uint16_t extraKey_;
};

// Calls visit(line, y) for each line from index down while the line's height
// fits in the room left, moving y by the line's visual rows. Returns the index
// of the first line not visited.
template <typename Visit>
int32_t WalkVisibleLines(const TextView& view, int32_t index, int32_t y, int32_t room,
                         Visit visit) {
    for (; view.lines[index].style != 0 && room >= view.lines[index].height; ++index) {
        const TextLine& line = view.lines[index];
        visit(line, y);
        const int32_t height = VisualRows(line) * line.height;
        y += height;
        room -= height;
    }
    return index;
}

}  // namespace kelvo

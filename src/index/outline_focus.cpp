/*
 * Moves a keyboard focus over the records of an outline and answers questions about the visible
 * ones. The focus is stored as an ordinal among all records and turned into a line whenever it is
 * needed, by counting record starts. A key press changes the ordinal or toggles a section; after a
 * move the view is scrolled to the focused record and then drawn. Line tables mix hidden and
 * visible lines, so scrolling works in visual rows, which count visible lines only.
 */
#include "index/outline_focus.h"

#include <algorithm>

#include "index/outline_view.h"
#include "index/toc_stream.h"
#include "platform/key_codes.h"

namespace kelvo {
namespace {

bool Visible(const OutlineLine& line) {
    return (line.style & kStyleVisible) != 0;
}

bool HasLines(const OutlineView& view) {
    return view.lines && view.lineCount > 0;
}

bool IsSection(const OutlineLine& line) {
    return (line.entryId & kEntrySection) != 0;
}

// The first line of the record whose place among the records is ordinal.
int32_t LineOfRecord(const OutlineView& view, int32_t ordinal) {
    if (ordinal < 0 || !HasLines(view)) return -1;
    int32_t seen = -1;
    for (int32_t i = 0; i < view.lineCount; ++i)
        if (view.lines[i].recordStart && ++seen == ordinal) return i;
    return -1;
}

// Any line of a record gives that record's ordinal, so callers need not find its first line.
int32_t OrdinalOfLine(const OutlineView& view, int32_t lineIndex) {
    int32_t ordinal = -1;
    for (int32_t i = 0; i <= lineIndex && i < view.lineCount; ++i)
        if (view.lines[i].recordStart) ++ordinal;
    return ordinal;
}

// The first line of the next (step +1) or previous (step -1) visible record
// from the record starting at line, or -1.
int32_t NextVisibleRecord(const OutlineView& view, int32_t line, int32_t step) {
    int32_t i = step > 0 ? RecordEndOf(view, line) : line - 1;
    for (; i >= 0 && i < view.lineCount; i += step) {
        const int32_t start = RecordStartOf(view, i);
        if (Visible(view.lines[start])) return start;
        i = step > 0 ? RecordEndOf(view, start) - 1 : start;
    }
    return -1;
}

// The first visible record shown at or after the first line of the view.
int32_t FirstShownRecord(const OutlineView& view) {
    int32_t passed = 0;
    for (int32_t i = 0; i < view.lineCount; ++i) {
        if (!Visible(view.lines[i])) continue;
        // When first falls in the middle of a record, this is that record, even though its opening
        // line is scrolled off.
        if (passed++ >= view.first) return RecordStartOf(view, i);
    }
    return -1;
}

// The section a record stands in: the nearest record before it further left.
int32_t ParentRecord(const OutlineView& view, int32_t line) {
    // Only a smaller x counts, so siblings are passed over: with x values 16, 32, 32 the third
    // record's parent is the first.
    const uint16_t x = view.lines[line].x;
    for (int32_t i = line - 1; i >= 0; --i)
        if (view.lines[i].recordStart && view.lines[i].x < x) return i;
    return -1;
}

void Toggle(OutlineView* view, int32_t line) {
    // ToggleSection draws the outline itself, so no further drawing is needed here.
    ToggleSection(view, line);
    KeepFocusVisible(view);
}

}  // namespace

int32_t FocusedLine(const OutlineView& view) {
    return LineOfRecord(view, view.focusRecord);
}

void SetOutlineFocus(OutlineView* view, int32_t lineIndex) {
    if (!view) return;
    // An index outside the table clears the focus instead of keeping the old one.
    view->focusRecord = (lineIndex < 0 || !HasLines(*view) || lineIndex >= view->lineCount)
                            ? -1
                            : OrdinalOfLine(*view, lineIndex);
}

OutlineKeyResult OutlineFocusKey(OutlineView* view, int virtualKey) {
    if (!view || !HasLines(*view) || view->visibleCount == 0) return {};
    const int32_t focused = FocusedLine(*view);
    switch (virtualKey) {
        case kVkUp:
        case kVkDown: {
            const int32_t step = virtualKey == kVkDown ? 1 : -1;
            int32_t to =
                focused < 0 ? FirstShownRecord(*view) : NextVisibleRecord(*view, focused, step);
            // At either end there is no further record, and the focus stays where it is.
            if (to < 0) to = focused;
            // The order matters: ShowOutlineFocus scrolls to the record that focusRecord names,
            // and the drawing uses both the new focus and the new first.
            SetOutlineFocus(view, to);
            ShowOutlineFocus(view);
            DrawOutline(view);
            return {true, 0};
        }
        case kVkRight:
        case kVkLeft: {
            if (focused < 0) return {true, 0};
            const OutlineLine& line = view->lines[focused];
            const bool open = (line.style & kStyleOpen) != 0;
            // Left acts on an open section and Right on a closed one. Left on anything else goes
            // to the parent; Right on an open section or a lesson does nothing but still counts as
            // handled.
            if (IsSection(line) && open == (virtualKey == kVkLeft)) {
                Toggle(view, focused);
            } else if (virtualKey == kVkLeft) {
                if (const int32_t parent = ParentRecord(*view, focused); parent >= 0) {
                    SetOutlineFocus(view, parent);
                    ShowOutlineFocus(view);
                    DrawOutline(view);
                }
            }
            return {true, 0};
        }
        case kVkReturn: {
            if (focused < 0) return {};
            const OutlineLine& line = view->lines[focused];
            // The low bits of the entry id are the lesson returned to the caller; any other entry
            // is toggled.
            if (line.entryId & kEntryLesson) return {true, line.entryId & kEntryLowBits};
            Toggle(view, focused);
            return {true, 0};
        }
        default:
            break;
    }
    return {};
}

void KeepFocusVisible(OutlineView* view) {
    if (!view) return;
    const int32_t focused = FocusedLine(*view);
    // An ordinal that no longer matches a record is reset to -1.
    if (focused < 0) {
        view->focusRecord = -1;
        return;
    }
    if (Visible(view->lines[focused])) return;
    // When no visible record comes before it, the search gives -1, which clears the focus.
    SetOutlineFocus(view, NextVisibleRecord(*view, focused, -1));
}

int32_t VisualLineOf(const OutlineView& view, int32_t lineIndex) {
    int32_t row = 0;
    // lineIndex may equal lineCount, as the end of the last record does; the result is then the
    // number of visible lines.
    for (int32_t i = 0; i < lineIndex && i < view.lineCount; ++i)
        if (Visible(view.lines[i])) ++row;
    return row;
}

void ShowOutlineFocus(OutlineView* view) {
    if (!view) return;
    const int32_t focused = FocusedLine(*view);
    if (focused < 0 || !Visible(view->lines[focused])) return;
    const int32_t top = VisualLineOf(*view, focused);
    const int32_t end = RecordEndOf(*view, focused);
    const int32_t bottom = VisualLineOf(*view, end) - 1;  // the record's last visual line
    // The visual lines shown from first: as many as fit the height.
    const auto shownFrom = [&](int32_t from) {
        int64_t h = view->height;
        int32_t shown = 0;
        for (int32_t i = 0, row = 0; i < view->lineCount; ++i) {
            if (!Visible(view->lines[i])) continue;
            if (row++ < from) continue;
            if (view->lines[i].height > h) break;
            h -= view->lines[i].height;
            ++shown;
        }
        return shown;
    };
    int32_t first = view->first;
    if (top < first) first = top;
    // Down to the record's last line, but never past its first.
    while (first < top && bottom >= first + shownFrom(first)) ++first;
    first = std::clamp<int32_t>(first, 0, view->lastFirst);
    view->first = static_cast<uint16_t>(first);
}

int32_t VisibleRecordCount(const OutlineView& view) {
    int32_t count = 0;
    for (int32_t i = 0; i < view.lineCount; ++i)
        if (view.lines[i].recordStart && Visible(view.lines[i])) ++count;
    return count;
}

int32_t VisibleRecordIndexOf(const OutlineView& view, int32_t lineIndex) {
    if (lineIndex < 0 || lineIndex >= view.lineCount) return -1;
    const int32_t start = RecordStartOf(view, lineIndex);
    // A record's first line decides for the whole record whether it is hidden.
    if (!Visible(view.lines[start])) return -1;
    int32_t n = 0;
    for (int32_t i = 0; i < start; ++i)
        if (view.lines[i].recordStart && Visible(view.lines[i])) ++n;
    return n;
}

bool VisibleRecord(const OutlineView& view, int32_t n, OutlineRecordInfo* info) {
    if (n < 0 || !HasLines(view) || !view.text) return false;
    for (int32_t i = 0; i < view.lineCount; ++i) {
        const OutlineLine& line = view.lines[i];
        // The order of the tests matters: n is counted down only on the first line of a visible
        // record, so n 0 accepts the first such line.
        if (!line.recordStart || !Visible(line) || n-- > 0) continue;
        info->line = i;
        info->title.clear();
        const int32_t end = RecordEndOf(view, i);
        for (int32_t j = i; j < end; ++j) {
            if (!info->title.empty()) info->title += ' ';
            info->title.append(
                reinterpret_cast<const char*>(view.text.bytes.get()) + view.lines[j].offset,
                view.lines[j].count);
        }
        // A line two indent steps to the right of the view's x has level 2; one left of it gives
        // 0, not a negative level.
        info->level = std::max(0, (int32_t(line.x) - view.x) / kOutlineIndentStep);
        info->section = IsSection(line);
        info->open = (line.style & kStyleOpen) != 0;
        return true;
    }
    return false;
}

}  // namespace kelvo

// The outline's keyboard focus: one record at a time, moved with the arrows,
// opened and closed with Right, Left or Enter, and chosen with Enter when it
// leads to a lesson. The focus is kept as the record's place among the
// records, so that it stays on its record when a resize lays the lines out
// again. Plain arithmetic over the view's line table, tested without a display.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct OutlineView;

// The first line of the focused record, or -1 when nothing has the focus (or
// the focused record has no line).
int32_t FocusedLine(const OutlineView& view);
// Gives the focus to the record that line index belongs to (-1: none).
void SetOutlineFocus(OutlineView* view, int32_t lineIndex);

// What a key did to the focus.
struct OutlineKeyResult {
    bool handled = false;  // the key was the focus's; otherwise the dialog's own
    int32_t lesson = 0;    // Enter on an entry that leads to a lesson: its LessonId
};
// Up and Down move the focus over the visible records (the first press gives
// it to the first record shown); Right opens a closed section, Left closes an
// open one or moves to the section above; Enter opens or closes a section and
// chooses a lesson. Enter with nothing focused is not handled. virtualKey is a
// Win32 key code.
OutlineKeyResult OutlineFocusKey(OutlineView* view, int virtualKey);

// After a press may have hidden it: the focus moves up to the nearest visible
// record before it (its section), or goes when there is none.
void KeepFocusVisible(OutlineView* view);
// Scrolls the view so that the focused record is shown whole when it fits.
void ShowOutlineFocus(OutlineView* view);

// For assistive technology: the records shown, their title, level and state.
struct OutlineRecordInfo {
    int32_t line = 0;   // the record's first line
    std::string title;  // the record's lines joined by blanks, 8-bit
    int32_t level = 0;  // 1 for a top-level heading
    bool section = false;
    bool open = false;
};
// The visible records in line order.
int32_t VisibleRecordCount(const OutlineView& view);
// The n-th visible record (0-based); false when there is none.
bool VisibleRecord(const OutlineView& view, int32_t n, OutlineRecordInfo* info);
// The place among the visible records of the record holding line index; -1 when hidden.
int32_t VisibleRecordIndexOf(const OutlineView& view, int32_t lineIndex);
// The visual line (counted over visible lines) at which line index stands.
int32_t VisualLineOf(const OutlineView& view, int32_t lineIndex);

}  // namespace kelvo

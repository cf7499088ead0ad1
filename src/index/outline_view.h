// The table of contents as a collapsible outline on a canvas: the view record,
// its line table and font cache, and everything done to it.
//
// Every record of the stream becomes one or more word-wrapped lines, indented by
// 13 pixels a level, with an icon in the indent (plus box: closed section, minus
// box: open section, page: an entry). Each line keeps a visible and an open bit
// in its style byte; the view scrolls by whole visible lines, and drawing and hit
// testing add up line heights from the first line shown. The view owns its
// stream, its table and its fonts.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <vector>

#include "content/fetch_content.h"
#include "platform/canvas/canvas.h"
#include "textview/font_cache.h"
#include "textview/font_spec.h"
#include "textview/text_helpers.h"

namespace kelvo {

// One laid-out line; the table ends with a line whose style is 0.
struct OutlineLine {
    uint16_t offset = 0;   // stream offset of the line's first character
    uint16_t count = 0;    // characters on the line
    uint16_t x = 0;        // left edge of the text: view x + indent
    uint16_t width = 0;    // extent of the characters
    uint16_t height = 0;   // cell height of the record's font
    uint16_t entryId = 0;  // the record's entry id, shared by all its lines
    uint8_t style = 0;     // the record's style byte; bit 7 visible, bit 6 open
    // The record's first line. Two records may carry the same entry id (two
    // books that start in one lesson), so an entry's lines are told apart by
    // this, not by a change of id.
    bool recordStart = false;
};

struct OutlineView {
    OutlineView() = default;
    ~OutlineView();
    OutlineView(const OutlineView&) = delete;
    OutlineView& operator=(const OutlineView&) = delete;

    std::unique_ptr<OutlineLine[]> lines;  // capacity + 1 lines, or null
    Canvas* dc = nullptr;                  // the creator keeps it valid for the view's life
    ContentBuffer text;                    // the stream the lines point into
    WideBuffer wide;                       // titles widened for the canvas
    int32_t drawnCount = 0;                // lines the last DrawOutline drew: one page
    FontSpec font;
    std::forward_list<FontCacheEntry> fontCache;  // newest first
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t first = 0;         // counted over visible lines only
    uint16_t visibleCount = 0;  // lines whose visible bit is set
    uint16_t lineCount = 0;     // without the terminator
    uint16_t capacity = 0;      // lines the table holds besides its terminator
    uint16_t lastFirst = 0;     // the greatest useful first
    // The keyboard focus: the focused record's place among the records, -1 for
    // none (outline_focus.h). It is drawn as a frame round the record.
    int32_t focusRecord = -1;
};

// The first line of the record that line index belongs to, and the line after
// its last line.
inline int32_t RecordStartOf(const OutlineView& view, int32_t index) {
    while (index > 0 && !view.lines[index].recordStart) --index;
    return index;
}
inline int32_t RecordEndOf(const OutlineView& view, int32_t index) {
    ++index;
    while (index < view.lineCount && !view.lines[index].recordStart) ++index;
    return index;
}

// SetOutlineText's results.
inline constexpr int32_t kOutlineDone = 0;
inline constexpr int32_t kOutlineNoText = 2;
inline constexpr int32_t kOutlineBadStream = 0xFFFC;
inline constexpr int32_t kOutlineNoMemory = 0xFFFE;
inline constexpr int32_t kOutlineNoView = -1;

// OutlineClick's answer when the point is below the last line.
inline constexpr int32_t kOutlineMissed = INT32_MIN;

// Pixels of indent per level; the icon ends 4 pixels before the text.
inline constexpr int32_t kOutlineIndentStep = 13;
inline constexpr int32_t kOutlineIconSize = 9;

// A view on dc in the rectangle (left, top, right, bottom) with room for
// capacity lines; null when dc is null or memory ran out.
std::unique_ptr<OutlineView> CreateOutlineView(Canvas* dc, const Rect& rect, const FontSpec& spec,
                                               int32_t capacity);
// Releases the stream, the table and the fonts; the record stays usable.
void DestroyOutlineView(OutlineView* view);

// Selects the font of a style key (made on first use) and, with kKeySetColor,
// the text colour; returns the previously selected font, or null.
FontHandle SelectOutlineFont(OutlineView* view, uint16_t key);
// The font request SelectOutlineFont makes for a key: the size is a cell height
// in pixels, not points.
LogFont OutlineLogFont(const FontSpec& spec, uint16_t key);

// Takes the stream and lays it out; every line's visible and open bits start as
// the record's style byte gives them. A refused stream is released and the view
// keeps what it had.
int32_t SetOutlineText(OutlineView* view, ContentBuffer text);
// New width and height, then the view's own stream laid out again.
int32_t ResizeOutline(OutlineView* view, int32_t width, int32_t height);
void ComputeLastFirst(OutlineView* view);

// Fills the view white and draws the visible lines from first; -1 without
// stream or lines, else 0.
int32_t DrawOutline(OutlineView* view);
// Moves first by delta visible lines, clamped to 0 .. lastFirst; redraws when it moved.
void ScrollOutline(OutlineView* view, int32_t delta);

// A press at (x, y): a positive LessonId for an entry that leads to a lesson;
// minus the id's low 14 bits when a section was toggled; kOutlineMissed below
// the last line; 0 outside the view or on a part of a line that does nothing.
int32_t OutlineClick(OutlineView* view, int32_t x, int32_t y);
// Opens or closes the entry of line index, redraws; minus its id's low 14 bits.
int32_t ToggleSection(OutlineView* view, int32_t index);
// Makes the lines of line index's entry visible, moving by step (+1 or -1).
void RevealEntry(OutlineView* view, int32_t index, int32_t step);
// Makes the lesson's entry, the entry after it and its ancestors visible.
void RevealLesson(OutlineView* view, uint16_t lesson);

struct VisibleEntry {
    uint16_t entryId = 0;
    uint8_t open = 0;  // kStyleOpen or 0
};
// The visible entries in line order with their open bits; empty when none is visible.
std::vector<VisibleEntry> SaveVisibleEntries(const OutlineView* view);
// Shows the saved entries again (never hides anything), then ComputeLastFirst.
void RestoreVisibleEntries(OutlineView* view, const std::vector<VisibleEntry>& entries);

}  // namespace kelvo

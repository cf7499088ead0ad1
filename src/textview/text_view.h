// A lesson laid out in a rectangle of a canvas: the view record, its line
// table and its font cache (one font per style key), and the view's lifetime.
//
// Layout (text_layout.h) fills the line table; drawing, scrolling and the
// highlight (text_render.h) and the lesson banner (lesson_banner.h) read it.
// The view owns its line table, its fonts and, once handed over, its lesson.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <span>

#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "platform/canvas/canvas.h"
#include "textview/font_cache.h"
#include "textview/font_spec.h"
#include "textview/text_helpers.h"

namespace kelvo {

// The lesson view's own style key (the printed header and footer's 8 points)
// and the bits of a key that tell its fonts apart.
inline constexpr uint16_t kKeyEightPoint = 0x1000;
inline constexpr uint16_t kCacheKeyMask = 0x101F;

// One laid-out line; the table ends with a record whose style is 0.
struct TextLine {
    uint16_t offset = 0;  // stream offset of the first character (a label's first)
    uint16_t count = 0;   // characters drawn at x (after a label); 0 for a rule
    uint16_t x = 0;       // where the text after any label, or the rule, begins
    uint16_t hang = 0;    // label box width, 0 without a label
    uint16_t width = 0;   // extent of the count characters, or the rule's length
    uint16_t height = 0;  // tmHeight of the paragraph's font
    uint8_t style = 0;    // StyleByte; bit 7 only on a paragraph's last line
};

inline constexpr int32_t kNoLine = -1;

struct TextView {
    TextView() = default;
    ~TextView();
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    std::unique_ptr<TextLine[]> lines;  // lineCapacity + 1 records, or null
    Canvas* dc = nullptr;               // the creator keeps it valid for the view's life
    std::span<const uint8_t> text;      // the lesson shown (data() null: none)
    ContentBuffer ownedText;            // the lesson the view was handed, if any
    int32_t linesDrawn = 0;
    FontSpec font;
    std::forward_list<FontCacheEntry> fontCache;  // newest first
    WideBuffer wide;                              // the view's text widened for the canvas
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t firstLine = 0;
    uint16_t visualLines = 0;
    uint16_t lineCount = 0;
    uint16_t lineCapacity = 0;
    uint16_t maxFirstLine = 0;
    uint16_t hitStart = 0;
    uint16_t hitEnd = 0;
    // Line indices into `lines`: startLine kNoLine = start at firstLine;
    // nextLine = the first line the last DrawView did not draw.
    int32_t startLine = kNoLine;
    int32_t nextLine = kNoLine;
};

// A view on dc, with the rectangle (when given) and an initial table of n lines
// (none when n is 0 or memory is short); null when dc is null.
std::unique_ptr<TextView> CreateView(Canvas* dc, const Rect* rect, const FontSpec& spec, int32_t n);
// Releases the lesson, the table and every cached font; the record stays usable.
void DestroyView(TextView* view);
// Replaces the fonts (spec null: only deletes them), lays out again and redraws.
// -1 null view, 0 drawn (or DrawView's result), 1 when the layout failed.
int32_t SetViewFont(TextView* view, const FontSpec* spec);

// Selects the font of a style key (making it on first use) and, with
// kKeySetColor, the text colour; returns the previously selected font, or null.
FontHandle SelectStyleFont(TextView* view, uint16_t key);
void CreateStyleFont(TextView* view, FontCacheEntry& entry, uint16_t key);
// The font request CreateStyleFont makes for a key (for tests and printing).
LogFont StyleLogFont(const TextView& view, uint16_t key);

}  // namespace kelvo

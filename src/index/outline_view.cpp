// The outline view's lifetime, its fonts and its layout.
//
// Layout walks the stream's records: each title is cut into lines at blanks to
// fit the width less the record's indent (a word wider than that is cut, and a
// line always takes at least one character, so even a view too narrow for one
// character makes progress). Only records lying wholly in the stream's first
// 65,535 bytes are laid out, since line offsets and counts are 16-bit.
#include "index/outline_view.h"

#include <algorithm>
#include <limits>
#include <new>

#include "index/toc_stream.h"
#include "textview/text_helpers.h"

namespace kelvo {
namespace {

constexpr int32_t kGrowLines = 128;
constexpr size_t kMaxLaidOutBytes = UINT16_MAX;

// The sum comes in as 64 bits so that it cannot wrap before it is cut: a view x of -20 plus an
// indent of 13 is stored as 0, not as 65,529.
uint16_t Clamp16(int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX));
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Null instead of an exception when memory runs out. Callers ask for one line more than the
// capacity they record, which leaves a place for the terminator.
std::unique_ptr<OutlineLine[]> AllocateLines(int32_t n) {
    return std::unique_ptr<OutlineLine[]>(new (std::nothrow) OutlineLine[static_cast<size_t>(n)]());
}

// Room for 128 more lines (at most 65,535 in all), keeping the lines laid out.
bool GrowLines(OutlineView* view, int32_t used) {
    if (view->capacity >= UINT16_MAX) return false;
    // The last step may be shorter: from 65,500 lines the table grows to 65,535, not 65,628, so
    // the capacity still fits its 16-bit field.
    const int32_t capacity = std::min<int32_t>(view->capacity + kGrowLines, UINT16_MAX);
    std::unique_ptr<OutlineLine[]> lines = AllocateLines(capacity + 1);
    if (!lines) return false;
    // The old table is replaced only once the new one exists, so a failed allocation leaves lines
    // and capacity as they were.
    std::copy(view->lines.get(), view->lines.get() + used, lines.get());
    view->lines = std::move(lines);
    view->capacity = static_cast<uint16_t>(capacity);
    return true;
}

// The extent of n characters in the selected font.
int32_t Extent(Canvas* dc, const uint8_t* text, int32_t n) {
    // FitText takes width as the limit and leaves the measured extent in it; the greatest value
    // means that no character is refused for lack of room.
    int32_t width = std::numeric_limits<int32_t>::max();
    FitText(dc, text, width, n);
    return width;
}

int32_t LayOut(OutlineView* view) {
    const std::span<const uint8_t> stream =
        view->text.span().first(std::min<size_t>(view->text.size, kMaxLaidOutBytes));
    if (!view->lines) {
        view->lines = AllocateLines(kGrowLines + 1);
        if (!view->lines) return kOutlineNoMemory;
        view->capacity = kGrowLines;
    }
    Canvas* dc = view->dc;
    // The font selected before layout began is selected back however it ends.
    CanvasStateSaver saved(*dc);
    // Font and currentKey start from the same key, so the first record selects a font only if its
    // key bits differ from those of 1.
    SelectOutlineFont(view, 1);
    int32_t lineHeight = dc->GetTextMetrics().tmHeight;
    uint8_t currentKey = 1;
    int32_t n = 0;
    int32_t result = kOutlineDone;

    for (auto record = ReadTocRecord(stream, 0); record && result == kOutlineDone;
         record = ReadTocRecord(stream, record->next)) {
        int32_t indent = kOutlineIndentStep * record->level;  // [0, 3315]
        // An indent that would use up the whole width is dropped: at level 5 it is 65, so in a
        // view 60 wide the title starts at the left edge.
        if (indent >= view->width) indent = 0;
        if ((record->style & kStyleKeyBits) != (currentKey & kStyleKeyBits)) {
            SelectOutlineFont(view, record->style);
            lineHeight = dc->GetTextMetrics().tmHeight;
        }
        currentKey = record->style;
        const uint8_t* title = stream.data() + record->titleOffset;
        const auto length = static_cast<int32_t>(record->titleLength);  // [0, 65530]
        int32_t pos = 0;
        bool firstOfRecord = true;
        while (true) {
            while (pos < length && title[pos] == ' ') ++pos;
            // Checked after the blanks are skipped, so trailing blanks make no empty line and a
            // title of blanks alone makes no line at all.
            if (pos >= length) break;
            // Growing before the write keeps n at or below capacity, so the terminator written
            // after the loop always has its slot.
            if (n == view->capacity && !GrowLines(view, n)) {
                result = kOutlineNoMemory;
                break;
            }
            int32_t width = view->width - indent;
            int32_t count = length - pos;
            FitText(dc, title + pos, width, count);
            if (count == 0) {
                // Not even one character fits: the line takes one anyway.
                count = 1;
                width = Extent(dc, title + pos, 1);
            } else if (pos + count < length && title[pos + count] != ' ') {
                // The cut fell inside a word, so go back to the last blank. If 15 characters of
                // "Old Testament books" fit, the cut is after the "b"; k stops at 13, the line is
                // "Old Testament" and the next one starts at "books". Without a blank, count stays
                // and the word is cut.
                for (int32_t k = count - 1; k >= 1; --k) {
                    if (title[pos + k] == ' ') {
                        count = k;
                        // The width from FitText was that of the longer run, so the shortened line
                        // is measured again.
                        width = Extent(dc, title + pos, k);
                        break;
                    }
                }
            }
            OutlineLine& line = view->lines[n++];
            // The stream was cut to 65,535 bytes, so neither the offset nor the count loses bits
            // here.
            line.offset = static_cast<uint16_t>(record->titleOffset + pos);
            line.count = static_cast<uint16_t>(count);
            line.x = Clamp16(int64_t{view->x} + indent);
            line.width = Clamp16(width);
            line.height = Clamp16(lineHeight);
            line.entryId = record->id;
            line.style = record->style;
            line.recordStart = firstOfRecord;
            firstOfRecord = false;
            if (line.style & kStyleVisible) ++view->visibleCount;
            pos += count;
        }
    }
    // The lines laid out so far always match the stream they point into, also
    // when the table could not grow.
    view->lines[n] = OutlineLine{};
    view->lineCount = static_cast<uint16_t>(n);
    // Needs the new lineCount and visibleCount, so it comes last.
    ComputeLastFirst(view);
    return result;
}

}  // namespace

OutlineView::~OutlineView() {
    DestroyOutlineView(this);
}

std::unique_ptr<OutlineView> CreateOutlineView(Canvas* dc, const Rect& rect, const FontSpec& spec,
                                               int32_t capacity) {
    if (!dc) return nullptr;
    std::unique_ptr<OutlineView> view(new (std::nothrow) OutlineView);
    if (!view) return nullptr;
    view->dc = dc;
    view->font = spec;
    view->x = rect.left;
    view->y = rect.top;
    view->width = rect.right - rect.left;
    view->height = rect.bottom - rect.top;
    capacity = std::clamp<int32_t>(capacity, 0, UINT16_MAX);
    // With capacity 0 the table stays null and the first layout allocates it.
    if (capacity > 0) {
        view->lines = AllocateLines(capacity + 1);
        if (!view->lines) return nullptr;
        view->capacity = static_cast<uint16_t>(capacity);
    }
    return view;
}

// Also run by the destructor, so it must bear being called twice: the second call finds everything
// empty. It still uses dc to delete the fonts, so the canvas must outlive the view.
void DestroyOutlineView(OutlineView* view) {
    if (!view) return;
    view->text = ContentBuffer{};
    view->lines.reset();
    view->capacity = 0;
    view->lineCount = 0;
    view->visibleCount = 0;
    DeleteCachedFonts(view->dc, view->fontCache);
    view->fontCache.clear();
}

LogFont OutlineLogFont(const FontSpec& spec, uint16_t key) {
    LogFont lf;
    if (spec.faceName[0] != 0) {
        std::copy(std::begin(spec.faceName), std::end(spec.faceName), lf.faceName);
        lf.faceName[kLogFontFaceSize - 1] = 0;
    }
    const int64_t size = spec.pointSize;
    // A size of 16 gives 20 for large and 12 for small; division drops the fraction, so 15 gives
    // 18 and 11. Large wins if both bits are set. The 64-bit product cannot overflow.
    int64_t height = size;
    if (key & kKeyLarge) {
        height = size == 0 ? 20 : size * 5 / 4;
    } else if (key & kKeySmall) {
        height = size == 0 ? 14 : size * 6 / 8;
    }
    lf.height = ClampToInt32(height);
    lf.weight = (key & kKeyBold) ? 700 : 400;
    return lf;
}

FontHandle SelectOutlineFont(OutlineView* view, uint16_t key) {
    if (!view || !view->dc) return nullptr;
    return SelectCachedFont(
        *view->dc, view->fontCache, key, kStyleKeyBits,
        [view](uint16_t cacheKey) { return OutlineLogFont(view->font, cacheKey); });
}

int32_t SetOutlineText(OutlineView* view, ContentBuffer text) {
    if (!view) return kOutlineNoView;
    if (!text) return kOutlineNoText;
    const std::span<const uint8_t> stream =
        text.span().first(std::min<size_t>(text.size, kMaxLaidOutBytes));
    const std::optional<TocRecord> first = ReadTocRecord(stream, 0);
    if (!first || first->titleLength == 0) return kOutlineBadStream;
    if (!view->dc) return kOutlineNoView;
    // ComputeLastFirst returns without writing when no line is visible, so an old lastFirst would
    // survive if it were not cleared here.
    view->visibleCount = 0;
    view->lastFirst = 0;
    // From here on the view holds the new stream, even if the layout then runs out of memory.
    view->text = std::move(text);
    return LayOut(view);
}

int32_t ResizeOutline(OutlineView* view, int32_t width, int32_t height) {
    if (!view) return kOutlineNoView;
    // Stored before the stream is checked, so a size given early is used by a later
    // SetOutlineText. Laying out again resets the visible and open bits to the stream's; a caller
    // that wants them kept saves them before and restores them after.
    view->width = width;
    view->height = height;
    if (!view->text || !view->dc) return kOutlineNoText;
    view->visibleCount = 0;
    view->lastFirst = 0;
    return LayOut(view);
}

void ComputeLastFirst(OutlineView* view) {
    if (!view || !view->lines || view->lineCount == 0 || view->visibleCount == 0) return;
    // Takes visible lines from the bottom up until the height is used. With ten visible lines of
    // 20 in a height of 90, four fit and lastFirst is 6; when all fit it is 0.
    int64_t h = view->height;
    int32_t shown = 0;
    for (int32_t i = view->lineCount - 1; i >= 0; --i) {
        const OutlineLine& line = view->lines[i];
        if (line.height > h) break;
        if (line.style & kStyleVisible) {
            h -= line.height;
            ++shown;
        }
    }
    view->lastFirst = static_cast<uint16_t>(std::max(view->visibleCount - shown, 0));
}

}  // namespace kelvo

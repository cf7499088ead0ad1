// Drawing, scrolling, hit testing and opening or closing sections.
//
// Line positions are not stored: drawing and hit testing both skip `first`
// visible lines and then add up line heights from the view's top, stopping at
// the first line (shown or not) taller than the height that is left.
#include <algorithm>
#include <climits>

#include "index/outline_focus.h"
#include "index/outline_icons.h"
#include "index/outline_view.h"
#include "index/toc_stream.h"
#include "textview/text_helpers.h"

namespace kelvo {
namespace {

bool Visible(const OutlineLine& line) {
    return (line.style & kStyleVisible) != 0;
}

// The index of the line after the first `first` visible lines.
int32_t FirstCandidate(const OutlineView& view) {
    int32_t i = 0;
    for (int32_t passed = 0; i < view.lineCount && passed < view.first; ++i)
        if (Visible(view.lines[i])) ++passed;
    return i;
}

OutlineIcon IconOf(const OutlineLine& line) {
    if (!(line.entryId & kEntrySection)) return OutlineIcon::Page;
    return (line.style & kStyleOpen) ? OutlineIcon::OpenSection : OutlineIcon::ClosedSection;
}

// The icon in the palette's ink on its page (the stored black on white in
// Light), made at the surface's pixel ratio.
void DrawIcon(Canvas* dc, const OutlineLine& line, int32_t y) {
    const int32_t offset = (line.height - kOutlineIconSize) / 2;
    const int32_t x = line.x - kOutlineIndentStep;
    const int32_t top = offset > 0 ? y + offset : y;
    const ColorPalette& colors = dc->Colors();
    const ColorRef ink = colors.dark ? colors.text : kBlack;
    const ColorRef paper = colors.dark ? colors.page : kWhite;
    dc->DrawBitmap(OutlineIconBitmap(IconOf(line), ink, paper, dc->PixelRatio()), x, top);
}

}  // namespace

int32_t DrawOutline(OutlineView* view) {
    if (!view || !view->text || !view->lines || !view->dc) return -1;
    Canvas* dc = view->dc;
    view->drawnCount = 0;
    if (view->first > view->visibleCount) view->first = view->lastFirst;
    const int32_t candidate = FirstCandidate(*view);

    // The font and the text colour are put back when the drawing ends.
    CanvasStateSaver saved(*dc);
    if (dc->Colors().dark) dc->SetBkColor(dc->Colors().page);
    uint8_t key = view->lines[candidate].style & kStyleKeyBits;
    SelectOutlineFont(view, key | kKeySetColor);
    FillColorRect(dc, view->x, view->y, view->width, view->height, dc->Colors().page);

    int32_t y = view->y;
    int64_t h = view->height;
    bool drawnAny = false;
    uint16_t lastId = 0;
    // The focused record's lines, framed once they are drawn.
    const int32_t focusStart = FocusedLine(*view);
    const int32_t focusEnd = focusStart < 0 ? -1 : RecordEndOf(*view, focusStart);
    Rect frame{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t i = candidate; i < view->lineCount; ++i) {
        const OutlineLine& line = view->lines[i];
        if (line.height > h) break;
        if (!Visible(line)) continue;
        if ((line.style & kStyleKeyBits) != key) {
            key = line.style & kStyleKeyBits;
            SelectOutlineFont(view, key | kKeySetColor);
        }
        // Each record has its icon, also one whose id is its neighbour's.
        if (!drawnAny || line.recordStart || line.entryId != lastId) DrawIcon(dc, line, y);
        DrawTextRun(dc, view->text.bytes.get() + line.offset, line.count, line.x, y, line.width,
                    line.height, view->wide);
        if (i >= focusStart && i < focusEnd) {
            frame.left = std::min(frame.left, line.x - kOutlineIndentStep - 2);
            frame.top = std::min(frame.top, y);
            frame.right = std::max(frame.right, line.x + line.width + 2);
            frame.bottom = std::max(frame.bottom, y + line.height);
        }
        drawnAny = true;
        lastId = line.entryId;
        y += line.height;
        h -= line.height;
        ++view->drawnCount;
    }
    if (frame.left < frame.right) {
        // A one-pixel black frame round the focused record, icon included.
        frame.left = std::max(frame.left, view->x);
        frame.right = std::min(frame.right, view->x + view->width);
        const int32_t w = frame.right - frame.left;
        const int32_t fh = frame.bottom - frame.top;
        FillStockRect(dc, frame.left, frame.top, w, 1, kBlackBrush);
        FillStockRect(dc, frame.left, frame.bottom - 1, w, 1, kBlackBrush);
        FillStockRect(dc, frame.left, frame.top, 1, fh, kBlackBrush);
        FillStockRect(dc, frame.right - 1, frame.top, 1, fh, kBlackBrush);
    }
    return 0;
}

void ScrollOutline(OutlineView* view, int32_t delta) {
    if (!view) return;
    const int64_t moved = std::clamp<int64_t>(int64_t{view->first} + delta, 0, view->lastFirst);
    if (moved == view->first) return;
    view->first = static_cast<uint16_t>(moved);
    DrawOutline(view);
}

int32_t OutlineClick(OutlineView* view, int32_t x, int32_t y) {
    if (!view || !view->text || !view->lines) return 0;
    if (int64_t{x} < view->x || int64_t{x} > int64_t{view->x} + view->width ||
        int64_t{y} < view->y || int64_t{y} > int64_t{view->y} + view->height)
        return 0;
    int64_t bottom = view->y;
    int64_t h = view->height;
    int32_t hit = FirstCandidate(*view);
    for (;; ++hit) {
        if (hit >= view->lineCount) return kOutlineMissed;
        const OutlineLine& line = view->lines[hit];
        if (line.height > h) return kOutlineMissed;
        if (!Visible(line)) continue;
        bottom += line.height;
        h -= line.height;
        if (y <= bottom) break;
    }
    const OutlineLine& line = view->lines[hit];
    const int32_t iconLeft = line.x - kOutlineIndentStep;
    if (x >= iconLeft && x <= line.x + line.width) {
        if (line.entryId & kEntryLesson) return line.entryId & kEntryLowBits;
        return ToggleSection(view, hit);
    }
    if ((line.entryId & kEntrySection) && x < iconLeft) return ToggleSection(view, hit);
    return 0;
}

int32_t ToggleSection(OutlineView* view, int32_t index) {
    if (!view || !view->lines || index < 0 || index >= view->lineCount) return 0;
    OutlineLine* lines = view->lines.get();
    const uint16_t id = lines[index].entryId;
    // The entry opens or closes as a whole, whichever of its lines was pressed,
    // so that its icon and the lines of its own title stay as they are.
    const int32_t start = RecordStartOf(*view, index);
    const int32_t end = RecordEndOf(*view, index);
    const bool wasOpen = (lines[start].style & kStyleOpen) != 0;
    for (int32_t i = start; i < end; ++i)
        lines[i].style = wasOpen ? (lines[i].style & ~kStyleOpen) : (lines[i].style | kStyleOpen);

    // Closing hides every following line until one left of the children;
    // opening shows only the hidden lines at the children's x.
    const uint16_t childX = lines[end].x;
    const uint16_t before = view->visibleCount;
    for (int32_t i = end; i < view->lineCount && lines[i].x >= childX; ++i) {
        OutlineLine& line = lines[i];
        if (wasOpen) {
            if (Visible(line)) {
                line.style &= ~kStyleVisible;
                --view->visibleCount;
            }
        } else if (line.x == childX && !Visible(line)) {
            line.style |= kStyleVisible;
            ++view->visibleCount;
        }
    }
    if (view->visibleCount != before) ComputeLastFirst(view);
    DrawOutline(view);
    return -static_cast<int32_t>(id & kEntryLowBits);
}

}  // namespace kelvo

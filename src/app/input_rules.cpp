/*
 * Turns keys, wheel turns, scroll bar requests and mouse presses into signed line counts, negative
 * towards the start of the lesson. The functions keep no state: flags, view rectangle and line
 * counts all come in as arguments. Keyboard and mouse pages share one size rule, while the scroll
 * bar pages by its own fixed amount.
 */
#include "app/input_rules.h"

#include <cstdlib>

#include "settings/flags.h"

namespace kelvo {

int32_t PageAmount(uint32_t sizeField, int32_t linesDrawn) {
    // With 20 lines drawn this gives 10, and the full page below gives 19.
    if (sizeField == 2 || sizeField == 4) return linesDrawn / 2;
    return linesDrawn - 1;
}

int32_t KeyboardPage(uint32_t flags, int32_t linesDrawn) {
    return PageAmount((flags & kFlagKeyPageMask) >> kFlagKeyPageShift, linesDrawn);
}

int32_t MousePageAmount(uint32_t flags, int32_t linesDrawn) {
    // With no lines drawn a full page comes out as -1; the sign is dropped because MousePageLines
    // chooses the direction itself.
    return std::abs(PageAmount((flags & kFlagMousePageMask) >> kFlagMousePageShift, linesDrawn));
}

int32_t WheelLines(int32_t delta) {
    // Division truncates towards zero: 120 gives -1, -240 gives 2, and 60 gives 0.
    return delta / -120;
}

int32_t ScrollBarAmount(ScrollRequest request, int32_t position, int32_t firstLine,
                        int32_t linesDrawn) {
    switch (request) {
        case ScrollRequest::LineUp:
            return -1;
        case ScrollRequest::LineDown:
        case ScrollRequest::Bottom:
            return 1;
        case ScrollRequest::PageUp:
            return 1 - linesDrawn;
        case ScrollRequest::PageDown:
            return linesDrawn - 1;
        case ScrollRequest::ThumbPosition:
        case ScrollRequest::ThumbTrack:
            return position - firstLine;
        case ScrollRequest::Top:
            return -firstLine;
        case ScrollRequest::EndScroll:
            break;
    }
    return 0;
}

bool HitLessonArea(const ViewRect& view, int32_t gutter, int32_t px, int32_t py) {
    return view.x - gutter <= px && px <= view.x + view.width + gutter && view.y - gutter <= py &&
           py <= view.y + view.height + gutter;
}

std::optional<int32_t> MousePageLines(const ViewRect& view, int32_t gutter, uint32_t flags,
                                      int32_t linesDrawn, int32_t px, int32_t py) {
    if (!HitLessonArea(view, gutter, px, py)) return std::nullopt;
    if ((flags & kFlagMousePaging) == 0) return std::nullopt;
    const bool upperLower = (flags & kFlagMouseUpperLower) != 0;
    // The split ignores the gutter: with x 10 and width 600 it is 310, so a press at 309 pages
    // back and one at 310 pages forward.
    const int32_t split = upperLower ? view.y + view.height / 2 : view.x + view.width / 2;
    const int32_t coordinate = upperLower ? py : px;
    const int32_t amount = MousePageAmount(flags, linesDrawn);
    return coordinate < split ? -amount : amount;
}

}  // namespace kelvo

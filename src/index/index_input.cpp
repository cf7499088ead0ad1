/*
 * Maps each key, wheel turn or scroll-bar request to a signed number of lines, negative towards
 * the start of the outline. The functions read the view and leave it as it is; the result is a
 * delta for ScrollOutline, which clamps it.
 */
#include "index/index_input.h"

#include "index/outline_view.h"

namespace kelvo {

std::optional<int32_t> IndexKeyScroll(int virtualKey, const OutlineView& view) {
    switch (virtualKey) {
        case kVkPrior:
        case kVkUp:
            return -1;
        case kVkNext:
        case kVkDown:
            return 1;
        case kVkEnd:
            // The distance counts from 0, not from first, so it is long enough from wherever the
            // view stands: with lastFirst 12 and first 5, 17 is clamped to 12.
            return view.lastFirst == 0 ? 1 : int32_t{view.lastFirst};
        case kVkHome:
            return view.first == 0 ? -1 : -int32_t{view.first};
        case kVkLeft:
        case kVkRight:
            return 0;
        default:
            break;
    }
    return std::nullopt;
}

int32_t IndexWheelScroll(int32_t delta) {
    // Integer division drops the remainder: -240 gives 2, 119 gives 0.
    return delta / -120;
}

int32_t IndexScrollAmount(ScrollRequest request, int32_t position, const OutlineView& view) {
    switch (request) {
        case ScrollRequest::LineUp:
            return -1;
        case ScrollRequest::LineDown:
            return 1;
        case ScrollRequest::PageUp:
            return -view.drawnCount;
        case ScrollRequest::PageDown:
            return view.drawnCount;
        case ScrollRequest::ThumbPosition:
        case ScrollRequest::ThumbTrack:
            return static_cast<int16_t>(position) - int32_t{view.first};
        case ScrollRequest::Top:
            return -int32_t{view.first};
        case ScrollRequest::Bottom:
            return 1;
        case ScrollRequest::EndScroll:
            break;
    }
    return 0;
}

}  // namespace kelvo

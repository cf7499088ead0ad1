#include "index/index_input.h"

#include "index/outline_view.h"

namespace kelvo {

std::optional<int32_t> IndexKeyScroll(int virtualKey, const OutlineView& view) {
    switch (virtualKey) {
        case kIndexKeyPageUp:
        case kIndexKeyUp:
            return -1;
        case kIndexKeyPageDown:
        case kIndexKeyDown:
            return 1;
        case kIndexKeyEnd:
            return view.lastFirst == 0 ? 1 : int32_t{view.lastFirst};
        case kIndexKeyHome:
            return view.first == 0 ? -1 : -int32_t{view.first};
        case kIndexKeyLeft:
        case kIndexKeyRight:
            return 0;
        default:
            break;
    }
    return std::nullopt;
}

int32_t IndexScrollAmount(IndexScrollRequest request, int32_t position, const OutlineView& view) {
    switch (request) {
        case IndexScrollRequest::LineUp:
            return -1;
        case IndexScrollRequest::LineDown:
            return 1;
        case IndexScrollRequest::PageUp:
            return -view.drawnCount;
        case IndexScrollRequest::PageDown:
            return view.drawnCount;
        case IndexScrollRequest::ThumbPosition:
        case IndexScrollRequest::ThumbTrack:
            return static_cast<int16_t>(position) - int32_t{view.first};
        case IndexScrollRequest::Top:
            return -int32_t{view.first};
        case IndexScrollRequest::Bottom:
            return 1;
        case IndexScrollRequest::EndScroll:
            break;
    }
    return 0;
}

}  // namespace kelvo

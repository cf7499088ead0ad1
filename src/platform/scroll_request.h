// A scroll bar's requests, numbered as the window system numbers them; the
// widgets translate their own actions into these before any handler sees them.
#pragma once

#include <cstdint>

namespace kelvo {

enum class ScrollRequest : int32_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

}  // namespace kelvo

// A Qt scroll bar's actions as the window system's scroll requests
// (platform/scroll_request.h), for the scroll bars whose moves the program's
// own input logic carries out.
#pragma once

#include "platform/scroll_request.h"

namespace kelvo {

// The request of a QAbstractSlider::SliderAction; EndScroll for an action that
// is none of the line, page, track and end moves.
ScrollRequest ScrollRequestOf(int sliderAction);

}  // namespace kelvo

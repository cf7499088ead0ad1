// How the section index turns keys and scroll-bar requests into outline
// scrolls. Plain arithmetic over the view's fields, tested without a display.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_codes.h"
#include "platform/scroll_request.h"

namespace kelvo {

struct OutlineView;

// The lines a key scrolls the outline by, or nothing for a key the index does
// not handle. Page Up and Page Down move one line; End and Home go beyond the
// ends, which the clamped scroll turns into the last first and 0.
std::optional<int32_t> IndexKeyScroll(int virtualKey, const OutlineView& view);

// The lines a wheel turn of delta scrolls the outline by, as the lesson's
// wheel scrolls it: 120 per notch, a notch away from the user one line back,
// a partial notch nothing.
int32_t IndexWheelScroll(int32_t delta);

// The lines a request scrolls the outline by (0: nothing); position is the
// thumb's, read as a signed 16-bit value.
int32_t IndexScrollAmount(ScrollRequest request, int32_t position, const OutlineView& view);

}  // namespace kelvo

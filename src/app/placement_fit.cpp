#include "app/placement_fit.h"

#include <algorithm>

namespace kelvo {
namespace {

// One direction: the extent first, then the start. Sums are taken in 64 bits,
// since stored values may be anywhere in the 32-bit range.
void FitSpan(int32_t& start, int32_t& extent, int32_t areaStart, int32_t areaExtent) {
    extent = std::clamp(extent, 1, areaExtent);                     // [1, areaExtent]
    const int64_t last = int64_t{areaStart} + areaExtent - extent;  // >= areaStart
    start = static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, last));
}

}  // namespace

PlacementRect FitToArea(const PlacementRect& frame, const PlacementRect& area) {
    if (area.width <= 0 || area.height <= 0) return frame;
    PlacementRect fitted = frame;
    FitSpan(fitted.left, fitted.width, area.left, area.width);
    FitSpan(fitted.top, fitted.height, area.top, area.height);
    return fitted;
}

}  // namespace kelvo

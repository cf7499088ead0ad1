// A restored window placement fitted to the screen's available area.
//
// A stored placement may come from another screen arrangement or from an edited
// settings file: a window larger than the area is made as large as the area, and
// a window that reaches outside the area is moved just far enough to lie inside
// it. A placement that already fits is kept exactly.
#pragma once

#include <cstdint>

namespace kelvo {

struct PlacementRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PlacementRect&, const PlacementRect&) = default;
};

// The frame rectangle fitted into area. An area without extent changes nothing.
PlacementRect FitToArea(const PlacementRect& frame, const PlacementRect& area);

}  // namespace kelvo

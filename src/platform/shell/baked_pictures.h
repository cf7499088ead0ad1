// The pictures as the build drew them (tools/icon/bake_pictures.cpp): each
// toolbar picture at its 16 x 16 size, enabled and disabled, and the reader's
// picture at 32 x 32, in the light palette at a device pixel ratio of 1. A
// toolbar's first frame then copies its pictures instead of drawing them.
#pragma once

#include <cstdint>
#include <span>

namespace kelvo {

// Pixels in rows of size, premultiplied 0xAARRGGBB as Qt's
// Format_ARGB32_Premultiplied holds them; null where the build drew none.
struct BakedPicture {
    int size;
    const uint32_t* enabled;
    const uint32_t* disabled;
};

// The toolbar's pictures in ToolbarImage order, then the reader's.
std::span<const BakedPicture> BakedPictures();

}  // namespace kelvo

/*
 * Fills a zeroed FontSpec, copying at most 31 units so a 0 always ends the name.
 */
#include "textview/font_spec.h"

namespace kelvo {

FontSpec MakeFontSpec(std::u16string_view face, int32_t pointSize) {
    FontSpec spec;
    face.substr(0, kFaceNameCapacity - 1).copy(spec.faceName, kFaceNameCapacity - 1);
    spec.pointSize = pointSize;
    return spec;
}

}  // namespace kelvo

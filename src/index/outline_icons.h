// The outline's three 9 x 9 one-bit pictures, drawn here and shared by every view.
//
// At a pixel ratio above 1 each is drawn again on the device's own pixels from
// the same shapes (a frame, the plus or minus bars, a page with lines), each
// stroke the ratio's whole number of pixels wide, so that no stroke comes out
// thicker than another as a picture scaled by 1.5 would.
#pragma once

#include "platform/canvas/canvas.h"

namespace kelvo {

enum class OutlineIcon { ClosedSection, OpenSection, Page };

// Black on white; made on first use and kept for the program's life.
const Bitmap& OutlineIconBitmap(OutlineIcon icon);
// The same picture in ink on paper at a pixel ratio: at ratio 1 in black on
// white it is the picture above; every other one is made on first use and kept
// (a view's recording holds on to the bitmap it was handed).
const Bitmap& OutlineIconBitmap(OutlineIcon icon, ColorRef ink, ColorRef paper, double ratio = 1.0);

}  // namespace kelvo

// The outline's three 9 x 9 one-bit pictures, drawn here and shared by every view.
#pragma once

#include "platform/canvas/canvas.h"

namespace kelvo {

enum class OutlineIcon { ClosedSection, OpenSection, Page };

// Black on white; made on first use and kept for the program's life.
const Bitmap& OutlineIconBitmap(OutlineIcon icon);
// The same picture in ink on paper.
Bitmap OutlineIconBitmap(OutlineIcon icon, ColorRef ink, ColorRef paper);

}  // namespace kelvo

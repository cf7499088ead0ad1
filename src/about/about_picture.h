// The About box's picture: an open book, 59 x 74 pixels, one bit per pixel.
// On a dense screen it is drawn again at the screen's resolution (118 x 148
// pixels at ratio 2, say), not scaled up from the small one.
#pragma once

#include <QImage>

namespace kelvo {

inline constexpr int kAboutPictureWidth = 59;
inline constexpr int kAboutPictureHeight = 74;

// Drawn afresh on every call, black on white, in a one-bit image of the
// ratio's pixels (with that device pixel ratio set).
QImage AboutPicture(qreal ratio = 1.0);

}  // namespace kelvo

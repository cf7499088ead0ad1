// The About box's picture: an open book, 59 x 74 pixels, one bit per pixel.
#pragma once

#include <QImage>

namespace kelvo {

inline constexpr int kAboutPictureWidth = 59;
inline constexpr int kAboutPictureHeight = 74;

// Drawn afresh on every call, black on white, in a one-bit image.
QImage AboutPicture();

}  // namespace kelvo

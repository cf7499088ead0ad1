// Checks on pictures drawn for a dense screen.
#pragma once

#include <QImage>

namespace kelvo {

// True when big is small doubled by nearest-neighbour scaling: twice the size
// and every 2 x 2 block of big one pixel of small. A picture drawn afresh at
// ratio 2 has blocks that are not (a slanting edge steps within a block).
inline bool IsPixelDoubling(const QImage& big, const QImage& small) {
    const QImage b = big.convertToFormat(QImage::Format_ARGB32);
    const QImage s = small.convertToFormat(QImage::Format_ARGB32);
    if (b.size() != s.size() * 2) return false;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != s.pixel(x / 2, y / 2)) return false;
    return true;
}

}  // namespace kelvo

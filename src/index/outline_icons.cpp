// Each picture is spelled out row by row: '#' black, '.' white.
#include "index/outline_icons.h"

#include <array>

#include "index/outline_view.h"

namespace kelvo {
namespace {

using Rows = std::array<const char*, kOutlineIconSize>;

constexpr Rows kPlusBox = {
    "#########", "#.......#", "#...#...#", "#...#...#", "#.#####.#",
    "#...#...#", "#...#...#", "#.......#", "#########",
};
constexpr Rows kMinusBox = {
    "#########", "#.......#", "#.......#", "#.......#", "#.#####.#",
    "#.......#", "#.......#", "#.......#", "#########",
};
constexpr Rows kPage = {
    ".#######.", ".#.....#.", ".#.###.#.", ".#.....#.", ".#.###.#.",
    ".#.....#.", ".#.###.#.", ".#.....#.", ".#######.",
};

Bitmap Picture(const Rows& rows) {
    Bitmap bitmap;
    bitmap.width = kOutlineIconSize;
    bitmap.height = kOutlineIconSize;
    bitmap.pixels.reserve(kOutlineIconSize * kOutlineIconSize);
    for (const char* row : rows)
        for (int i = 0; i < kOutlineIconSize; ++i)
            bitmap.pixels.push_back(row[i] == '#' ? 0xFF000000u : 0xFFFFFFFFu);
    return bitmap;
}

}  // namespace

const Bitmap& OutlineIconBitmap(OutlineIcon icon) {
    static const std::array<Bitmap, 3> kPictures = {Picture(kPlusBox), Picture(kMinusBox),
                                                    Picture(kPage)};
    return kPictures[static_cast<size_t>(icon)];
}

Bitmap OutlineIconBitmap(OutlineIcon icon, ColorRef ink, ColorRef paper) {
    auto argb = [](ColorRef c) {
        return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    };
    Bitmap bitmap = OutlineIconBitmap(icon);
    for (uint32_t& pixel : bitmap.pixels) pixel = pixel == 0xFF000000u ? argb(ink) : argb(paper);
    return bitmap;
}

}  // namespace kelvo

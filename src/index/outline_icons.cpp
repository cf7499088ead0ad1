// Each picture is spelled out row by row: '#' black, '.' white. The same shapes
// are drawn at other pixel ratios from their logical geometry.
#include "index/outline_icons.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "index/outline_view.h"

namespace kelvo {
namespace {

using Rows = std::array<const char*, kOutlineIconSize>;

// Every row needs kOutlineIconSize characters, because Picture reads that many from each string
// without looking for its end.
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

constexpr uint32_t kInkPixel = 0xFF000000u;
constexpr uint32_t kPaperPixel = 0xFFFFFFFFu;

Bitmap Picture(const Rows& rows) {
    Bitmap bitmap;
    bitmap.width = kOutlineIconSize;
    bitmap.height = kOutlineIconSize;
    bitmap.pixels.reserve(kOutlineIconSize * kOutlineIconSize);
    for (const char* row : rows)
        for (int i = 0; i < kOutlineIconSize; ++i)
            bitmap.pixels.push_back(row[i] == '#' ? kInkPixel : kPaperPixel);
    return bitmap;
}

// The picture at ratio, drawn on its own pixels: n = 9 x ratio (rounded) a side,
// strokes t = ratio (rounded, at least 1) wide. Logical position p maps to
// pixel round(p x ratio); a stroke that is centred at 1x stays centred. At
// ratio 1 this gives the rows above exactly.
Bitmap PictureAt(OutlineIcon icon, double ratio) {
    const int n =
        std::max(kOutlineIconSize, static_cast<int>(std::lround(kOutlineIconSize * ratio)));
    const int t = std::max(1, static_cast<int>(std::lround(ratio)));
    const auto at = [ratio](double logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    Bitmap bitmap;
    bitmap.width = n;
    bitmap.height = n;
    bitmap.ratio = ratio;
    bitmap.pixels.assign(static_cast<size_t>(n) * n, kPaperPixel);
    const auto fill = [&](int left, int top, int right,
                          int bottom) {  // [left, right) x [top, bottom)
        for (int y = std::max(top, 0); y < std::min(bottom, n); ++y)
            for (int x = std::max(left, 0); x < std::min(right, n); ++x)
                bitmap.pixels[static_cast<size_t>(y) * n + x] = kInkPixel;
    };
    const auto frame = [&](int left, int top, int right, int bottom) {
        fill(left, top, right, top + t);
        fill(left, bottom - t, right, bottom);
        fill(left, top, left + t, bottom);
        fill(right - t, top, right, bottom);
    };
    const int middle = (n - t) / 2;  // a centred stroke's first pixel
    if (icon == OutlineIcon::Page) {
        const int left = at(1);
        const int right = n - at(1);
        frame(left, 0, right, n);
        for (const int row : {2, 4, 6}) {
            const int top = at(row);
            fill(left + t + at(1), top, right - t - at(1), top + t);
        }
        return bitmap;
    }
    frame(0, 0, n, n);
    const int inset = t + at(1);  // the frame and one logical pixel of paper
    fill(inset, middle, n - inset, middle + t);
    if (icon == OutlineIcon::ClosedSection) fill(middle, inset, middle + t, n - inset);
    return bitmap;
}

uint32_t Argb(ColorRef c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace

const Bitmap& OutlineIconBitmap(OutlineIcon icon) {
    // The order must follow OutlineIcon, whose values serve as indexes below. The static array
    // keeps returned references valid between calls.
    static const std::array<Bitmap, 3> kPictures = {Picture(kPlusBox), Picture(kMinusBox),
                                                    Picture(kPage)};
    return kPictures[static_cast<size_t>(icon)];
}

const Bitmap& OutlineIconBitmap(OutlineIcon icon, ColorRef ink, ColorRef paper, double ratio) {
    if (!(ratio > 1.0)) ratio = 1.0;
    if (ratio == 1.0 && ink == 0x00000000 && paper == 0x00FFFFFF) return OutlineIconBitmap(icon);
    // A few palettes and ratios in a program's life: the kept pictures stay few.
    static std::mutex lock;
    static std::map<std::tuple<int, ColorRef, ColorRef, double>, Bitmap> made;
    const std::lock_guard<std::mutex> held(lock);
    const auto key = std::make_tuple(static_cast<int>(icon), ink, paper, ratio);
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    Bitmap bitmap = ratio == 1.0 ? OutlineIconBitmap(icon) : PictureAt(icon, ratio);
    for (uint32_t& pixel : bitmap.pixels) pixel = pixel == kInkPixel ? Argb(ink) : Argb(paper);
    return made.emplace(key, std::move(bitmap)).first->second;
}

}  // namespace kelvo

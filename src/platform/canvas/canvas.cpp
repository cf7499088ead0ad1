// The device-context state, object bookkeeping and measuring shared by every backend.
#include "platform/canvas/canvas.h"

#include <algorithm>
#include <limits>

namespace kelvo {

namespace {

// Destroys the object behind handle, if it is in the list. Only addresses are compared, so a
// handle that is not in the list is never followed and simply gives false.
template <typename T, typename H>
bool EraseOwned(std::vector<std::unique_ptr<T>>& owned, H handle) {
    auto it = std::find_if(owned.begin(), owned.end(),
                           [handle](const std::unique_ptr<T>& p) { return p.get() == handle; });
    if (it == owned.end()) return false;
    owned.erase(it);
    return true;
}

template <typename T, typename H>
bool Owns(const std::vector<std::unique_ptr<T>>& owned, H handle) {
    return std::any_of(owned.begin(), owned.end(),
                       [handle](const std::unique_ptr<T>& p) { return p.get() == handle; });
}

// Stands in for a stock font the platform could not make, so that a canvas
// always has a font selected: it measures every text as empty.
class EmptyFont final : public CanvasFont {
  public:
    EmptyFont() : CanvasFont(LogFont{}) {}
};

// GetTextExtentExPoint over characters of either width.
template <typename Char>
bool MeasureText(const CanvasFont& font, const Char* text, int32_t count, int32_t maxExtent,
                 int32_t* fit, Size* size, int32_t* fitExtent) {
    // Fitting: advances are non-negative, so the walk stops at the first
    // character that would pass maxExtent.
    int64_t extent = 0;  // 64 bits: a long run of wide glyphs cannot overflow
    // With advances of 8 and maxExtent 20, two characters fit: fit is 2 and fitExtent 16, while
    // size still covers the full text, 40 for five characters. A negative maxExtent skips the
    // fitting, so fit is 0.
    int32_t fitted = 0;
    if (maxExtent >= 0) {
        for (; fitted < count; ++fitted) {
            int32_t advance = font.Advance(text[fitted]);
            // Only passing the limit stops the walk; a character that ends exactly on maxExtent
            // still fits.
            if (extent + advance > maxExtent) break;
            extent += advance;
        }
    }
    if (fit) *fit = fitted;
    if (fitExtent) *fitExtent = static_cast<int32_t>(extent);
    if (size) {
        // Goes on from the first character that did not fit, so each advance is added once.
        for (int32_t i = fitted; i < count; ++i) extent += font.Advance(text[i]);
        size->cx = static_cast<int32_t>(std::min<int64_t>(extent, INT32_MAX));
        size->cy = font.metrics().tmHeight;
    }
    return true;
}

}  // namespace

// Measured at the first request and then kept, over the codes 0x20 to 0xFF. The counter is wider
// than a byte, as an 8-bit one could never get past 0xFF and end the loop.
int32_t CanvasFont::MaxCharWidth() const {
    if (maxCharWidth_ == kNotMeasured) {
        int32_t widest = 0;
        for (char16_t c = 0x20; c <= 0xFF; ++c) widest = std::max(widest, Advance(c));
        maxCharWidth_ = widest;
    }
    return maxCharWidth_;
}

// Computes number * numerator / denominator, with halves rounded away from zero: 7 * 1 / 2 gives
// (7 + 1) / 2 = 4, and -7 gives -4. The product is held in 64 bits. A zero denominator and a
// result outside 32 bits both return -1, which can also be a true result.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t half = (denominator < 0 ? -static_cast<int64_t>(denominator) : denominator) / 2;
    // The sign is set aside and put back at the end, so that adding half rounds both signs alike.
    bool negative = (product < 0) != (denominator < 0);
    int64_t magnitude = (product < 0 ? -product : product) + half;
    int64_t quotient = magnitude / (denominator < 0 ? -static_cast<int64_t>(denominator)
                                                    : static_cast<int64_t>(denominator));
    int64_t result = negative ? -quotient : quotient;
    if (result > std::numeric_limits<int32_t>::max() ||
        result < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(result);
}

Canvas::Canvas() {
    // The order is that of the stock numbers: GetStockBrush uses the number itself as the index,
    // GetStockPen the distance from kWhitePen. Reordering either list would hand out the wrong
    // object.
    stockBrushes_ = {CanvasBrush{kWhite, false},     CanvasBrush{0x00C0C0C0, false},
                     CanvasBrush{0x00808080, false}, CanvasBrush{0x00404040, false},
                     CanvasBrush{kBlack, false},     CanvasBrush{kBlack, true}};
    stockPens_ = {CanvasPen{1, kWhite, false}, CanvasPen{1, kBlack, false},
                  CanvasPen{1, kBlack, true}};
    // A new canvas starts with the black pen and the white brush. DeletePen and DeleteBrush fall
    // back to the same two, so pen_ and brush_ are never null.
    pen_ = &stockPens_[1];
    brush_ = &stockBrushes_[0];
}

Canvas::~Canvas() = default;

// Made at the first request and kept; the empty font takes over when the platform gives none, so
// the result is never null.
FontHandle Canvas::StockFont() {
    if (!stockFont_) stockFont_ = MakeFont(LogFont{});
    if (!stockFont_) stockFont_ = std::make_unique<EmptyFont>();
    return stockFont_.get();
}

// A null font_ means that the stock font is selected but not yet looked up; DeleteFont relies on
// this when it removes the selected font.
const CanvasFont& Canvas::CurrentFont() {
    if (!font_) font_ = StockFont();
    return *font_;
}

// The canvas owns the font until DeleteFont. The handle points at the object itself, not into the
// list, so it stays good as the list grows.
FontHandle Canvas::CreateFontIndirect(const LogFont& logFont) {
    std::unique_ptr<CanvasFont> font = MakeFont(logFont);
    if (!font) return nullptr;
    fonts_.push_back(std::move(font));
    return fonts_.back().get();
}

bool Canvas::DeleteFont(FontHandle font) {
    if (!font || !Owns(fonts_, font)) return false;
    // Deselected before it is destroyed, so that font_ never points at a dead font. The stock font
    // is not in fonts_ and so cannot be deleted.
    if (font_ == font) font_ = nullptr;
    return EraseOwned(fonts_, font);
}

// A null or foreign handle returns null and changes nothing. On success the result is the font to
// select again afterwards, the stock font included.
FontHandle Canvas::SelectFont(FontHandle font) {
    if (!font || (font != stockFont_.get() && !Owns(fonts_, font))) return nullptr;
    FontHandle previous = SelectedFont();
    font_ = font;
    return previous;
}

FontHandle Canvas::SelectedFont() {
    // Called for its effect: it fills in font_ when no font has been selected yet.
    CurrentFont();
    return font_;
}

PenHandle Canvas::CreatePen(int32_t width, ColorRef color) {
    // A width below 1 becomes 1.
    pens_.push_back(std::make_unique<CanvasPen>(CanvasPen{std::max(width, 1), color, false}));
    return pens_.back().get();
}

bool Canvas::DeletePen(PenHandle pen) {
    if (!pen || !Owns(pens_, pen)) return false;
    // Falls back to the black stock pen before the object is destroyed, so pen_ stays usable.
    if (pen_ == pen) pen_ = &stockPens_[1];
    return EraseOwned(pens_, pen);
}

PenHandle Canvas::SelectPen(PenHandle pen) {
    // Stock pens are not in pens_, so they are recognised by an address inside the stock array.
    bool stock = pen >= &stockPens_.front() && pen <= &stockPens_.back();
    if (!pen || (!stock && !Owns(pens_, pen))) return nullptr;
    PenHandle previous = pen_;
    pen_ = pen;
    return previous;
}

BrushHandle Canvas::CreateSolidBrush(ColorRef color) {
    brushes_.push_back(std::make_unique<CanvasBrush>(CanvasBrush{color, false}));
    return brushes_.back().get();
}

bool Canvas::DeleteBrush(BrushHandle brush) {
    if (!brush || !Owns(brushes_, brush)) return false;
    if (brush_ == brush) brush_ = &stockBrushes_[0];
    return EraseOwned(brushes_, brush);
}

BrushHandle Canvas::SelectBrush(BrushHandle brush) {
    // Same rule as for pens: an address inside the stock array, or a brush this canvas made.
    bool stock = brush >= &stockBrushes_.front() && brush <= &stockBrushes_.back();
    if (!brush || (!stock && !Owns(brushes_, brush))) return nullptr;
    BrushHandle previous = brush_;
    brush_ = brush;
    return previous;
}

PenHandle Canvas::GetStockPen(int32_t index) const {
    if (index < kWhitePen || index > kNullPen) return nullptr;
    return &stockPens_[index - kWhitePen];
}

BrushHandle Canvas::GetStockBrush(int32_t index) const {
    if (index < kWhiteBrush || index > kNullBrush) return nullptr;
    return &stockBrushes_[index];
}

ColorRef Canvas::SetTextColor(ColorRef color) {
    ColorRef previous = textColor_;
    // Only the three colour bytes are kept, so the value handed back by the next call may differ
    // from the one set here.
    textColor_ = color & 0x00FFFFFF;
    return previous;
}

ColorRef Canvas::SetBkColor(ColorRef color) {
    ColorRef previous = bkColor_;
    bkColor_ = color & 0x00FFFFFF;
    return previous;
}

BkMode Canvas::SetBkMode(BkMode mode) {
    BkMode previous = bkMode_;
    bkMode_ = mode;
    return previous;
}

TextMetrics Canvas::GetTextMetrics() {
    return CurrentFont().metrics();
}

int32_t Canvas::GetMaxCharWidth() {
    return CurrentFont().MaxCharWidth();
}

bool Canvas::GetTextExtentExPoint(const char16_t* text, int32_t count, int32_t maxExtent,
                                  int32_t* fit, Size* size, int32_t* fitExtent) {
    // A null text is accepted with a count of 0. When false is returned, none of the outputs has
    // been written.
    if (count < 0 || (count > 0 && !text)) return false;
    return MeasureText(CurrentFont(), text, count, maxExtent, fit, size, fitExtent);
}

// Each byte is measured as the character with that code, without decoding.
bool Canvas::GetTextExtentExPointA(const uint8_t* text, int32_t count, int32_t maxExtent,
                                   int32_t* fit, Size* size, int32_t* fitExtent) {
    if (count < 0 || (count > 0 && !text)) return false;
    return MeasureText(CurrentFont(), text, count, maxExtent, fit, size, fitExtent);
}

Size Canvas::GetTextExtentPoint32(const char16_t* text, int32_t count) {
    Size size;
    // The limit of -1 turns fitting off, so all of the text is measured; invalid arguments leave
    // size as constructed.
    GetTextExtentExPoint(text, count, -1, nullptr, &size);
    return size;
}

// Turns the alignment flags into a top-left position. Centre wins over right and vertical centre
// over bottom when both are given. In a rectangle from 100 to 200, text 40 wide is centred at 130;
// text wider than the rectangle starts left of it when centred or aligned right.
Canvas::TextPlacement Canvas::PlaceText(const char16_t* text, int32_t count, const Rect& rect,
                                        uint32_t format) {
    const CanvasFont& font = CurrentFont();
    TextPlacement place;
    place.extent = GetTextExtentPoint32(text, count).cx;
    place.height = font.metrics().tmHeight;
    if (format & kDtCenter) {
        place.x = rect.left + (rect.width() - place.extent) / 2;
    } else if (format & kDtRight) {
        place.x = rect.right - place.extent;
    } else {
        place.x = rect.left;
    }
    if (format & kDtVCenter) {
        place.y = rect.top + (rect.height() - place.height) / 2;
    } else if (format & kDtBottom) {
        place.y = rect.bottom - place.height;
    } else {
        place.y = rect.top;
    }
    return place;
}

int32_t Canvas::DrawText(const char16_t* text, int32_t count, const Rect& rect, uint32_t format) {
    if (!text) return 0;
    // A negative count means that the text ends with a 0 unit, which is searched for here; a count
    // of 0 or more needs no terminator.
    if (count < 0) {
        count = 0;
        while (text[count] != 0) ++count;
    }
    TextPlacement place = PlaceText(text, count, rect, format);
    PaintText(text, count, rect, format, place, CurrentFont());
    // The distance from the rectangle's top to the text's bottom: text 20 high centred in a
    // rectangle 50 high starts at 15 and gives 35.
    return (place.y - rect.top) + place.height;
}

void Canvas::FillRect(const Rect& rect, BrushHandle brush) {
    // Right and bottom are exclusive, so equal or reversed edges enclose nothing and are skipped.
    if (!brush || brush->isNull || rect.right <= rect.left || rect.bottom <= rect.top) return;
    PaintFill(rect, brush->color);
}

void Canvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Puts the corners in order, so the caller may name them either way round.
    Rect rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
    PaintRectangle(rect, *pen_, *brush_);
}

void Canvas::PaintRectangle(const Rect& rect, const CanvasPen& pen, const CanvasBrush& brush) {
    if (pen.isNull) {
        // With a null pen the filled area is one pixel smaller at the right and bottom, as in GDI:
        // a 10 by 10 rectangle fills 9 by 9.
        Rect inside{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
        if (!brush.isNull && inside.width() > 0 && inside.height() > 0)
            PaintFill(inside, brush.color);
        return;
    }
    int32_t w = std::max(pen.width, 1);
    // The border lies wholly inside the rectangle: 10 by 10 with a pen 2 wide leaves 6 by 6 for
    // the brush.
    Rect inside{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w};
    if (!brush.isNull && inside.width() > 0 && inside.height() > 0) PaintFill(inside, brush.color);
    // When opposite sides would meet or overlap there is no inside left, so the whole rectangle
    // takes the pen's colour.
    if (rect.width() <= 2 * w || rect.height() <= 2 * w) {
        PaintFill(rect, pen.color);
        return;
    }
    PaintFill({rect.left, rect.top, rect.right, rect.top + w}, pen.color);
    PaintFill({rect.left, rect.bottom - w, rect.right, rect.bottom}, pen.color);
    // The sides run only between the top and bottom strips, so no corner is painted twice.
    PaintFill({rect.left, rect.top + w, rect.left + w, rect.bottom - w}, pen.color);
    PaintFill({rect.right - w, rect.top + w, rect.right, rect.bottom - w}, pen.color);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                        int32_t width, int32_t height) {
    // Clip the source part to the bitmap so that no pixel outside it is read.
    if (srcX < 0) {
        // The target moves by as much as the source is cut, which keeps the remaining pixels in
        // place: x 10, srcX -3 and width 8 become x 13, srcX 0 and width 5.
        x -= srcX;
        width += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        y -= srcY;
        height += srcY;
        srcY = 0;
    }
    // A source that starts beyond the bitmap's edge gives a zero or negative size here and is
    // dropped by the test below, as is a bitmap holding fewer pixels than its width and height
    // call for.
    width = std::min(width, bitmap.width - srcX);
    height = std::min(height, bitmap.height - srcY);
    if (width <= 0 || height <= 0 ||
        bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * bitmap.height)
        return;
    PaintBitmap(bitmap, x, y, srcX, srcY, width, height);
}

}  // namespace kelvo

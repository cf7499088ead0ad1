// The program's one way to draw: a small device-context-like canvas.
//
// A Canvas keeps the state a device context keeps: the selected font, pen and
// brush, the text and background colours and the background mode. Objects are
// made by the canvas, stay valid until deleted, and are selected one of each
// kind at a time; every Select call returns the previously selected object so
// that the caller can select it back (see SelectedObject below). A fresh canvas
// has the stock default font, the black one-pixel pen, the white brush, black
// text on a white background and the opaque mode. Stock objects are never
// deleted; deleting a selected object first puts the stock one back, so nothing
// selected ever dangles. The canvas keeps no clip region, transform or current
// position.
//
// Measuring is shared by every backend and uses only the selected font's
// advance table: every extent is a walk over integer advances, and backends
// draw a run with exactly those advances, so a run never spills out of the
// width it was measured at. A backend may fill the table as characters are
// first measured, since measuring a glyph is the costly part of a font. Text
// is single-line only.
//
// Geometry is integer device pixels; rectangles exclude their right and bottom
// edges. Colours are COLORREF values 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas/color_palette.h"

namespace kelvo {

inline constexpr ColorRef kBlack = 0x00000000;
inline constexpr ColorRef kWhite = 0x00FFFFFF;
inline constexpr ColorRef kBlue = 0x00FF0000;
inline constexpr ColorRef kRed = 0x000000FF;
inline constexpr ColorRef kYellow = 0x0000FFFF;

inline constexpr int kLogFontFaceSize = 32;  // UTF-16 units, terminator included

// A font request. height follows the Win32 sign rule: negative = character
// height (the em) in pixels, positive = cell height (ascent + descent) in
// pixels, 0 = the platform's default height. weight 0 means 400.
struct LogFont {
    char16_t faceName[kLogFontFaceSize] = {};  // empty = the platform's default face
    int32_t height = 0;
    int32_t weight = 0;
    bool underline = false;
};

struct TextMetrics {
    int32_t tmHeight = 0;  // tmAscent + tmDescent
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;  // tmHeight less the character height
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;  // advance of 'x'
    // The widest advance is not here: it needs every Latin-1 glyph measured,
    // so it is asked for on its own (Canvas::GetMaxCharWidth).
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const Size&) const = default;
};

// DrawText format bits, with their Win32 values.
inline constexpr uint32_t kDtLeft = 0x0000;
inline constexpr uint32_t kDtCenter = 0x0001;
inline constexpr uint32_t kDtRight = 0x0002;
inline constexpr uint32_t kDtVCenter = 0x0004;
inline constexpr uint32_t kDtBottom = 0x0008;
inline constexpr uint32_t kDtSingleLine = 0x0020;
inline constexpr uint32_t kDtNoPrefix = 0x0800;

// Stock object indices, with their Win32 values.
inline constexpr int32_t kWhiteBrush = 0;
inline constexpr int32_t kLtGrayBrush = 1;
inline constexpr int32_t kGrayBrush = 2;
inline constexpr int32_t kDkGrayBrush = 3;
inline constexpr int32_t kBlackBrush = 4;
inline constexpr int32_t kNullBrush = 5;
inline constexpr int32_t kWhitePen = 6;
inline constexpr int32_t kBlackPen = 7;
inline constexpr int32_t kNullPen = 8;

enum class DeviceCap : int32_t { HorzRes = 8, VertRes = 10, LogPixelsX = 88, LogPixelsY = 90 };
enum class BkMode : int32_t { Transparent = 1, Opaque = 2 };

// A font made by a canvas backend: its request, metrics and advance table.
class CanvasFont {
  public:
    virtual ~CanvasFont() = default;
    const LogFont& logFont() const { return logFont_; }
    const TextMetrics& metrics() const { return metrics_; }
    int32_t Advance(char16_t c) const {
        if (c >= 256) return AdvanceBeyondLatin1(c);
        const int32_t advance = advances_[c];
        return advance >= 0 ? advance : (advances_[c] = MeasureLatin1(c));
    }
    // The widest advance among U+0020..U+00FF, measured when first asked for.
    int32_t MaxCharWidth() const;

  protected:
    explicit CanvasFont(const LogFont& logFont) : logFont_(logFont) {}
    virtual int32_t AdvanceBeyondLatin1(char16_t) const { return metrics_.tmAveCharWidth; }
    // The advance of a Latin-1 character whose entry is kNotMeasured, for
    // backends that fill the table on first use; the result is kept.
    virtual int32_t MeasureLatin1(char16_t) const { return 0; }

    static constexpr int32_t kNotMeasured = -1;
    LogFont logFont_;
    TextMetrics metrics_;
    mutable std::array<int32_t, 256> advances_{};
    mutable int32_t maxCharWidth_ = kNotMeasured;  // a backend may set it from the start
};

struct CanvasPen {
    int32_t width = 1;  // 0 and 1 both mean one pixel
    ColorRef color = kBlack;
    bool isNull = false;
};

struct CanvasBrush {
    ColorRef color = kWhite;
    bool isNull = false;
};

using FontHandle = CanvasFont*;
using PenHandle = const CanvasPen*;
using BrushHandle = const CanvasBrush*;

// A small picture copied unscaled: row-major 0xAARRGGBB pixels (QImage's ARGB32).
// ratio is the picture's pixels per logical pixel: one made for a dense screen
// (ratio 2, say) has twice the pixels each way and covers the same logical area.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    double ratio = 1.0;
};

// MulDiv: number * numerator / denominator rounded half away from zero, in 64
// bits; -1 when the denominator is 0 or the result does not fit 32 bits.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

class Canvas {
  public:
    Canvas();
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Fonts. CreateFontIndirect returns null when the platform refuses the font.
    FontHandle CreateFontIndirect(const LogFont& logFont);
    bool DeleteFont(FontHandle font);
    // Returns the previous font; selecting null (or an unknown font) changes
    // nothing and returns null.
    FontHandle SelectFont(FontHandle font);
    FontHandle SelectedFont();
    FontHandle StockFont();

    PenHandle CreatePen(int32_t width, ColorRef color);
    bool DeletePen(PenHandle pen);
    PenHandle SelectPen(PenHandle pen);
    PenHandle SelectedPen() const { return pen_; }
    BrushHandle CreateSolidBrush(ColorRef color);
    bool DeleteBrush(BrushHandle brush);
    BrushHandle SelectBrush(BrushHandle brush);
    BrushHandle SelectedBrush() const { return brush_; }
    // Stock pens and brushes by their Win32 index; null for any other index.
    PenHandle GetStockPen(int32_t index) const;
    BrushHandle GetStockBrush(int32_t index) const;

    ColorRef SetTextColor(ColorRef color);
    ColorRef GetTextColor() const { return textColor_; }
    ColorRef SetBkColor(ColorRef color);
    ColorRef GetBkColor() const { return bkColor_; }
    BkMode SetBkMode(BkMode mode);
    BkMode GetBkMode() const { return bkMode_; }

    // Metrics and extents of the selected font.
    TextMetrics GetTextMetrics();
    // The selected font's widest advance among U+0020..U+00FF.
    int32_t GetMaxCharWidth();
    // fit (when not null) = how many leading characters fit in maxExtent;
    // size (when not null) = the extent of all count characters. When size is
    // null the walk stops at the first character that does not fit.
    // fitExtent (when not null) = the extent of the fitting characters (what
    // Win32 gives as the last partial extent).
    bool GetTextExtentExPoint(const char16_t* text, int32_t count, int32_t maxExtent, int32_t* fit,
                              Size* size, int32_t* fitExtent = nullptr);
    // The same for text in one byte a character (Latin-1), measured as it is,
    // with no conversion to UTF-16 first.
    bool GetTextExtentExPointA(const uint8_t* text, int32_t count, int32_t maxExtent, int32_t* fit,
                               Size* size, int32_t* fitExtent = nullptr);
    Size GetTextExtentPoint32(const char16_t* text, int32_t count);

    // Draws one line of text placed in rect by the format bits (centre, right,
    // bottom, vertical centre), clipped to rect, in the text colour, over the
    // background colour in the opaque mode. count < 0 means up to a 0 unit.
    // Returns the height of the text (from rect's top with kDtVCenter/kDtBottom).
    int32_t DrawText(const char16_t* text, int32_t count, const Rect& rect, uint32_t format);
    // Fills rect with the brush (a null brush paints nothing).
    void FillRect(const Rect& rect, BrushHandle brush);
    // Outlines the rectangle with the selected pen (drawn inside it) and fills
    // the inside with the selected brush; with a null pen the filled area is
    // one pixel narrower and lower, as on Win32.
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Copies the part (srcX, srcY, width, height) of a bitmap, in its own pixels,
    // to (x, y), unscaled: a bitmap of the surface's pixel ratio lands pixel for
    // device pixel.
    void DrawBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                    int32_t width, int32_t height);
    void DrawBitmap(const Bitmap& bitmap, int32_t x, int32_t y) {
        DrawBitmap(bitmap, x, y, 0, 0, bitmap.width, bitmap.height);
    }
    virtual int32_t GetDeviceCaps(DeviceCap cap) const = 0;
    // Device pixels per logical pixel of the surface (1.5 or 2 on a dense
    // screen's backing image), the ratio pictures for it are made at.
    virtual double PixelRatio() const { return 1.0; }

    // The palette drawing on this canvas takes its colours from: Light unless
    // another is handed in (the screen's canvases follow the screen palette;
    // a printer's stays Light, dark on white). The record must outlive the canvas.
    const ColorPalette& Colors() const { return *colors_; }
    void UseColors(const ColorPalette* colors) { colors_ = colors ? colors : &LightPalette(); }

  protected:
    // Where a run lands: its origin (left of the first glyph, top of the cell)
    // and its extent.
    struct TextPlacement {
        int32_t x = 0;
        int32_t y = 0;
        int32_t extent = 0;
        int32_t height = 0;
    };
    TextPlacement PlaceText(const char16_t* text, int32_t count, const Rect& rect, uint32_t format);

    virtual std::unique_ptr<CanvasFont> MakeFont(const LogFont& logFont) = 0;
    // Drawing primitives, with the canvas state at hand through the accessors.
    virtual void PaintText(const char16_t* text, int32_t count, const Rect& rect, uint32_t format,
                           const TextPlacement& place, const CanvasFont& font) = 0;
    virtual void PaintFill(const Rect& rect, ColorRef color) = 0;
    virtual void PaintRectangle(const Rect& rect, const CanvasPen& pen, const CanvasBrush& brush);
    virtual void PaintBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                             int32_t width, int32_t height) = 0;

  private:
    const CanvasFont& CurrentFont();

    std::vector<std::unique_ptr<CanvasFont>> fonts_;
    std::unique_ptr<CanvasFont> stockFont_;
    std::vector<std::unique_ptr<CanvasPen>> pens_;
    std::vector<std::unique_ptr<CanvasBrush>> brushes_;
    std::array<CanvasPen, 3> stockPens_;
    std::array<CanvasBrush, 6> stockBrushes_;
    CanvasFont* font_ = nullptr;  // null until first needed: then the stock font
    PenHandle pen_;
    BrushHandle brush_;
    ColorRef textColor_ = kBlack;
    ColorRef bkColor_ = kWhite;
    BkMode bkMode_ = BkMode::Opaque;
    const ColorPalette* colors_ = &LightPalette();
};

// Selects an object for the length of a scope and selects the previous one back.
template <typename Handle, Handle (Canvas::*Select)(Handle)>
class SelectedObject {
  public:
    SelectedObject(Canvas& canvas, Handle object)
        : canvas_(canvas), previous_((canvas.*Select)(object)) {}
    ~SelectedObject() {
        if (previous_) (canvas_.*Select)(previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    Canvas& canvas_;
    Handle previous_;
};
using FontSelection = SelectedObject<FontHandle, &Canvas::SelectFont>;
using PenSelection = SelectedObject<PenHandle, &Canvas::SelectPen>;
using BrushSelection = SelectedObject<BrushHandle, &Canvas::SelectBrush>;

// Saves the whole drawing state of a canvas (the selected font, pen and brush,
// the text and background colours and the background mode) and puts it back
// when the scope ends, whichever way it ends. An object deleted inside the scope
// is not selected back (selecting it would fail); the stock one stays.
class CanvasStateSaver {
  public:
    explicit CanvasStateSaver(Canvas& canvas)
        : canvas_(canvas),
          font_(canvas.SelectedFont()),
          pen_(canvas.SelectedPen()),
          brush_(canvas.SelectedBrush()),
          textColor_(canvas.GetTextColor()),
          bkColor_(canvas.GetBkColor()),
          bkMode_(canvas.GetBkMode()) {}
    ~CanvasStateSaver() {
        canvas_.SelectFont(font_);
        canvas_.SelectPen(pen_);
        canvas_.SelectBrush(brush_);
        canvas_.SetTextColor(textColor_);
        canvas_.SetBkColor(bkColor_);
        canvas_.SetBkMode(bkMode_);
    }
    CanvasStateSaver(const CanvasStateSaver&) = delete;
    CanvasStateSaver& operator=(const CanvasStateSaver&) = delete;

  private:
    Canvas& canvas_;
    FontHandle font_;
    PenHandle pen_;
    BrushHandle brush_;
    ColorRef textColor_;
    ColorRef bkColor_;
    BkMode bkMode_;
};

// Owns an object made by a canvas and deletes it when the scope ends (after any
// selection of it has been undone, so declare the owner before the selection).
template <typename Handle, bool (Canvas::*Delete)(Handle)>
class OwnedObject {
  public:
    OwnedObject(Canvas& canvas, Handle object) : canvas_(canvas), object_(object) {}
    ~OwnedObject() {
        if (object_) (canvas_.*Delete)(object_);
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;

    Handle get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    Canvas& canvas_;
    Handle object_;
};
using OwnedPen = OwnedObject<PenHandle, &Canvas::DeletePen>;
using OwnedBrush = OwnedObject<BrushHandle, &Canvas::DeleteBrush>;

}  // namespace kelvo

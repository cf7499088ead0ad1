// A canvas with fixed, simple metrics that records what was drawn where.
//
// Every font gets the metrics that `metricsFor` gives for its request (by
// default: each character `charWidth` pixels wide, fixed ascent and descent),
// so tests can work out every pixel position by hand. Drawing calls are kept
// in `records` in call order, with the state they were drawn in; nothing is
// rasterised. No platform is needed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"

namespace kelvo {

struct RecordingMetrics {
    int32_t charWidth = 10;
    int32_t ascent = 12;
    int32_t descent = 4;
    int32_t maxCharWidth = 0;            // 0 = the widest advance, as measured
    std::map<char16_t, int32_t> widths;  // characters wider or narrower than charWidth
};

struct DrawRecord {
    enum class Kind { Text, Fill, Rectangle, Bitmap };
    Kind kind = Kind::Text;
    Rect rect;  // the rectangle passed (Bitmap: where it lands)
    // Text
    std::u16string text;
    uint32_t format = 0;
    int32_t textX = 0;  // where the first glyph starts
    int32_t textY = 0;  // top of the text cell
    int32_t extent = 0;
    LogFont font;
    ColorRef textColor = 0;
    ColorRef bkColor = 0;
    BkMode bkMode = BkMode::Opaque;
    // Fill and Rectangle
    ColorRef color = 0;       // Fill: the brush's colour; Rectangle: the pen's colour
    ColorRef brushColor = 0;  // Rectangle: the brush's colour
    bool nullPen = false;
    bool nullBrush = false;
    int32_t penWidth = 0;
    // Bitmap: the picture copied (the caller keeps it alive while records are read).
    const Bitmap* bitmap = nullptr;
};

class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas();
    explicit RecordingCanvas(RecordingMetrics metrics);

    // Metrics for a font request; returning false refuses the font.
    std::function<bool(const LogFont&, RecordingMetrics&)> metricsFor;
    int32_t dpiX = 96;
    int32_t dpiY = 96;
    int32_t horzRes = 800;
    int32_t vertRes = 600;

    std::vector<DrawRecord> records;
    std::vector<LogFont> createdFonts;  // every request that made a font, in order

    // The texts drawn, in order, as 8-bit strings (for short assertions).
    std::vector<std::string> Texts() const;

    int32_t GetDeviceCaps(DeviceCap cap) const override;

  protected:
    std::unique_ptr<CanvasFont> MakeFont(const LogFont& logFont) override;
    void PaintText(const char16_t* text, int32_t count, const Rect& rect, uint32_t format,
                   const TextPlacement& place, const CanvasFont& font) override;
    void PaintFill(const Rect& rect, ColorRef color) override;
    void PaintRectangle(const Rect& rect, const CanvasPen& pen, const CanvasBrush& brush) override;
    void PaintBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                     int32_t width, int32_t height) override;
};

}  // namespace kelvo

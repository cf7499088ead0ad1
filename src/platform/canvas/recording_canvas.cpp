/*
 * Turns paint calls into data that can be read back. A font request goes through metricsFor, whose
 * numbers become the font's advances and metrics. Each Paint method then appends one DrawRecord to
 * records, so index order is paint order. Records pile up for the canvas's lifetime, since nothing
 * here clears them.
 */
#include "platform/canvas/recording_canvas.h"

#include <algorithm>

namespace kelvo {

namespace {

class RecordingFont final : public CanvasFont {
  public:
    RecordingFont(const LogFont& logFont, const RecordingMetrics& m) : CanvasFont(logFont) {
        advances_.fill(m.charWidth);
        // Overrides apply only below U+0100. With charWidth 10 and widths of 4 for 'i' and 20 for
        // U+20AC, 'i' advances 4 but U+20AC still advances 10, through wide_.
        for (const auto& [c, w] : m.widths)
            if (c < 256) advances_[c] = std::max(w, 0);
        metrics_.tmAscent = m.ascent;
        metrics_.tmDescent = m.descent;
        metrics_.tmHeight = m.ascent + m.descent;
        // Read after the overrides, so a width given for 'x' also sets the average.
        metrics_.tmAveCharWidth = advances_['x'];
        if (m.maxCharWidth > 0) maxCharWidth_ = m.maxCharWidth;
        wide_ = m.charWidth;
    }

  protected:
    int32_t AdvanceBeyondLatin1(char16_t) const override { return wide_; }

  private:
    int32_t wide_ = 0;
};

}  // namespace

RecordingCanvas::RecordingCanvas() : RecordingCanvas(RecordingMetrics{}) {}

RecordingCanvas::RecordingCanvas(RecordingMetrics metrics) {
    // The lambda holds its own copy of the metrics and ignores the request, so every font measures
    // alike until metricsFor is replaced.
    metricsFor = [metrics](const LogFont&, RecordingMetrics& out) {
        out = metrics;
        return true;
    };
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> texts;
    for (const DrawRecord& r : records)
        if (r.kind == DrawRecord::Kind::Text)
            texts.emplace_back(r.text.begin(), r.text.end());  // Latin-1 units narrow losslessly
    return texts;
}

int32_t RecordingCanvas::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
        case DeviceCap::LogPixelsX:
            return dpiX;
        case DeviceCap::LogPixelsY:
            return dpiY;
        case DeviceCap::HorzRes:
            return horzRes;
        case DeviceCap::VertRes:
            return vertRes;
    }
    return 0;
}

std::unique_ptr<CanvasFont> RecordingCanvas::MakeFont(const LogFont& logFont) {
    RecordingMetrics m;
    // m starts at the defaults, so metricsFor need only set what differs. A refused request
    // returns before createdFonts is touched.
    if (!metricsFor || !metricsFor(logFont, m)) return nullptr;
    createdFonts.push_back(logFont);
    return std::make_unique<RecordingFont>(logFont, m);
}

void RecordingCanvas::PaintText(const char16_t* text, int32_t count, const Rect& rect,
                                uint32_t format, const TextPlacement& place,
                                const CanvasFont& font) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Text;
    r.rect = rect;
    // Copied, as the caller's buffer need not outlive the call; count must not be negative,
    // because the cast would make it a huge length.
    r.text.assign(text, static_cast<size_t>(count));
    r.format = format;
    r.textX = place.x;
    r.textY = place.y;
    r.extent = place.extent;
    r.font = font.logFont();
    // Colours and mode are canvas state that may change before the next call, so they are captured
    // now.
    r.textColor = GetTextColor();
    r.bkColor = GetBkColor();
    r.bkMode = GetBkMode();
    records.push_back(std::move(r));
}

void RecordingCanvas::PaintFill(const Rect& rect, ColorRef color) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Fill;
    r.rect = rect;
    r.color = color;
    records.push_back(std::move(r));
}

void RecordingCanvas::PaintRectangle(const Rect& rect, const CanvasPen& pen,
                                     const CanvasBrush& brush) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Rectangle;
    r.rect = rect;
    // Stored even for a null pen, so check nullPen before relying on it.
    r.color = pen.color;
    r.penWidth = pen.width;
    r.nullPen = pen.isNull;
    r.brushColor = brush.color;
    r.nullBrush = brush.isNull;
    records.push_back(std::move(r));
}

void RecordingCanvas::PaintBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t, int32_t,
                                  int32_t width, int32_t height) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Bitmap;
    // The source offset is dropped and bitmap.ratio is not applied: 20 by 10 at (5, 7) gives {5,
    // 7, 25, 17}.
    r.rect = {x, y, x + width, y + height};
    r.bitmap = &bitmap;
    records.push_back(std::move(r));
}

}  // namespace kelvo

// The canvas over a QPainter: a widget's backing QImage, a QPrinter, any QPaintDevice.
//
// Drawing happens at once, as on a device context; a widget that owns the
// backing image shows it in its paint event. Fonts are made kerning-free and
// each keeps one glyph and advance table for the 256 code units U+0000..U+00FF,
// filled as characters are first measured or drawn; runs are drawn glyph by
// glyph at the integer advances they were measured with, so measured and drawn
// extents agree.
// Device pixels are the painter's device pixels; the dots per inch are the
// device's logical ones (a QImage's come from its dots per metre).
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/canvas.h"

namespace kelvo {

class QtCanvas final : public Canvas {
  public:
    // Draws on device through a painter of its own, begun at the first drawing
    // call and ended by EndPainting, SetDevice or the destructor.
    explicit QtCanvas(QPaintDevice* device);
    // Draws through a painter the caller owns and keeps active (a print job).
    explicit QtCanvas(QPainter* painter);
    ~QtCanvas() override;

    // Moves to another device (a resized backing image); fonts stay valid.
    void SetDevice(QPaintDevice* device);
    void EndPainting();
    QPaintDevice* device() const { return device_; }

    // What GetDeviceCaps gives while set, whatever the device: a widget drawn
    // on directly answers as the backing image it stands in for would.
    // ratio is the device pixel ratio drawing is planned for while there is
    // no device.
    struct DeviceMetrics {
        int32_t dpiX = 96;
        int32_t dpiY = 96;
        int32_t width = 0;
        int32_t height = 0;
        qreal ratio = 1;
    };
    void SetMetrics(std::optional<DeviceMetrics> metrics) { metrics_ = metrics; }

    // One drawing call as it reached the painter, with everything it needs of
    // the canvas (colours, fonts, glyphs) taken by value, so that it can be
    // drawn again on another painter later, even after its font was deleted;
    // with the device pixels it may change and those it paints over opaquely
    // (none for most calls but fills).
    struct DrawnOp {
        std::function<void(QPainter&)> draw;
        QRect touches;
        QRect covers;
    };
    // While set, every drawing call is also handed to the recorder; without a
    // device it is only handed over.
    using Recorder = std::function<void(DrawnOp)>;
    void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

    int32_t GetDeviceCaps(DeviceCap cap) const override;
    double PixelRatio() const override;

  protected:
    std::unique_ptr<CanvasFont> MakeFont(const LogFont& logFont) override;
    void PaintText(const char16_t* text, int32_t count, const Rect& rect, uint32_t format,
                   const TextPlacement& place, const CanvasFont& font) override;
    void PaintFill(const Rect& rect, ColorRef color) override;
    void PaintRectangle(const Rect& rect, const CanvasPen& pen, const CanvasBrush& brush) override;
    void PaintBitmap(const Bitmap& bitmap, int32_t x, int32_t y, int32_t srcX, int32_t srcY,
                     int32_t width, int32_t height) override;

  private:
    QPainter* Painter();
    qreal DeviceRatio() const;
    // Draws on the painter, and keeps the call when recording.
    void Draw(std::function<void(QPainter&)> draw, QRect touches, QRect covers = {});

    QPaintDevice* device_ = nullptr;
    QPainter* borrowed_ = nullptr;
    std::unique_ptr<QPainter> own_;
    std::optional<DeviceMetrics> metrics_;
    Recorder recorder_;
};

// An image for a picture of width x height logical pixels drawn at ratio: of
// the device-pixel size (rounded up), with the ratio set, filled white, so that
// a painter on it draws in logical pixels at the screen's resolution.
QImage MakePictureImage(int width, int height, qreal ratio);

// A backing image for a widget of size width x height at the given dots per
// inch, filled white, in the format the canvas draws fastest on.
QImage MakeBackingImage(int width, int height, int dpi = 96);

// The pixel size at which the font's cell (ascent plus descent) is cellHeight
// pixels high, as a positive font height asks; 0 when the font cannot be made.
int PixelSizeForCellHeight(const QFont& font, int cellHeight);

}  // namespace kelvo

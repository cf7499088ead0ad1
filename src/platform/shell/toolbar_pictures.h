// The eight toolbar pictures and the reader's picture, drawn by our own code at
// any size.
//
// Each toolbar picture is a few shapes on a 16 x 16 grid, the reader's an open
// book on a 32 x 32 one, scaled to the pixels asked for, so they stay sharp at
// any device pixel ratio. A disabled picture has the same shapes in grey. The
// colours follow the screen palette; in the light one they are fixed, which is
// what lets the build bake them (platform/shell/baked_pictures.h).
#pragma once

class QPainter;
class QRectF;

namespace kelvo {

// In the toolbar's image order.
enum class ToolbarImage {
    PreviousDay,
    Today,
    NextDay,
    Font,
    Search,
    SearchAgain,
    SectionIndex,
    MarkRead,
};
inline constexpr int kToolbarImageCount = 8;

// Draws one picture into rect (a square works best).
void PaintToolbarImage(QPainter& painter, const QRectF& rect, ToolbarImage image, bool enabled);

// Draws the reader's picture, an open book, into rect. The installed theme
// icons are rendered from this same drawing at build time.
void PaintReaderImage(QPainter& painter, const QRectF& rect, bool enabled = true);

// Whether the pictures are drawn in the light palette's fixed colours now.
bool PicturesInLightColors();

}  // namespace kelvo

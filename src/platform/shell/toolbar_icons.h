// The eight toolbar pictures and the window icon, drawn by our own code at any size.
//
// Each picture is a few shapes on a 16 x 16 grid, scaled to the pixels asked for,
// so it stays sharp at any device pixel ratio. A disabled button gets the same
// shapes in grey.
#pragma once

#include <QIcon>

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

// An icon that draws the picture for every size, mode and pixel ratio.
QIcon ToolbarIcon(ToolbarImage image);

// Draws the reader's picture, an open book, into rect on a 32 x 32 grid. The
// installed theme icons are rendered from this same drawing at build time.
void PaintReaderImage(QPainter& painter, const QRectF& rect);

// The name the installed desktop entry and theme icons go by.
const char* ReaderIconName();

// The reader's window icon: the installed theme icon of that name where there is
// one, else the same picture drawn here.
QIcon ReaderIcon();

}  // namespace kelvo

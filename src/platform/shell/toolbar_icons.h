// The seven toolbar pictures and the window icon, drawn by our own code at any size.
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
enum class ToolbarImage { PreviousDay, Today, NextDay, Font, Search, SearchAgain, SectionIndex };
inline constexpr int kToolbarImageCount = 7;

// Draws one picture into rect (a square works best).
void PaintToolbarImage(QPainter& painter, const QRectF& rect, ToolbarImage image, bool enabled);

// An icon that draws the picture for every size, mode and pixel ratio.
QIcon ToolbarIcon(ToolbarImage image);

// The reader's window icon, an open book, drawn the same way.
QIcon ReaderIcon();

}  // namespace kelvo

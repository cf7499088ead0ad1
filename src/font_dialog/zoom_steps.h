// Zooming the lesson text in steps of the font dialog's size list.
#pragma once

#include <cstdint>

namespace kelvo {

// The size a font choice of 0 (the platform's default) is stepped from.
inline constexpr int32_t kZoomDefaultBase = 12;

// Whether size is one of the font dialog's sizes (what a zoom can stand at).
bool IsZoomSize(int32_t size);

// The zoom size after one step: step +1 the next listed size above the size
// in force (the zoom size, or the chosen size when not zoomed), -1 the next
// below, 0 back to the chosen size. 0 means "not zoomed": also when a step
// lands on the chosen size. At either end of the list the size stays.
int32_t StepZoom(int32_t chosenSize, int32_t zoomSize, int step);

}  // namespace kelvo

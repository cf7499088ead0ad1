// The main window's lesson view within the reader's state, and the redraw
// flags of its painting.
#pragma once

#include <cstdint>
#include <memory>

namespace kelvo {

struct ReaderState;
struct TextView;

// Redraw flags of PaintMain and RedrawMain.
inline constexpr uint32_t kRedrawView = 0x001;
inline constexpr uint32_t kRedrawClear = 0x100;
inline constexpr uint32_t kRedrawPaint = 0x0FF;  // a paint request of the platform
inline constexpr uint32_t kRedrawAll = 0x1FF;    // after a new lesson

// Makes view the state's main view, which owns it until DestroyMainView.
void SetMainView(ReaderState& state, std::unique_ptr<TextView> view);
// Destroys the main view with its lesson, table and fonts; it becomes null.
void DestroyMainView(ReaderState& state);

}  // namespace kelvo

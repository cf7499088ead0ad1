// The main window's program-wide state: one of each, zero until the window is
// made, and reset before a new start so that nothing from an earlier window
// (in tests, an earlier reader in the same process) is seen.
#pragma once

#include <cstdint>
#include <memory>

#include "app/main_geometry.h"
#include "platform/canvas/canvas.h"

namespace kelvo {

class ReaderWindow;
struct TextView;

// The main window; the owner of message boxes and dialogs.
extern ReaderWindow* MainWindow;
// The lesson view, or null when it could not be made (or after shutdown).
extern TextView* MainView;
// The caption's font, made in the main view's canvas.
extern FontHandle DateBarFont;
// The caption strip in client pixels.
extern DateBarRect DateBar;
// The window's outer size less the gutter, for the section index.
extern WindowExtent MainWindowExtent;

// Redraw flags of PaintMain and RedrawMain.
inline constexpr uint32_t kRedrawView = 0x001;
inline constexpr uint32_t kRedrawClear = 0x100;
inline constexpr uint32_t kRedrawPaint = 0x0FF;  // a paint request of the platform
inline constexpr uint32_t kRedrawAll = 0x1FF;    // after a new lesson

// Makes view the MainView, which owns it until DestroyMainView.
void SetMainView(std::unique_ptr<TextView> view);
// Destroys the MainView with its lesson, table and fonts; MainView becomes null.
void DestroyMainView();

void ResetMainState();

}  // namespace kelvo

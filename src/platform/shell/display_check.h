// Whether the reader has a display to open its window on. Qt ends the process
// (SIGABRT, status 134) when no platform plugin can start, so the reader looks
// before it creates its application object and, with no display, says so in
// one line and ends with status 1.
#pragma once

#include <optional>
#include <string>

namespace kelvo {

// Nothing when the platform Qt would start (-platform NAME, else
// QT_QPA_PLATFORM, else X11 or Wayland) has a display to try; otherwise the
// reason, one line without the program's name. Platforms that need no display
// (offscreen, minimal, a frame buffer) always pass.
std::optional<std::string> MissingDisplay(int argc, char** argv);

}  // namespace kelvo

// The toolbar's icons and the window icon, from the pictures of
// platform/shell/toolbar_pictures.h at any size, mode and pixel ratio.
#pragma once

#include <QIcon>

#include "platform/shell/toolbar_pictures.h"

namespace kelvo {

// An icon that draws the picture for every size, mode and pixel ratio.
QIcon ToolbarIcon(ToolbarImage image);

// The name the installed desktop entry and theme icons go by.
const char* ReaderIconName();

// The reader's window icon: the open book, the picture the package also
// installs under the theme.
QIcon ReaderIcon();

}  // namespace kelvo

// Qt's keys as the window system's key codes (platform/key_codes.h), for the
// keys the program's windows hand to their input logic.
#pragma once

#include "platform/key_codes.h"

namespace kelvo {

// The key code of a Qt::Key: Enter (either one), Page Up and Down, End, Home
// and the four arrows; 0 for any other key.
int KeyCodeOf(int qtKey);

}  // namespace kelvo

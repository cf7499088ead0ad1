// Qt's keys as the window system's key codes (platform/key_codes.h), for the
// keys the program's windows hand to their input logic, and the menus'
// shortcut texts as Qt's keys.
#pragma once

#include <string_view>

#include "platform/key_codes.h"

namespace kelvo {

// The key code of a Qt::Key: Enter (either one), Page Up and Down, End, Home
// and the four arrows; 0 for any other key.
int KeyCodeOf(int qtKey);

// The Qt key with its modifiers (Qt::CTRL, Qt::SHIFT, Qt::ALT) that a menu's
// shortcut text names, in the form the menus write it: modifiers joined by
// '+' before one key, a letter, a digit, '+', '-', F1 to F12, Home or Left
// ("Ctrl+Shift+S", "Alt+F3", "Ctrl++"). 0 for any other text. Building the
// key sequence from this is much cheaper at start than Qt parsing the text.
int QtKeysOfShortcut(std::string_view text);

}  // namespace kelvo

// What the toolbar says about its buttons: each command's name as the menu
// writes it (without the mnemonic mark) and a tip that adds the shortcut the
// menu shows beside it.
#pragma once

#include <string>

#include "app/commands.h"

namespace kelvo {

// "Search Again" for 117; empty for an id no menu item carries.
std::string CommandName(CommandId id);
// "Search Again (F3)", or the name alone when the menu shows no shortcut.
std::string CommandTip(CommandId id);

}  // namespace kelvo

// The File menu's Copy, Append and Print commands on the lesson view.
#pragma once

#include "app/commands.h"

namespace kelvo {

class ReaderWindow;

// Runs kCmdCopy, kCmdAppend or kCmdPrint; false for any other command.
bool RunOutputCommand(ReaderWindow* window, CommandId id);

}  // namespace kelvo

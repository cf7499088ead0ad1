// Message boxes shown with QMessageBox, installed as the program's message handler.
//
// The texts and captions come from the callers unchanged; this file maps only the
// icon and the button set. The owner is asked for at every message, so that a box
// raised while the main window is being built or torn down has no owner.
#pragma once

#include <functional>

#include "platform/message_box.h"

class QWidget;

namespace kelvo {

// Shows one modal box owned by owner (or none) and returns the button pressed.
// Escape or the close box answers Cancel for Yes/No/Cancel and Ok for Ok.
MessageResult ShowQtMessageBox(QWidget* owner, const MessageRequest& request);

// A handler for SetMessageHandler that shows Qt message boxes owned by owner().
MessageHandler QtMessageHandler(std::function<QWidget*()> owner);

}  // namespace kelvo

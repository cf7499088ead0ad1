// Modal messages the user must see, behind one replaceable handler.
//
// The logic libraries report through ShowMessage without knowing what shows it:
// until a window exists (and in command-line tools) the default handler writes
// the message to standard error and answers as if the first button was pressed;
// the reader installs a handler that shows a real message box, and tests install
// a scripted responder.
#pragma once

#include <functional>
#include <string>

#include "platform/utf8.h"  // ToUtf8, for handlers and tests that log a message

namespace kelvo {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

struct MessageRequest {
    std::u16string text;
    // An empty caption means the platform's default caption.
    std::u16string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

using MessageHandler = std::function<MessageResult(const MessageRequest&)>;

// Shows the message through the installed handler and returns the button pressed.
MessageResult ShowMessage(const MessageRequest& request);

// Installs a handler (an empty one restores the default) and returns the previous one.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace kelvo

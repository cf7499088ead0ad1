// A message's text, caption, icon and buttons as one value, so that a test
// compares a shown message with the expected one at once and a failure prints
// each of the four.
#pragma once

#include <string>
#include <tuple>

#include "platform/message_box.h"

namespace kelvo {

using MessageFields = std::tuple<std::u16string, std::u16string, MessageIcon, MessageButtons>;

inline MessageFields FieldsOf(const MessageRequest& message) {
    return {message.text, message.caption, message.icon, message.buttons};
}

}  // namespace kelvo

// Fuzz targets show no messages: the handler answers OK without printing.
#pragma once

#include "platform/message_box.h"

namespace kelvo {

inline void SilenceMessages() {
    static const bool installed = [] {
        SetMessageHandler([](const MessageRequest&) { return MessageResult::Ok; });
        return true;
    }();
    (void)installed;
}

}  // namespace kelvo

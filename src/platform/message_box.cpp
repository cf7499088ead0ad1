/*
 * Both public functions share one handler slot, which starts empty; while it is empty, ShowMessage
 * falls back to the stderr writer.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace kelvo {
namespace {

MessageResult DefaultHandler(const MessageRequest& request) {
    std::string line = ToUtf8(request.caption);
    if (!line.empty()) line += ": ";
    line += ToUtf8(request.text);
    std::fprintf(stderr, "%s\n", line.c_str());
    return request.buttons == MessageButtons::YesNoCancel ? MessageResult::Yes : MessageResult::Ok;
}

// Being a local static, the slot is built on first use, so a handler can be set even during static
// initialization.
MessageHandler& CurrentHandler() {
    static MessageHandler handler;
    return handler;
}

}  // namespace

MessageResult ShowMessage(const MessageRequest& request) {
    const MessageHandler& handler = CurrentHandler();
    return handler ? handler(request) : DefaultHandler(request);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace kelvo

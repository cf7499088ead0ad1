/*
 * Sends each message to the one stored handler, or to a line on standard error while none is
 * stored. The slot is shared by the whole process and has no lock, so threads that install and
 * show must order their calls themselves.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

#include "platform/utf8.h"

namespace kelvo {
namespace {

MessageResult DefaultHandler(const MessageRequest& request) {
    std::string line = ToUtf8(request.caption);
    if (!line.empty()) line += ": ";
    line += ToUtf8(request.text);
    std::fprintf(stderr, "%s\n", line.c_str());
    return request.buttons == MessageButtons::YesNoCancel ? MessageResult::Yes : MessageResult::Ok;
}

// Built at first use, so a handler can be installed even during another file's static
// initialisation.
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

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // D83D DE00 becomes the one code point 1F600; the extra step keeps its low half from being
        // read as a lone surrogate.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = CodePointOfPair(c, text[i + 1]);
            ++i;
        } else if (IsSurrogate(c)) {
            c = 0xFFFD;  // a lone surrogate cannot be encoded
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace kelvo

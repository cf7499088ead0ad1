/*
 * Replaces the message handler for the object's lifetime, recording requests and taking answers in
 * the order queued. The handler points at this object, so nested responders must be destroyed in
 * reverse order of construction.
 */
#include "platform/shell/scripted_responder.h"

#include <utility>

namespace kelvo {

ScriptedResponder::ScriptedResponder() {
    previous_ = SetMessageHandler([this](const MessageRequest& r) { return Respond(r); });
}

ScriptedResponder::~ScriptedResponder() {
    SetMessageHandler(std::move(previous_));
}

MessageResult ScriptedResponder::Respond(const MessageRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) {
        return request.buttons == MessageButtons::YesNoCancel ? MessageResult::Yes
                                                              : MessageResult::Ok;
    }
    MessageResult result = answers_.front();
    answers_.pop_front();
    return result;
}

}  // namespace kelvo

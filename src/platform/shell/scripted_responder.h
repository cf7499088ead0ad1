// A message handler for tests: records every message and answers from a script.
//
// It installs itself on construction and puts the previous handler back when it
// goes out of scope. A message that finds the script empty is answered with the
// first button (Ok or Yes) and still recorded, so a test can see it was unexpected.
#pragma once

#include <deque>
#include <vector>

#include "platform/message_box.h"

namespace kelvo {

class ScriptedResponder {
  public:
    ScriptedResponder();
    ~ScriptedResponder();
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // Queues the answer to the next message.
    void Answer(MessageResult result) { answers_.push_back(result); }

    const std::vector<MessageRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    // Answers queued but not yet used.
    size_t PendingAnswers() const { return answers_.size(); }

  private:
    MessageResult Respond(const MessageRequest& request);

    std::deque<MessageResult> answers_;
    std::vector<MessageRequest> requests_;
    MessageHandler previous_;
};

}  // namespace kelvo

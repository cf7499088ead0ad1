/*
 * Holds the two handlers that engines call through Finished and ProblemChanged; an empty one is
 * skipped.
 */
#include "platform/speech/speech_engine.h"

#include <algorithm>
#include <utility>

namespace kelvo {

SpeechEngine::Handler SpeechEngine::SetFinishedHandler(Handler handler) {
    // The old handler is moved out, so the caller can put it back later.
    return std::exchange(finished_, std::move(handler));
}

SpeechEngine::Handler SpeechEngine::SetProblemHandler(Handler handler) {
    return std::exchange(problemChanged_, std::move(handler));
}

void SpeechEngine::Finished() const {
    if (finished_) finished_();
}

void SpeechEngine::ProblemChanged() const {
    if (problemChanged_) problemChanged_();
}

int32_t ClampSpeechTenths(int32_t tenths) {
    // 14 becomes 10; -3 stays.
    return std::clamp(tenths, kSpeechTenthsLeast, kSpeechTenthsMost);
}

}  // namespace kelvo

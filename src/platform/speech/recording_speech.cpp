/*
 * Keeps a speaking flag that Say sets and Stop or FinishUtterance clears.
 */
#include "platform/speech/recording_speech.h"

#include <utility>

namespace kelvo {

void RecordingSpeech::Say(std::u16string_view text) {
    said.emplace_back(text);
    speaking_ = true;
}

void RecordingSpeech::Stop() {
    ++stops;
    speaking_ = false;
}

bool RecordingSpeech::FinishUtterance() {
    if (!speaking_) return false;
    // Cleared before the handler runs, so a Say made there leaves the flag set.
    speaking_ = false;
    Finished();
    return true;
}

void RecordingSpeech::SetProblem(std::u16string problem) {
    problem_ = std::move(problem);
    ProblemChanged();
}

}  // namespace kelvo

// A speech engine that records what it is asked to say, for tests. Nothing is
// spoken: the test ends an utterance with FinishUtterance, as a real engine
// would once it has said it, and may give the engine a problem to see the
// reader grey its commands.
#pragma once

#include <string>
#include <vector>

#include "platform/speech/speech_engine.h"

namespace kelvo {

class RecordingSpeech final : public SpeechEngine {
  public:
    RecordingSpeech() = default;

    std::u16string Problem() const override { return problem_; }
    std::vector<std::u16string> Voices() const override { return voices; }
    void SetVoice(std::u16string_view name) override { voice = name; }
    void SetRate(int32_t tenths) override { rate = tenths; }
    void SetPitch(int32_t tenths) override { pitch = tenths; }
    void Say(std::u16string_view text) override;
    void Stop() override;

    // Ends the utterance going as a real engine does: false when there is none.
    bool FinishUtterance();
    // Sets the problem and tells the handler.
    void SetProblem(std::u16string problem);

    bool Speaking() const { return speaking_; }

    std::vector<std::u16string> voices;
    std::vector<std::u16string> said;  // every Say, in order
    int32_t stops = 0;
    std::u16string voice;
    int32_t rate = 0;
    int32_t pitch = 0;

  private:
    std::u16string problem_;
    bool speaking_ = false;
};

}  // namespace kelvo

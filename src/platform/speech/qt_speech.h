// The speech engine over Qt's text-to-speech module, which speaks through the
// desktop's speech service (speech-dispatcher on Linux).
//
// The module's engine is made with this object. Qt tells of an utterance's
// end by its state going back to Ready; that counts only after the state was
// Speaking since the last Say, so that the end of an utterance stopped before
// it is not taken for the end of the next. The finished handler is called from
// the event loop, never inside Say.
#pragma once

#include <memory>

#include "platform/speech/speech_engine.h"

class QTextToSpeech;

namespace kelvo {

class QtSpeech final : public SpeechEngine {
  public:
    QtSpeech();
    ~QtSpeech() override;

    std::u16string Problem() const override;
    std::vector<std::u16string> Voices() const override;
    void SetVoice(std::u16string_view name) override;
    void SetRate(int32_t tenths) override;
    void SetPitch(int32_t tenths) override;
    void Say(std::u16string_view text) override;
    void Stop() override;

  private:
    std::unique_ptr<QTextToSpeech> speech_;  // null when no engine is installed
    bool pending_ = false;                   // an utterance was started and has not ended
    bool sawSpeaking_ = false;               // the state was Speaking since the last Say
};

}  // namespace kelvo

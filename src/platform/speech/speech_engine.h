// The program's one way to speak: a text-to-speech engine that says one
// utterance at a time.
//
// Say starts an utterance and replaces any that is still going; when it has
// been said to its end, the engine calls the finished handler once, on the
// thread that called Say (the user-interface thread), never from inside Say.
// Stop ends the utterance going, if any, and no finished call follows for it.
// Voice, rate and pitch apply from the next utterance on. Problem() is empty
// while the engine can speak; otherwise it says why not in a sentence a user
// can act on ("No speech engine is installed."); the problem handler is called
// whenever that answer may have changed. An engine is not copied and is
// deleted on the thread that made it. The recording engine
// (recording_speech.h) backs tests; the Qt engine (qt_speech.h) the reader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Rate and pitch in tenths, -10 (slowest, lowest) to 10; 0 is the voice's own.
inline constexpr int32_t kSpeechTenthsLeast = -10;
inline constexpr int32_t kSpeechTenthsMost = 10;

class SpeechEngine {
  public:
    using Handler = std::function<void()>;

    SpeechEngine() = default;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;
    virtual ~SpeechEngine() = default;

    virtual std::u16string Problem() const = 0;
    // The names of the voices the engine offers, in its order; may be empty.
    virtual std::vector<std::u16string> Voices() const = 0;
    // A name Voices() does not list (the empty one too) keeps the engine's default.
    virtual void SetVoice(std::u16string_view name) = 0;
    virtual void SetRate(int32_t tenths) = 0;
    virtual void SetPitch(int32_t tenths) = 0;
    virtual void Say(std::u16string_view text) = 0;
    virtual void Stop() = 0;

    // Each returns the handler it replaces.
    Handler SetFinishedHandler(Handler handler);
    Handler SetProblemHandler(Handler handler);

  protected:
    void Finished() const;
    void ProblemChanged() const;

  private:
    Handler finished_;
    Handler problemChanged_;
};

// Tenths kept to -10..10.
int32_t ClampSpeechTenths(int32_t tenths);

}  // namespace kelvo

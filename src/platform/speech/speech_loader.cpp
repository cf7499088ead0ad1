#include "platform/speech/speech_loader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/modules/module_loader.h"
#include "platform/utf8.h"

namespace kelvo {
namespace {

// Stands in for the engine when its module cannot be loaded: it says nothing
// and offers no voice, and its problem greys the commands with the reason.
class UnavailableSpeech final : public SpeechEngine {
  public:
    explicit UnavailableSpeech(std::u16string problem) : problem_(std::move(problem)) {}

    std::u16string Problem() const override { return problem_; }
    std::vector<std::u16string> Voices() const override { return {}; }
    void SetVoice(std::u16string_view) override {}
    void SetRate(int32_t) override {}
    void SetPitch(int32_t) override {}
    void Say(std::u16string_view) override {}
    void Stop() override {}

  private:
    std::u16string problem_;
};

}  // namespace

std::unique_ptr<SpeechEngine> LoadSpeechEngine(const char* fileName) {
    using MakeEngine = SpeechEngine* (*)();
    std::string problem;
    const auto make =
        reinterpret_cast<MakeEngine>(LoadModuleEntry(fileName, kSpeechModuleEntry, problem));
    if (make) return std::unique_ptr<SpeechEngine>(make());
    std::u16string why = Utf16FromUtf8(problem);
    if (why.empty() || why.back() != u'.') why += u'.';
    return std::make_unique<UnavailableSpeech>(u"Reading aloud is not available: " + why);
}

}  // namespace kelvo

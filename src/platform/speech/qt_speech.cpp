/*
 * Turns Qt's state changes into the engine's finished and problem calls. Say arms two flags, and
 * the state handler connected in the constructor reads them to tell a real end from a stray Ready.
 * Stop disarms pending_, so the Ready that follows reports nothing. With no engine installed
 * speech_ stays null, which the methods check before using it.
 */
#include "platform/speech/qt_speech.h"

#include <QTextToSpeech>
#include <QTimer>
#include <QVoice>

namespace kelvo {
namespace {

// QChar and char16_t are both one 16-bit unit, so the cast reads the text in place; QString then
// copies it.
QString QtText(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

std::u16string OwnText(const QString& text) {
    return text.toStdU16String();
}

}  // namespace

QtSpeech::QtSpeech() {
    if (QTextToSpeech::availableEngines().isEmpty()) return;
    speech_ = std::make_unique<QTextToSpeech>();
    QObject::connect(speech_.get(), &QTextToSpeech::stateChanged, speech_.get(),
                     [this](QTextToSpeech::State state) {
                         if (state == QTextToSpeech::Speaking) sawSpeaking_ = true;
                         if (state == QTextToSpeech::Error) {
                             // With pending_ cleared, a later Ready does not count as the failed
                             // utterance's end.
                             pending_ = false;
                             ProblemChanged();
                             return;
                         }
                         // A Ready that comes before Speaking leaves pending_ set, so the new
                         // utterance can still finish.
                         if (state != QTextToSpeech::Ready || !pending_ || !sawSpeaking_) return;
                         pending_ = false;
                         // Out of the signal, so that the handler may say the next piece.
                         QTimer::singleShot(0, speech_.get(), [this] { Finished(); });
                     });
}

QtSpeech::~QtSpeech() = default;

std::u16string QtSpeech::Problem() const {
    if (!speech_) {
        return u"No speech engine is installed (Qt's speech module needs its speech-dispatcher "
               u"plugin, qt6-speech-speechd-plugin).";
    }
    if (speech_->state() == QTextToSpeech::Error) {
        // Qt's own words: "Connection to speech-dispatcher failed", "Found no
        // modules in speech-dispatcher."
        std::u16string why = OwnText(speech_->errorString());
        // An empty reason is replaced first, since back() needs a character to look at.
        if (why.empty()) why = u"it reports an error";
        if (why.back() != u'.') why += u'.';
        return u"The speech engine does not work: " + why;
    }
    return {};
}

std::vector<std::u16string> QtSpeech::Voices() const {
    std::vector<std::u16string> names;
    if (!speech_) return names;
    for (const QVoice& voice : speech_->availableVoices()) names.push_back(OwnText(voice.name()));
    return names;
}

void QtSpeech::SetVoice(std::u16string_view name) {
    if (!speech_ || name.empty()) return;
    const QString wanted = QtText(name);
    for (const QVoice& voice : speech_->availableVoices()) {
        if (voice.name() == wanted) {
            speech_->setVoice(voice);
            return;
        }
    }
}

void QtSpeech::SetRate(int32_t tenths) {
    // Qt takes -1.0 to 1.0: 25 is clamped to 10 and gives 1.0, while -5 gives -0.5.
    if (speech_) speech_->setRate(ClampSpeechTenths(tenths) / 10.0);
}

void QtSpeech::SetPitch(int32_t tenths) {
    if (speech_) speech_->setPitch(ClampSpeechTenths(tenths) / 10.0);
}

void QtSpeech::Say(std::u16string_view text) {
    if (!speech_) return;
    // Both flags are set before say(), as the state may change during that call.
    pending_ = true;
    sawSpeaking_ = false;
    speech_->say(QtText(text));
}

void QtSpeech::Stop() {
    // Cleared before stop(), so a Ready raised inside it is not taken for an end.
    pending_ = false;
    if (speech_) speech_->stop();
}

}  // namespace kelvo

// The speech module: the engine over Qt's text-to-speech module in a shared
// object of its own, so that the reader maps Qt's text-to-speech library only
// when it first needs an engine (speech_loader.h loads it). Its one entry point
// (kSpeechModuleEntry) makes the engine.
#include "platform/speech/qt_speech.h"

extern "C" __attribute__((visibility("default"))) kelvo::SpeechEngine* kelvo_speech_engine_new() {
    return new kelvo::QtSpeech();
}

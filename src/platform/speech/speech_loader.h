// The speech engine on first use: the engine over Qt's text-to-speech module
// lives in a module of its own (speech_module.cpp, kelvo-speech.so), loaded the
// first time the reader asks for an engine, so that Qt's text-to-speech library
// is not mapped at start. Found and kept loaded like the print module
// (platform/modules/module_loader.h).
#pragma once

#include <memory>

#include "platform/speech/speech_engine.h"

namespace kelvo {

inline constexpr char kSpeechModuleFile[] = "kelvo-speech.so";
inline constexpr char kSpeechModuleEntry[] = "kelvo_speech_engine_new";

// The engine from the module named fileName (kSpeechModuleFile but in tests).
// When the module cannot be loaded, an engine that cannot speak and whose
// Problem() says why ("Reading aloud is not available: ...").
std::unique_ptr<SpeechEngine> LoadSpeechEngine(const char* fileName = kSpeechModuleFile);

}  // namespace kelvo

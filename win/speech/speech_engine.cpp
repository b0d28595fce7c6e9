// Puts the recognizer, the voice and the clip player together over one
// listening gate.
#include "win/speech/speech_engine.h"

#include "win/speech/speech_parts.h"

namespace zez::win {
SpeechEngine CreateSpeechEngine(SapiFactory& factory) {
  auto gate = std::make_shared<ListeningGate>();
  return {std::make_unique<SapiRecognizer>(factory, gate),
          std::make_unique<SapiVoice>(factory, gate), std::make_unique<ClipPlayer>(factory, gate)};
}

SpeechEngine CreateSpeechEngine() {
  // The real factory holds no objects of its own; one serves the process.
  static const std::unique_ptr<SapiFactory> factory = CreateSapiFactory();
  return CreateSpeechEngine(*factory);
}

}  // namespace zez::win

// Stand-in until the speech binding exists: listens to nothing, says nothing.
#include "win/speech/speech_engine.h"

namespace zez::win {
namespace {

class NullRecognizer : public SpeechRecognizer {
 public:
  void Start(int, int) override {}
  void SetPhraseList(std::span<const Text>) override {}
  void Stop() override {}
  void OpenTraining() override {}
  void AttachWindow(HWND, UINT) override {}
  void DrainEvents(const std::function<void(std::string_view)>&) override {}
};

class NullVoice : public Voice {
 public:
  void Create() override {}
  void Initialise() override {}
  void SetVolume(int) override {}
  void SpeakText(std::string_view, int) override {}
  void Destroy() override {}
};

class NullSound : public SoundPlayer {
 public:
  void PlayWaveClip(const WaveClip&) override {}
};

}  // namespace

SpeechEngine CreateSpeechEngine() {
  return {std::make_unique<NullRecognizer>(), std::make_unique<NullVoice>(),
          std::make_unique<NullSound>()};
}

}  // namespace zez::win

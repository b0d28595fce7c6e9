#include "voice/voice_clips.h"

#include <array>

namespace zez {

// Placeholder until the recordings are embedded: every clip is empty.
const WaveClip& VoiceClip(int number) {
  static const std::array<WaveClip, kVoiceClipCount + 1> clips = [] {
    std::array<WaveClip, kVoiceClipCount + 1> c{};
    for (int i = 0; i <= kVoiceClipCount; ++i) c[static_cast<size_t>(i)].number = i;
    return c;
  }();
  if (number < 1 || number > kVoiceClipCount) return clips[0];
  return clips[static_cast<size_t>(number)];
}

}  // namespace zez

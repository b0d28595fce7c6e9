// The embedded voice clips: complete WAVs in the one format the player takes,
// each word at the very start and silence after it.
#include "voice/voice_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zez {
namespace {

constexpr size_t kHeaderBytes = 44;
constexpr int kBytesPerMs = 32;  // 16000 samples of 2 bytes per second

uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int16_t Sample(const uint8_t* data, size_t i) { return static_cast<int16_t>(U16(data + 2 * i)); }
std::string Tag(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

TEST(VoiceClips, EveryClipIsACompleteMonoPcmWaveAt16000Hz) {
  size_t total = 0;
  for (int n = 1; n <= kVoiceClipCount; ++n) {
    SCOPED_TRACE("clip " + std::to_string(n));
    const WaveClip& clip = VoiceClip(n);
    EXPECT_EQ(clip.number, n);
    ASSERT_GT(clip.wav.size(), kHeaderBytes);
    const uint8_t* w = clip.wav.data();
    EXPECT_EQ(Tag(w), "RIFF");
    EXPECT_EQ(U32(w + 4), clip.wav.size() - 8);
    EXPECT_EQ(Tag(w + 8), "WAVE");
    EXPECT_EQ(Tag(w + 12), "fmt ");
    EXPECT_EQ(U32(w + 16), 16u);
    EXPECT_EQ(U16(w + 20), 1);  // PCM
    EXPECT_EQ(U16(w + 22), 1);  // mono
    EXPECT_EQ(U32(w + 24), 16000u);
    EXPECT_EQ(U32(w + 28), 32000u);
    EXPECT_EQ(U16(w + 32), 2);
    EXPECT_EQ(U16(w + 34), 16);
    EXPECT_EQ(Tag(w + 36), "data");
    EXPECT_EQ(U32(w + 40), clip.wav.size() - kHeaderBytes);  // one data chunk, nothing after
    total += clip.wav.size();
  }
  EXPECT_EQ(total, 514502u);
}

// The announcement times its pauses against the sound, so the word must start
// at once and the rest must be true silence that does not run on too long.
TEST(VoiceClips, SoundStartsAtTheFirstSamplesAndIsFollowedBySilence) {
  for (int n = 1; n <= kVoiceClipCount; ++n) {
    SCOPED_TRACE("clip " + std::to_string(n));
    const WaveClip& clip = VoiceClip(n);
    ASSERT_GT(clip.wav.size(), kHeaderBytes);
    const uint8_t* data = clip.wav.data() + kHeaderBytes;
    const size_t samples = (clip.wav.size() - kHeaderBytes) / 2;

    int loudestAtStart = 0;  // first 10 ms
    for (size_t i = 0; i < 160; ++i)
      loudestAtStart = std::max(loudestAtStart, std::abs(Sample(data, i)));
    EXPECT_GE(loudestAtStart, 300);

    size_t lastSound = 0;
    for (size_t i = 0; i < samples; ++i)
      if (Sample(data, i) != 0) lastSound = i;
    const size_t soundMs = (lastSound + 1) * 2 / kBytesPerMs;
    const size_t longest = n == kClipOpening ? 950 : 470;
    EXPECT_GE(soundMs, 200u);
    EXPECT_LE(soundMs, longest);
    EXPECT_GE((samples - lastSound) * 2 / kBytesPerMs, 700u) << "trailing silence";
  }
}

TEST(VoiceClips, NumbersOutsideOneToFourteenGiveTheEmptyClip) {
  for (int n : {-1, 0, 15}) {
    EXPECT_EQ(VoiceClip(n).number, 0);
    EXPECT_TRUE(VoiceClip(n).wav.empty());
  }
}

}  // namespace
}  // namespace zez

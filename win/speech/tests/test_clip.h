// Builds small WAV clips for the player's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace zez::win::testing {

// A 16 kHz mono clip: a few sounding samples, then silence.
inline std::vector<uint8_t> MakeClip(std::vector<int16_t> sound, size_t silentSamples,
                                     uint32_t rate = 16000) {
  std::vector<int16_t> samples = sound;
  samples.resize(sound.size() + silentSamples, 0);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    wav.push_back(static_cast<uint8_t>(v));
    wav.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
  tag("RIFF"), put32(36 + dataBytes), tag("WAVE"), tag("fmt "), put32(16), put16(1), put16(1);
  put32(rate), put32(rate * 2), put16(2), put16(16), tag("data"), put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return wav;
}

}  // namespace zez::win::testing

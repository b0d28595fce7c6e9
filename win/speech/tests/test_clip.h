// Builds small WAV clips for the player's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace zez::win::testing {

// A 16 kHz mono clip: a few sounding samples, then silence.
inline std::vector<uint8_t> MakeClip(std::vector<int16_t> sound, size_t silentSamples,
                                     uint32_t rate = 16000) {
  const uint32_t dataBytes = static_cast<uint32_t>((sound.size() + silentSamples) * 2);
  std::vector<uint8_t> wav(44 + dataBytes, 0);
  size_t at = 0;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) wav[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF"), put(36 + dataBytes, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2);
  put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2), tag("data"), put(dataBytes, 4);
  for (int16_t s : sound) put(static_cast<uint16_t>(s), 2);
  return wav;  // the silence is already there
}

}  // namespace zez::win::testing

// A sound output that plays 16000 Hz mono 16-bit PCM buffers one after the
// other, in the order they were queued.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace zez::win {

class WaveOutput {
 public:
  virtual ~WaveOutput() = default;
  // Copies the samples and queues them after what is queued already; if
  // nothing is queued they start at once. False if they will not sound.
  virtual bool Queue(std::span<const uint8_t> pcm) = 0;
  // True while any queued buffer has not finished; frees finished ones.
  virtual bool Playing() = 0;
};

// The default waveOut device, or null when it cannot be opened.
std::unique_ptr<WaveOutput> OpenWaveOutDevice(std::function<void()> finished);

}  // namespace zez::win

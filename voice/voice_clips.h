// The fourteen recorded voice clips of the time announcement, carried in the
// program's constant data.
#pragma once

#include "platform/ports.h"

namespace zez {

inline constexpr int kVoiceClipCount = 14;
inline constexpr int kClipOpening = 11;
inline constexpr int kClipTen = 12;
inline constexpr int kClipAfterHour = 13;
inline constexpr int kClipAfterMinutes = 14;

// Clip `number` (1..14): digits 0..9 are clips 1..10, then the opening
// phrase, the word for ten, the word after the hour and the word after the
// minutes.
const WaveClip& VoiceClip(int number);

}  // namespace zez

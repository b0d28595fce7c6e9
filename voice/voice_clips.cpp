// The fourteen voice clips, assembled into the program's constant data from
// the WAV files in resources/clips (made by tools/make-voice-clips).
#include "voice/voice_clips.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The assembler copies the files in with .incbin and writes a table of their
// offsets, so the clips need no generated source and no files at run time.
// ZEZ_CLIP_DIR is set by voice/CMakeLists.txt, which also makes this file
// depend on the WAVs.
#define ZEZ_STRING2(x) #x
#define ZEZ_STRING(x) ZEZ_STRING2(x)
#define ZEZ_SYMBOL(name) ZEZ_STRING(__USER_LABEL_PREFIX__) #name
#define ZEZ_CLIP(n, file) "zez_clip_" #n ": .incbin \"" ZEZ_CLIP_DIR "/" file "\"\n"
#define ZEZ_OFFSET(n) ".long zez_clip_" #n " - " ZEZ_SYMBOL(zez_voice_clip_data) "\n"

#if defined(_WIN32)
#define ZEZ_CONST_SECTION ".section .rdata,\"dr\"\n"
#else
#define ZEZ_CONST_SECTION ".section .rodata\n"
#endif

asm(ZEZ_CONST_SECTION
    ".balign 4\n"
    ".globl " ZEZ_SYMBOL(zez_voice_clip_offsets) "\n"
    ZEZ_SYMBOL(zez_voice_clip_offsets) ":\n"
    ZEZ_OFFSET(1) ZEZ_OFFSET(2) ZEZ_OFFSET(3) ZEZ_OFFSET(4) ZEZ_OFFSET(5)
    ZEZ_OFFSET(6) ZEZ_OFFSET(7) ZEZ_OFFSET(8) ZEZ_OFFSET(9) ZEZ_OFFSET(10)
    ZEZ_OFFSET(11) ZEZ_OFFSET(12) ZEZ_OFFSET(13) ZEZ_OFFSET(14) ZEZ_OFFSET(end)
    ".globl " ZEZ_SYMBOL(zez_voice_clip_data) "\n"
    ZEZ_SYMBOL(zez_voice_clip_data) ":\n"
    ZEZ_CLIP(1, "01-digit0.wav") ZEZ_CLIP(2, "02-digit1.wav")
    ZEZ_CLIP(3, "03-digit2.wav") ZEZ_CLIP(4, "04-digit3.wav")
    ZEZ_CLIP(5, "05-digit4.wav") ZEZ_CLIP(6, "06-digit5.wav")
    ZEZ_CLIP(7, "07-digit6.wav") ZEZ_CLIP(8, "08-digit7.wav")
    ZEZ_CLIP(9, "09-digit8.wav") ZEZ_CLIP(10, "10-digit9.wav")
    ZEZ_CLIP(11, "11-opening.wav") ZEZ_CLIP(12, "12-ten.wav")
    ZEZ_CLIP(13, "13-hour.wav") ZEZ_CLIP(14, "14-minutes.wav")
    "zez_clip_end:\n"
    ".text\n");

extern "C" const uint32_t zez_voice_clip_offsets[zez::kVoiceClipCount + 1];
extern "C" const uint8_t zez_voice_clip_data[];

namespace zez {

const WaveClip& VoiceClip(int number) {
  static const std::array<WaveClip, kVoiceClipCount + 1> clips = [] {
    std::array<WaveClip, kVoiceClipCount + 1> c{};  // [0]: the empty clip
    for (int i = 1; i <= kVoiceClipCount; ++i) {
      const uint32_t from = zez_voice_clip_offsets[i - 1];
      const uint32_t to = zez_voice_clip_offsets[i];
      c[static_cast<size_t>(i)] = {i, {zez_voice_clip_data + from, to - from}};
    }
    return c;
  }();
  if (number < 1 || number > kVoiceClipCount) return clips[0];
  return clips[static_cast<size_t>(number)];
}

}  // namespace zez

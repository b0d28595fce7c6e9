// Windows virtual-key codes used by the key phrases and the dictation paste.
#pragma once

#include "platform/ports.h"

namespace zez::vk {

inline constexpr KeyCode kBackspace = 0x08;
inline constexpr KeyCode kTab = 0x09;
inline constexpr KeyCode kEnter = 0x0D;
inline constexpr KeyCode kShift = 0x10;
inline constexpr KeyCode kControl = 0x11;
inline constexpr KeyCode kAlt = 0x12;
inline constexpr KeyCode kCapsLock = 0x14;
inline constexpr KeyCode kEscape = 0x1B;
inline constexpr KeyCode kSpace = 0x20;
inline constexpr KeyCode kLeft = 0x25;
inline constexpr KeyCode kUp = 0x26;
inline constexpr KeyCode kRight = 0x27;
inline constexpr KeyCode kDown = 0x28;
inline constexpr KeyCode kF4 = 0x73;
inline constexpr KeyCode kNumLock = 0x90;
// Main-row digits and letters are their ASCII codes.
constexpr KeyCode Digit(int d) { return static_cast<KeyCode>('0' + d); }
constexpr KeyCode Letter(char upper) { return static_cast<KeyCode>(upper); }
inline constexpr KeyCode kV = Letter('V');
// The punctuation keys, named by their legends on a US keyboard.
inline constexpr KeyCode kSemicolon = 0xBA;
inline constexpr KeyCode kEquals = 0xBB;
inline constexpr KeyCode kComma = 0xBC;
inline constexpr KeyCode kMinus = 0xBD;
inline constexpr KeyCode kPeriod = 0xBE;
inline constexpr KeyCode kSlash = 0xBF;
inline constexpr KeyCode kGrave = 0xC0;
inline constexpr KeyCode kLeftBracket = 0xDB;
inline constexpr KeyCode kBackslash = 0xDC;
inline constexpr KeyCode kRightBracket = 0xDD;
inline constexpr KeyCode kApostrophe = 0xDE;

}  // namespace zez::vk

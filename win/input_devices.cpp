// Simulated keys and clicks, the pointer position, and the clipboard.
#include "win/input_devices.h"

#include <vector>

#include "win/common/utf.h"

namespace zez::win {
namespace {

bool IsExtendedKey(KeyCode key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_NUMLOCK:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_SNAPSHOT:
    case VK_CANCEL:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(KeyCode key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(key);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT MouseInput(DWORD flags, int32_t wheel = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  // A signed amount carried in an unsigned field: negative turns it towards
  // the user.
  input.mi.mouseData = static_cast<DWORD>(wheel);
  return input;
}

// SendInput returns how many events went into the input stream; fewer than
// all means another desktop (the lock screen, an elevation prompt) holds the
// input.
InputOutcome Send(std::span<INPUT> inputs) {
  if (inputs.empty()) return InputOutcome::Sent;
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  return sent == inputs.size() ? InputOutcome::Sent : InputOutcome::Refused;
}

// Mouse input goes to the window under the pointer.
bool MouseBlocked(IntegrityProbe& probe) {
  POINT at{};
  return GetCursorPos(&at) && InputBlockedFor(probe, ProcessOfWindow(WindowFromPoint(at)));
}

}  // namespace

Win32InputDevices::Win32InputDevices() : Win32InputDevices(ownProbe_) {}

Win32InputDevices::Win32InputDevices(IntegrityProbe& probe) : probe_(probe) {}

InputOutcome Win32InputDevices::PressKeys(std::span<const KeyCode> chord) {
  // Keys go to the focus of the foreground window.
  if (InputBlockedFor(probe_, ProcessOfWindow(GetForegroundWindow()))) {
    return InputOutcome::BlockedByHigherRights;
  }
  // One batch: every key down in order, then all up in reverse order, so that
  // nothing typed by the user can fall between them.
  std::vector<INPUT> inputs;
  inputs.reserve(chord.size() * 2);
  for (KeyCode key : chord) inputs.push_back(KeyInput(key, false));
  for (auto it = chord.rbegin(); it != chord.rend(); ++it) inputs.push_back(KeyInput(*it, true));
  return Send(inputs);
}

Point Win32InputDevices::ReadPointerPosition() {
  POINT p{};
  if (!GetCursorPos(&p)) return {};
  return {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
}

InputOutcome Win32InputDevices::ClickMouse(int32_t x, int32_t y, ClickKind kind) {
  // A click goes to the window under the pointer, wherever the focus is.
  if (InputBlockedFor(probe_, ProcessOfWindow(WindowFromPoint(POINT{x, y})))) {
    return InputOutcome::BlockedByHigherRights;
  }
  if (!SetCursorPos(x, y)) return InputOutcome::Refused;
  std::vector<INPUT> inputs;
  switch (kind) {
    case ClickKind::LeftSingle:
      inputs = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
      break;
    case ClickKind::LeftDouble:
      inputs = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
      break;
    case ClickKind::RightSingle:
      inputs = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)};
      break;
  }
  return Send(inputs);
}

InputOutcome Win32InputDevices::MovePointer(Point to) {
  // SetCursorPos moves the pointer as the mouse would: the window under it
  // gets its mouse moves, with a held button, as a drag.
  return SetCursorPos(to.x, to.y) ? InputOutcome::Sent : InputOutcome::Refused;
}

InputOutcome Win32InputDevices::PressLeftButton() {
  if (MouseBlocked(probe_)) return InputOutcome::BlockedByHigherRights;
  INPUT input = MouseInput(MOUSEEVENTF_LEFTDOWN);
  return Send({&input, 1});
}

InputOutcome Win32InputDevices::ReleaseLeftButton() {
  // Always tried: a button left down would be worse than one let go in vain.
  INPUT input = MouseInput(MOUSEEVENTF_LEFTUP);
  return Send({&input, 1});
}

InputOutcome Win32InputDevices::TurnWheel(int32_t notches) {
  if (MouseBlocked(probe_)) return InputOutcome::BlockedByHigherRights;
  INPUT input = MouseInput(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
  return Send({&input, 1});
}

bool Win32InputDevices::SetClipboardText(std::string_view text) {
  return clipboard_.Write(Widen(text));
}

}  // namespace zez::win

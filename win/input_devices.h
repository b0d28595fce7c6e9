// The InputDevices port on Windows: simulated keys and clicks, the pointer
// position, and the clipboard. The pointer is placed with SetCursorPos in the
// program's own coordinates (see win/window/pointer_grid.h on scaling), and
// buttons and the wheel act where it is.
#pragma once

#include <windows.h>

#include "platform/ports.h"
#include "win/clipboard_text.h"
#include "win/common/handles.h"
#include "win/input_rights.h"

namespace zez::win {

class Win32InputDevices : public InputDevices {
 public:
  Win32InputDevices();
  // With other integrity checks, for tests that play a window of higher rights.
  explicit Win32InputDevices(IntegrityProbe& probe);
  InputOutcome PressKeys(std::span<const KeyCode> chord) override;
  Point ReadPointerPosition() override;
  InputOutcome ClickMouse(int32_t x, int32_t y, ClickKind kind) override;
  InputOutcome MovePointer(Point to) override;
  InputOutcome PressLeftButton() override;
  InputOutcome ReleaseLeftButton() override;
  InputOutcome TurnWheel(int32_t notches) override;
  bool SetClipboardText(std::string_view text) override;

 private:
  Win32IntegrityProbe ownProbe_;
  IntegrityProbe& probe_;
  Win32ClipboardCalls clipboardCalls_;
  DictationClipboard clipboard_{clipboardCalls_};
};

}  // namespace zez::win

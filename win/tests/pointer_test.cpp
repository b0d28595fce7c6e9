// The pointer ports under Windows: the grid's window and picture, the wheel
// reaching the window under the pointer, and the window in front arranged.
#include <gtest/gtest.h>

#include <array>

#include "win/foreground_window.h"
#include "win/input_devices.h"
#include "win/tests/test_support.h"
#include "win/window/pointer_grid.h"

namespace zez::win {
namespace {

TEST(PointerGridWindow, CoversTheAreaWithATopmostClickThroughWindowAndHides) {
  Win32PointerGrid grid(GetModuleHandleW(nullptr));
  const ScreenRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_EQ(grid.MonitorArea({5, 5}), screen);
  EXPECT_EQ(grid.MonitorArea({-5000, -5000}), screen);  // the nearest monitor

  EXPECT_FALSE(grid.ShowGrid({10, 10, 10, 40}));  // nothing to show
  ASSERT_TRUE(grid.ShowGrid({30, 40, 330, 240}));
  HWND window = FindWindowW(kPointerGridClassName, nullptr);
  ASSERT_NE(window, nullptr);
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
            (std::array<LONG, 4>{30, 40, 330, 240}));
  EXPECT_TRUE(IsWindowVisible(window));
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  constexpr LONG_PTR kFlags =
      WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  EXPECT_EQ(style & kFlags, kFlags) << std::hex << style;
  EXPECT_NE(GetForegroundWindow(), window);

  ASSERT_TRUE(grid.ShowGrid({130, 140, 230, 206}));  // moved, the same window
  EXPECT_EQ(FindWindowW(kPointerGridClassName, nullptr), window);
  grid.HideGrid();
  EXPECT_FALSE(IsWindowVisible(window));
}

// The picture, drawn into memory: see-through around, lines in two tones, the
// numbers white with a dark outline; a grid too small for numbers has lines
// only.
TEST(PointerGridWindow, PaintsSeeThroughBackgroundTwoToneLinesAndOutlinedNumbers) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 300);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);

  PaintPointerGrid(dc, 300, 300);
  EXPECT_EQ(GetPixel(dc, 20, 20), kGridTransparentColour);
  EXPECT_EQ(GetPixel(dc, 98, 20), RGB(0, 0, 0));  // the line between cells 1 and 2
  EXPECT_EQ(GetPixel(dc, 99, 20), RGB(255, 255, 255));
  for (int cell = 0; cell < 9; ++cell) {
    const int left = cell % 3 * 100, top = cell / 3 * 100;
    int white = 0, black = 0;
    for (int y = top + 25; y < top + 75; ++y) {
      for (int x = left + 25; x < left + 75; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        white += c == RGB(255, 255, 255);
        black += c == RGB(0, 0, 0);
      }
    }
    EXPECT_GT(white, 20) << "number " << cell + 1;
    EXPECT_GT(black, 20) << "outline of " << cell + 1;
  }

  PaintPointerGrid(dc, 12, 9);
  int lit = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) lit += GetPixel(dc, x, y) == RGB(255, 255, 255);
  EXPECT_EQ(lit, 0);
  EXPECT_EQ(GetPixel(dc, 2, 2), kGridTransparentColour);
  EXPECT_EQ(GetPixel(dc, 4, 2), RGB(0, 0, 0));

  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Records the wheel turns that reach it.
LRESULT CALLBACK WheelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) {
    auto* total = reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    *total += GET_WHEEL_DELTA_WPARAM(wParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Pointer, TheWheelTurnsWholeNotchesInBothDirections) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WheelWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"zez-wheel-test";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"wheel", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                100, 100, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  int total = 0;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&total));
  ASSERT_TRUE(test::FocusWindow(window));

  Win32InputDevices input;
  ASSERT_EQ(input.MovePointer({250, 200}), InputOutcome::Sent);
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 250);
  EXPECT_EQ(at.y, 200);
  // The pointer rests a moment before the wheel turns, as a user's does:
  // under Wine a motion event of an earlier move may still be on its way and
  // would take the wheel to the window that was under it.
  test::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(input.TurnWheel(3), InputOutcome::Sent);
  EXPECT_TRUE(test::PumpUntil([&] { return total == 3 * WHEEL_DELTA; })) << total;
  EXPECT_EQ(input.TurnWheel(-3), InputOutcome::Sent);
  EXPECT_TRUE(test::PumpUntil([&] { return total == 0; })) << total;
  DestroyWindow(window);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

TEST(ForegroundWindow, MaximizesMinimizesAndRestoresOnlyWhatItsButtonsAllow) {
  HWND window = CreateWindowExW(0, L"STATIC", L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(test::FocusWindow(window));

  Win32ForegroundWindow foreground;
  EXPECT_EQ(foreground.ArrangeForegroundWindow(WindowArrangement::Maximize), ArrangeOutcome::Done);
  EXPECT_TRUE(test::PumpUntil([&] { return IsZoomed(window) != FALSE; }));
  EXPECT_EQ(foreground.ArrangeForegroundWindow(WindowArrangement::Restore), ArrangeOutcome::Done);
  EXPECT_TRUE(test::PumpUntil([&] { return IsZoomed(window) == FALSE; }));
  EXPECT_EQ(foreground.ArrangeForegroundWindow(WindowArrangement::Minimize), ArrangeOutcome::Done);
  EXPECT_TRUE(test::PumpUntil([&] { return IsIconic(window) != FALSE; }));
  DestroyWindow(window);

  // A dialog-like window has neither button.
  HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", L"dialog",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(test::FocusWindow(dialog));
  EXPECT_EQ(foreground.ArrangeForegroundWindow(WindowArrangement::Maximize),
            ArrangeOutcome::NotAllowed);
  EXPECT_EQ(foreground.ArrangeForegroundWindow(WindowArrangement::Minimize),
            ArrangeOutcome::NotAllowed);
  test::PumpUntil([] { return false; }, 100);  // nothing was posted to act on
  EXPECT_FALSE(IsZoomed(dialog) || IsIconic(dialog));
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace zez::win

#include "win/e2e/target_window.h"

#include "win/common/window_object.h"
#include "win/e2e/checks.h"

namespace zez::e2e {
namespace {

constexpr wchar_t kClassName[] = L"zezivavuzaD.E2eTarget";
constexpr int kButtonId = 1;

}  // namespace

TargetWindow::TargetWindow(const RECT& area) {
  thread_ = std::thread([this, area] { Run(area); });
  WaitFor([&] { return window_.load() != nullptr; }, "the target window to be made");
}

TargetWindow::~TargetWindow() {
  if (HWND w = window_.load()) PostMessageW(w, WM_CLOSE, 0, 0);
  if (thread_.joinable()) thread_.join();
}

void TargetWindow::Run(RECT area) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"目标", WS_POPUP | WS_VISIBLE,
                                area.left, area.top, area.right - area.left, area.bottom - area.top,
                                nullptr, nullptr, wc.hInstance, this);
  if (!window) {
    window_ = HWND(-1);  // nothing to wait for; the checks fail on it
    return;
  }
  CreateWindowExW(0, L"BUTTON", L"点我", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                  area.right - area.left, area.bottom - area.top, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), wc.hInstance, nullptr);
  window_ = window;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  UnregisterClassW(kClassName, wc.hInstance);
}

LRESULT CALLBACK TargetWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = win::WindowObject<TargetWindow>(window, message, lParam);
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED && self) ++self->clicks_;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace zez::e2e

// The pointer grid's window: a layered window whose one colour (magenta) is
// see-through, so that only the lines and numbers show; WS_EX_TRANSPARENT
// lets every click through to the window below, WS_EX_NOACTIVATE and
// WS_EX_TOOLWINDOW keep it from taking the focus and from the taskbar.
#include "win/window/pointer_grid.h"

#include <algorithm>
#include <array>

#include "win/common/scopes.h"
#include "win/common/window_object.h"
#include "win/window/window_ids.h"

namespace zez::win {
namespace {

constexpr DWORD kGridExStyle =
    WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;

// Lines are black with a white core, numbers white with a black outline: one
// of the two stands out on any background.
constexpr COLORREF kDark = RGB(0, 0, 0);
constexpr COLORREF kLight = RGB(255, 255, 255);

// Cells smaller than this get thin lines and no numbers.
constexpr int kThickLinesFrom = 24;
constexpr int kNumbersFrom = 16;

// The start of part `index` (0..3) of a length split into three, as the
// core's GridCell splits it.
int Third(int length, int index) { return length * index / 3; }

void FillBand(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  RECT r{left, top, right, bottom};
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);  // the cheapest solid fill
}

// A line along x (vertical) or y (horizontal) at the boundary `at`, drawn
// inside [0, limit).
void DrawLine(HDC dc, bool vertical, int at, int length, int limit, bool thick) {
  const int half = thick ? 2 : 0;
  const int from = std::clamp(at - half, 0, limit - 1);
  const int to = std::clamp(at + half + 1, from + 1, limit);
  auto band = [&](int a, int b, COLORREF colour) {
    if (vertical) {
      FillBand(dc, a, 0, b, length, colour);
    } else {
      FillBand(dc, 0, a, length, b, colour);
    }
  };
  band(from, to, kDark);
  if (thick && to - from >= 3) band(from + 1, to - 1, kLight);
}

void DrawNumber(HDC dc, const RECT& cell, int number, int outline) {
  const wchar_t text[2] = {static_cast<wchar_t>(L'0' + number), 0};
  SetTextColor(dc, kDark);
  for (int dx = -outline; dx <= outline; ++dx) {
    for (int dy = -outline; dy <= outline; ++dy) {
      if (dx == 0 && dy == 0) continue;
      RECT shifted{cell.left + dx, cell.top + dy, cell.right + dx, cell.bottom + dy};
      DrawTextW(dc, text, 1, &shifted, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  SetTextColor(dc, kLight);
  RECT centred = cell;
  DrawTextW(dc, text, 1, &centred, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void PaintPointerGrid(HDC dc, int width, int height) {
  FillBand(dc, 0, 0, width, height, kGridTransparentColour);
  const int smallerCell = std::min(width, height) / 3;
  const bool thick = smallerCell >= kThickLinesFrom;
  for (int i = 0; i <= 3; ++i) {
    DrawLine(dc, true, i == 3 ? width - 1 : Third(width, i), height, width, thick);
    DrawLine(dc, false, i == 3 ? height - 1 : Third(height, i), width, height, thick);
  }
  if (smallerCell < kNumbersFrom) return;

  // Non-antialiased, so that no pixel of a number blends into the
  // see-through colour and shows as a pink fringe.
  const int fontHeight = std::min(smallerCell / 2, 96);
  UniqueFont font(CreateFontW(-fontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, L"Arial"));
  if (!font) return;  // the lines alone still guide the pointer
  SelectionScope selected(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  const int outline = std::max(1, fontHeight / 16);
  for (int number = 1; number <= 9; ++number) {
    const int column = (number - 1) % 3;
    const int row = (number - 1) / 3;
    const RECT cell{Third(width, column), Third(height, row), Third(width, column + 1),
                    Third(height, row + 1)};
    DrawNumber(dc, cell, number, outline);
  }
}

Win32PointerGrid::~Win32PointerGrid() {
  window_.Reset();
  if (classRegistered_) UnregisterClassW(kPointerGridClassName, module_);
}

ScreenRect Win32PointerGrid::MonitorArea(Point point) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR monitor = MonitorFromPoint({point.x, point.y}, MONITOR_DEFAULTTONEAREST);
  if (monitor && GetMonitorInfoW(monitor, &info)) {
    return {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
  }
  // The primary monitor, which starts at the origin.
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Win32PointerGrid::CreateGridWindow() {
  if (!classRegistered_) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = module_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPointerGridClassName;
    classRegistered_ = RegisterClassExW(&wc) != 0;
    if (!classRegistered_) return false;
  }
  window_.Reset(CreateWindowExW(kGridExStyle, kPointerGridClassName, L"", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, module_, this));
  if (!window_) return false;
  if (!SetLayeredWindowAttributes(window_.get(), kGridTransparentColour, 0, LWA_COLORKEY)) {
    window_.Reset();
    return false;
  }
  return true;
}

bool Win32PointerGrid::ShowGrid(const ScreenRect& area) {
  if (area.width() <= 0 || area.height() <= 0) return false;
  if (!window_ && !CreateGridWindow()) return false;
  area_ = area;
  // HWND_TOPMOST again each time: a window made topmost since would
  // otherwise cover the grid.
  if (!SetWindowPos(window_.get(), HWND_TOPMOST, area.left, area.top, area.width(), area.height(),
                    SWP_NOACTIVATE | SWP_SHOWWINDOW)) {
    return false;
  }
  InvalidateRect(window_.get(), nullptr, FALSE);
  UpdateWindow(window_.get());  // at once: the user is waiting to read the numbers
  return true;
}

void Win32PointerGrid::HideGrid() {
  if (window_) ShowWindow(window_.get(), SW_HIDE);
}

void Win32PointerGrid::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_.get(), &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(window_.get(), &client);
  // Drawn off screen and copied in one piece, so that the grid never shows
  // half drawn.
  UniqueMemoryDc memory(CreateCompatibleDC(dc));
  UniqueBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
  if (memory && bitmap) {
    SelectionScope selected(memory.get(), bitmap.get());
    PaintPointerGrid(memory.get(), client.right, client.bottom);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
  } else {
    PaintPointerGrid(dc, client.right, client.bottom);
  }
  EndPaint(window_.get(), &ps);
}

LRESULT CALLBACK Win32PointerGrid::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* self = WindowObject<Win32PointerGrid>(window, message, lParam);
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks belong to the windows below
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      if (self && self->window_.get() == window) {
        self->OnPaint();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace zez::win

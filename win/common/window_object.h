// The object a window was made for: CreateWindowExW's last argument, kept in
// the window's GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY, so that a
// window procedure that belongs to a C++ object finds it.
#pragma once

#include <windows.h>

namespace zez::win {

// The window's object for this message; null for the messages that come
// before WM_NCCREATE and after WM_NCDESTROY, which still gets it.
template <typename Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return object;
}

}  // namespace zez::win

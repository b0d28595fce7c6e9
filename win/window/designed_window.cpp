// The designed window itself: its class, its frame and menu, its controls'
// placement, and its window procedure with the handlers of its own messages.
#include "win/window/designed_window.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "win/common/utf.h"
#include "win/common/window_object.h"
#include "win/speech/speech_engine.h"
#include "win/window/control_factory.h"

namespace zez::win {
namespace {

RECT WorkArea(HWND nearWindow) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = nearWindow ? MonitorFromWindow(nearWindow, MONITOR_DEFAULTTOPRIMARY)
                                : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (GetMonitorInfoW(monitor, &info)) return info.rcWork;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return area;
}

}  // namespace

bool DesignedWindow::RegisterWindowClass(const WindowResources& resources) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = resources.module;
  windowClass.hIcon = resources.largeIcon;
  windowClass.hIconSm = resources.smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClassName;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

DesignedWindow::DesignedWindow(const WindowDesign& design, WindowLogic& logic,
                               const WindowResources& resources, Options options)
    : design_(design), logic_(logic), resources_(resources), options_(options) {
  controls_.resize(design_.controls.size());
  for (size_t i = 0; i < controls_.size(); ++i) {
    controls_[i].design = &design_.controls[i];
    controls_[i].id = kFirstControlId + static_cast<int>(i);
    controls_[i].enabled = design_.controls[i].enabled;
    controls_[i].visible = design_.controls[i].visible;
  }
}

DesignedWindow::~DesignedWindow() {
  if (window_) DestroyWindow(window_);
}

// The menu bar: one pop-up per menu name, in the order the design first
// names it, and the items numbered in design order.
UniqueMenu DesignedWindow::BuildMenu() {
  UniqueMenu menu;
  if (design_.menu.empty()) return menu;
  menu.Reset(CreateMenu());
  std::vector<std::pair<std::string_view, HMENU>> popups;
  UINT id = kFirstMenuId;
  for (const MenuItemDesign& item : design_.menu) {
    auto popup = std::find_if(popups.begin(), popups.end(),
                              [&](const auto& p) { return p.first == item.menu; });
    if (popup == popups.end()) {
      HMENU created = CreatePopupMenu();
      const std::wstring title = Widen(item.menu);
      AppendMenuW(menu.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(created),
                  title.c_str());
      popups.emplace_back(item.menu, created);
      popup = popups.end() - 1;
    }
    const std::wstring caption = Widen(item.caption);
    AppendMenuW(popup->second, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), id,
                caption.c_str());
    menuItems_.push_back({&item, id});
    ++id;
  }
  return menu;
}

bool DesignedWindow::Create() {
  UniqueMenu menu = BuildMenu();

  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  DWORD exStyle = WS_EX_CONTROLPARENT;
  if (design_.hasTrayIcon) {
    style |= WS_MINIMIZEBOX;  // minimizing sends the window to the tray
  } else {
    exStyle |= WS_EX_DLGMODALFRAME;
  }
  int x = design_.left;
  int y = design_.top;
  if (options_.centred) {
    const RECT area = WorkArea(options_.owner);
    x = area.left + (area.right - area.left - design_.width) / 2;
    y = area.top + (area.bottom - area.top - design_.height) / 2;
  }
  const std::wstring title = Widen(design_.title);
  HWND created =
      CreateWindowExW(exStyle, kWindowClassName, title.c_str(), style, x, y, design_.width,
                      design_.height, options_.owner, menu.get(), resources_.module, this);
  if (!created) return false;
  menu.Release();  // the window owns it now
  if (design_.hasTrayIcon) taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
  for (Control& control : controls_) {
    if (control.design->kind == ControlKind::Timer) StartTimer(control, control.enabled);
  }
  ready_ = true;
  return true;
}

LRESULT CALLBACK DesignedWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  DesignedWindow* self = WindowObject<DesignedWindow>(window, message, lParam);
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCCREATE) self->window_ = window;
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through the system's code; the message is dropped.
  }
  if (message == WM_NCDESTROY) self->window_ = nullptr;
  return result;
}

LRESULT DesignedWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      BuildControls();
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message,
                             wParam, lParam);
    case WM_TIMER:
      // The main window's clock is also the speech engine's: speech whose end
      // never comes must not keep recognition paused.
      if (options_.recognizer) options_.recognizer->OnClockTick();
      for (const Control& control : controls_) {
        if (control.design->kind == ControlKind::Timer &&
            static_cast<UINT_PTR>(control.id) == wParam) {
          logic_.OnTimer(*this, control.design->name);
          break;
        }
      }
      return 0;
    case WM_CLOSE:
      logic_.OnCloseRequested(*this);
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_COPYDATA:
      if (options_.acceptInjectedTexts) {
        OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case kInjectedTextMessage:
      OnInjectedText();
      return 0;
    case kSpeechMessage:
      OnSpeech();
      return 0;
    case kTrayMessage:
      OnTrayMessage(wParam, lParam);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
  }
  if (taskbarCreatedMessage_ != 0 && message == taskbarCreatedMessage_) {
    OnTaskbarCreated();
    return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void DesignedWindow::BuildControls() {
  for (Control& control : controls_) {
    // A control that the design hides is made when it is first shown or
    // written to (EnsureWindow): many runs never show it, and every child
    // window costs start-up time. One that holds other controls is made now.
    const bool holdsOthers = std::any_of(
        controls_.begin(), controls_.end(),
        [&](const Control& other) { return other.design->parent == control.design->name; });
    if (!control.visible && !holdsOthers) continue;
    CreateControl(control);
  }
}

void DesignedWindow::CreateControl(Control& control) {
  HWND parent = window_;
  if (!control.design->parent.empty()) {
    if (const Control* owner = Find(control.design->parent); owner && owner->window) {
      parent = owner->window;
    }
  }
  CreateControlWindow(control, parent, resources_);
  if (control.design->kind == ControlKind::StatusBar && control.window) {
    statusBar_ = control.window;
  }
}

HWND DesignedWindow::EnsureWindow(Control& control) {
  if (control.window || !window_ || !HasWindow(control.design->kind)) return control.window;
  CreateControl(control);
  if (!control.window) return nullptr;
  // Among its siblings it goes where building them all at once would have
  // put it, after the one before it in the design: the order in which they
  // overlap and are tabbed through.
  HWND parent = GetParent(control.window);
  HWND after = HWND_TOP;
  for (const Control& other : controls_) {
    if (&other == &control) break;
    if (other.window && GetParent(other.window) == parent) after = other.window;
  }
  SetWindowPos(control.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return control.window;
}

void DesignedWindow::StartTimer(const Control& control, bool run) {
  if (!window_) return;
  if (run && control.design->interval > 0) {
    SetTimer(window_, static_cast<UINT_PTR>(control.id),
             static_cast<UINT>(control.design->interval), nullptr);
  } else {
    KillTimer(window_, static_cast<UINT_PTR>(control.id));
  }
}

DesignedWindow::Control* DesignedWindow::Find(std::string_view name) {
  for (Control& control : controls_) {
    if (control.design->name == name) return &control;
  }
  return nullptr;
}

const DesignedWindow::Control* DesignedWindow::Find(std::string_view name) const {
  return const_cast<DesignedWindow*>(this)->Find(name);
}

DesignedWindow::Control* DesignedWindow::FindByWindow(HWND window) {
  if (!window) return nullptr;
  for (Control& control : controls_) {
    if (control.window == window) return &control;
  }
  return nullptr;
}

HWND DesignedWindow::ControlWindow(std::string_view name) const {
  const Control* control = Find(name);
  return control ? control->window : nullptr;
}

LRESULT DesignedWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) {
    if (HIWORD(wParam) != 0) return 0;  // accelerators: none are defined
    const UINT id = LOWORD(wParam);
    for (const MenuItem& item : menuItems_) {
      if (item.id == id) {
        logic_.OnMenuItem(*this, item.design->caption);
        break;
      }
    }
    return 0;
  }
  Control* control = FindByWindow(reinterpret_cast<HWND>(lParam));
  if (control && HIWORD(wParam) == BN_CLICKED &&
      (control->design->kind == ControlKind::Button ||
       control->design->kind == ControlKind::RadioButton ||
       control->design->kind == ControlKind::CheckBox)) {
    logic_.OnClick(*this, control->design->name);
  }
  return 0;
}

LRESULT DesignedWindow::OnControlColour(HDC dc, HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
  const Control* control = FindByWindow(window);
  if (!control || (!control->design->textColour && !control->backBrush)) {
    return DefWindowProcW(window_, message, wParam, lParam);
  }
  if (control->design->textColour) SetTextColor(dc, *control->design->textColour);
  if (control->backBrush) {
    SetBkColor(dc, *control->design->backColour);
    return reinterpret_cast<LRESULT>(control->backBrush.get());
  }
  const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void DesignedWindow::OnSize() {
  if (statusBar_) {
    // The bar docks itself at the new bottom; its panels are drawn afresh
    // there.
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
    InvalidateRect(statusBar_, nullptr, TRUE);
  }
  if (ready_) logic_.OnSizeChanged(*this);
}

void DesignedWindow::OnDestroy() {
  closed_ = true;
  // A window closed from a message sent by another thread or process (the
  // tray's menu) is handled inside GetMessage, which would then sleep on: a
  // thread message wakes the loop so that it sees the window is gone.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
  for (const Control& control : controls_) {
    if (control.design->kind == ControlKind::Timer) KillTimer(window_, control.id);
  }
  tray_.reset();  // removes the icon while the window still exists
}

}  // namespace zez::win

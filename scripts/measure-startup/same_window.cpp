// A second yardstick for start-up time: the main window's frame, menu, icons,
// fifteen controls and their colours, built with plain Win32 calls and
// nothing else (no loader, no store, no speech, no designs). What it takes
// is what any program pays under the same Wine to show a window that looks
// like ours, so the program's own share is its time less this one's.
//
// Built in steps as well, to show what each part of the window costs
// (SAME_WINDOW_STEP): 1 the frame with its menu and icons, 2 and the status
// bar, 3 (the default) and the other fourteen controls. The resource script
// leaves the common-controls manifest out with SAME_WINDOW_CLASSIC, for the
// classic look.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <initializer_list>

namespace {

HBRUSH panelBrush;
HWND panel;  // the black panel: its labels are green on black

HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int x, int y, int w,
           int h, HWND parent, HFONT font) {
  HWND child = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                               parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Containers hand their children's colour questions to the main window; a
// group box fills its inside, which the button class leaves as it was.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    return SendMessageW(GetAncestor(window, GA_ROOT), message, w, l);
  }
  if (message == WM_ERASEBKGND && window != panel) {
    RECT inside;
    GetClientRect(window, &inside);
    FillRect(reinterpret_cast<HDC>(w), &inside, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return CallWindowProcW(original, window, message, w, l);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (GetParent(reinterpret_cast<HWND>(l)) == panel) {
        SetTextColor(reinterpret_cast<HDC>(w), RGB(0, 255, 0));
        SetBkColor(reinterpret_cast<HDC>(w), RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(panelBrush);
      }
      break;
    case WM_SIZE:
      SendMessageW(FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr), WM_SIZE, 0, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

HMENU Menu() {
  HMENU bar = CreateMenu();
  const wchar_t* items[3][4] = {{L"开始语音", L"语音训练", L"停止语音", L"退出"},
                                {L"添加语音命令", L"修改语音命令", L"设置", nullptr},
                                {L"使用说明", L"关于", nullptr, nullptr}};
  const wchar_t* titles[3] = {L"语音", L"工具", L"帮助"};
  UINT id = 100;
  for (int m = 0; m < 3; ++m) {
    HMENU popup = CreatePopupMenu();
    for (const wchar_t* item : items[m]) {
      if (item) AppendMenuW(popup, MF_STRING, id++, item);
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), titles[m]);
  }
  return bar;
}

#ifndef SAME_WINDOW_STEP
#define SAME_WINDOW_STEP 3
#endif
constexpr int kStep = SAME_WINDOW_STEP;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES |
                                                     ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  panelBrush = CreateSolidBrush(RGB(0, 0, 0));

  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = WindowProc;
  cls.hInstance = instance;
  cls.hIcon =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  cls.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
  cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = L"SameWindow";
  RegisterClassExW(&cls);
  HWND window =
      CreateWindowExW(WS_EX_CONTROLPARENT, L"SameWindow", L"zezivavuzaD1.0",
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_MINIMIZEBOX,
                      50, 50, 360, 190, nullptr, Menu(), instance, nullptr);

  if constexpr (kStep >= 3) {
    const DWORD group = BS_GROUPBOX | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    HWND outer = Child(L"BUTTON", L"", group, WS_EX_CONTROLPARENT, 0, -5, 365, 132, window, font);
    panel = Child(L"STATIC", L"", SS_BITMAP | SS_REALSIZECONTROL | WS_CLIPCHILDREN,
                  WS_EX_CONTROLPARENT, 2, 7, 284, 96, outer, font);
    SendMessageW(panel, STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(LoadImageW(instance, MAKEINTRESOURCEW(2), IMAGE_BITMAP, 0,
                                                     0, LR_CREATEDIBSECTION)));
    const DWORD label = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    Child(L"STATIC", L"语音状态：", label, 0, 6, 5, 56, 16, panel, font);
    Child(L"STATIC", L"关", label, 0, 66, 5, 32, 16, panel, font);
    Child(L"STATIC", L"语音命令：", label, 0, 118, 5, 56, 16, panel, font);
    Child(L"STATIC", L"", label, 0, 182, 5, 96, 16, panel, font);
    Child(L"STATIC", L"", 0, 0, 20, 30, 242, 62, panel, font);
    HWND buttons = Child(L"BUTTON", L"", group, WS_EX_CONTROLPARENT, 287, -1, 73, 104, outer, font);
    Child(L"BUTTON", L"开始语音", BS_PUSHBUTTON | WS_TABSTOP, 0, 6, 12, 60, 24, buttons, font);
    Child(L"BUTTON", L"停止语音", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 6, 43, 60, 24,
          buttons, font);
    Child(L"BUTTON", L"语音训练", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 6, 74, 60, 24,
          buttons, font);
    HWND modes = Child(L"BUTTON", L"", group, WS_EX_CONTROLPARENT, 48, 99, 192, 30, outer, font);
    Child(L"BUTTON", L"语音命令", BS_RADIOBUTTON | WS_TABSTOP | WS_DISABLED, 0, 14, 8, 72, 20,
          modes, font);
    Child(L"BUTTON", L"语音输入", BS_RADIOBUTTON | WS_TABSTOP | WS_DISABLED, 0, 112, 8, 72, 20,
          modes, font);
    for (HWND container : {outer, panel, buttons, modes}) {
      SetWindowLongPtrW(
          container, GWLP_USERDATA,
          SetWindowLongPtrW(container, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ContainerProc)));
    }
  }
  if constexpr (kStep >= 2) {
    HWND status = Child(STATUSCLASSNAMEW, L"", 0, 0, 0, 177, 374, 20, window, font);
    int edges[] = {86, 136, 222, 347};
    SendMessageW(status, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges));
    const wchar_t* texts[] = {L"【软件制作】：", L"开发组", L"【联系电话】：", L"000-00000000"};
    for (WPARAM i = 0; i < 4; ++i) {
      SendMessageW(status, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(texts[i]));
    }
  }
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return 0;
}

// Starts a program and returns once its first visible top-level window (not a
// message box) is shown and its thread is idle, leaving it running. Fails,
// and ends the program, when it shows a message box, ends, or shows nothing
// within 60 seconds.
//   start_and_wait <program.exe>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
  DWORD processId;
  HWND window = nullptr;
  bool messageBox = false;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->processId || !IsWindowVisible(window) ||
      GetWindow(window, GW_OWNER) != nullptr) {
    return TRUE;
  }
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  search->messageBox = std::wcscmp(cls, L"#32770") == 0;
  search->window = window;
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: start_and_wait <program.exe>\n");
    return 2;
  }
  const std::wstring program = argv[1];
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "start_and_wait: cannot start %ls\n", program.c_str());
    return 1;
  }
  int result = 1;
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (GetTickCount64() < deadline) {
    Search search{process.dwProcessId};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
    if (search.messageBox) {
      wchar_t text[512] = {};
      GetDlgItemTextW(search.window, 0xFFFF, text, 512);  // a message box's text
      std::fprintf(stderr, "start_and_wait: the program showed a message box: %ls\n", text);
      break;
    }
    if (search.window != nullptr) {
      WaitForInputIdle(process.hProcess, 10000);
      DWORD_PTR ignored;
      SendMessageTimeoutW(search.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
      result = 0;
      break;
    }
    if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "start_and_wait: the program ended\n");
      break;
    }
  }
  if (result != 0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

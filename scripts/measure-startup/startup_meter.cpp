// Measures start-up time: from CreateProcess until the program's first
// visible top-level window (not a message box) is shown and its thread is
// idle (WaitForInputIdle, then a WM_NULL round trip). Runs the programs
// given in turn, alternating, and prints each one's times in milliseconds.
//   startup_meter <rounds> <program.exe>...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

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
  if (std::wcscmp(cls, L"#32770") == 0) {
    search->messageBox = true;
    search->window = window;
    return FALSE;
  }
  search->window = window;
  return FALSE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

// The start-up time, or a negative value when the program showed a message
// box, ended, or showed nothing within 60 seconds.
double MeasureOnce(const std::wstring& program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return -1;
  }
  double result = -1;
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (GetTickCount64() < deadline) {
    Search search{process.dwProcessId};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
    if (search.messageBox) {
      wchar_t text[512] = {};
      wchar_t title[128] = {};
      GetWindowTextW(search.window, title, 128);
      GetDlgItemTextW(search.window, 0xFFFF, text, 512);  // a message box's text
      std::fprintf(stderr, "startup_meter: %ls showed a message box: %ls: %ls\n", program.c_str(),
                   title, text);
      break;
    }
    if (search.window != nullptr) {
      WaitForInputIdle(process.hProcess, 10000);
      DWORD_PTR ignored;
      SendMessageTimeoutW(search.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
      QueryPerformanceCounter(&end);
      result = Milliseconds(start, end);
      break;
    }
    // The window is looked for again as soon as the process has run a little.
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      std::fprintf(stderr, "startup_meter: %ls ended with %lu\n", program.c_str(), code);
      break;
    }
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_meter <rounds> <program.exe>...\n");
    return 2;
  }
  const int rounds = _wtoi(argv[1]);
  std::vector<std::wstring> programs(argv + 2, argv + argc);
  std::vector<std::vector<double>> times(programs.size());
  // One unmeasured start each, so that neither pays alone for a cold cache.
  for (const auto& program : programs) MeasureOnce(program);
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < programs.size(); ++i) {
      const double t = MeasureOnce(programs[i]);
      if (t < 0) {
        std::fprintf(stderr, "startup_meter: %ls showed no window\n", programs[i].c_str());
        return 1;
      }
      times[i].push_back(t);
    }
  }
  for (size_t i = 0; i < programs.size(); ++i) {
    std::sort(times[i].begin(), times[i].end());
    double sum = 0;
    for (double t : times[i]) sum += t;
    std::printf("%ls median_ms=%.1f mean_ms=%.1f min_ms=%.1f max_ms=%.1f\n", programs[i].c_str(),
                times[i][times[i].size() / 2], sum / static_cast<double>(times[i].size()),
                times[i].front(), times[i].back());
  }
  return 0;
}

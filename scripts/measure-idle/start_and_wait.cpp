// Starts a program and returns once its first visible top-level window (not a
// message box) is shown and its thread is idle, leaving it running. Fails,
// and ends the program, when it shows a message box, ends, or shows nothing
// within 60 seconds.
//   start_and_wait <program.exe>
#include <cstdio>
#include <string>

#include "../measure-common/program_window.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: start_and_wait <program.exe>\n");
    return 2;
  }
  PROCESS_INFORMATION process{};
  const bool shown = measure::StartAndWaitForWindow("start_and_wait", argv[1], process);
  if (process.hProcess == nullptr) return 1;
  if (!shown) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return shown ? 0 : 1;
}

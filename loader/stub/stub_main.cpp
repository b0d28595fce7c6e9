// The process entry of the executable: the loader runs first and everything
// else runs inside its hand-off to the kernel library.
#include <windows.h>

#include "loader/stub/loader_run.h"
#include "loader/stub/program_image_data.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return zez::loader::RunLoader(&zez::kProgramImageData);
}

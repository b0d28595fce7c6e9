// The program's entry: sets up the process-wide objects, runs the main window
// until it closes, and tears them down again.
#pragma once

#include "platform/ports.h"

namespace zez {

// Returns the process exit code.
int RunProgram(Platform& platform);

}  // namespace zez

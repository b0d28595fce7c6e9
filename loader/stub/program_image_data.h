// The program image this executable carries: the core's entry, which the
// kernel library checks and runs against the Windows runtime.
#pragma once

#include "platform/program_image.h"

namespace zez {

extern const ProgramImage kProgramImageData;

}  // namespace zez

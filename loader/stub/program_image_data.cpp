// The program image of the shipped executable.
#include "loader/stub/program_image_data.h"

#include "app/program.h"

namespace zez {

const ProgramImage kProgramImageData{kProgramImageMagic, kProgramImageVersion, sizeof(ProgramImage),
                                     &RunProgram};

}  // namespace zez

// The process entry's work: extract the payload appended to this executable
// into the working folder, load the kernel library from there and hand it
// the program image.
#pragma once

namespace zez::loader {

// Returns the process exit code: 0, whether the program ran or a failure was
// shown to the user.
int RunLoader(const void* programImage);

}  // namespace zez::loader

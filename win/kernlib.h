// The kernel library's two exports, as the executable (or its loader) calls
// them: GetImageEntry(1000) hands out ImageEntry, which runs a program image.
#pragma once

#include <cstdint>

#include "platform/program_image.h"

namespace zez {

inline constexpr int32_t kKernelInterfaceVersion = 1000;
inline constexpr char kGetImageEntryName[] = "GetImageEntry";
using GetImageEntryFunction = ImageEntryFunction (*)(int32_t interfaceVersion);

}  // namespace zez

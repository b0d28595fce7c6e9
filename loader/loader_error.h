// What can stop the loader, each with the exact text it shows the user.
#pragma once

#include <string_view>

namespace zez::loader {

// In the order of the start-up steps that raise them.
enum class LoaderError {
  kCantOpenFile,
  kInvalidData,
  kReadTrailerFailed,
  kInsufficientMemory,
  kReadPayloadFailed,
  kNoTemporaryDirectory,
  kDecompressFailed,
  kNoKernelLibrary,
  kKernelLoadFailed,
  kKernelInvalid,
  kKernelInterfaceInvalid,
};

constexpr std::string_view LoaderErrorMessage(LoaderError error) {
  switch (error) {
    case LoaderError::kCantOpenFile:
      return "Can't open file!";
    case LoaderError::kInvalidData:
      return "Invalid data in the file!";
    case LoaderError::kReadTrailerFailed:
      return "Failed to read data from the file!";
    case LoaderError::kInsufficientMemory:
      return "Insufficient memory!";
    case LoaderError::kReadPayloadFailed:
      return "Failed to read file or invalid data in file!";
    case LoaderError::kNoTemporaryDirectory:
      return "Can't retrieve the temporary directory!";
    case LoaderError::kDecompressFailed:
      return "Failed to decompress data!";
    case LoaderError::kNoKernelLibrary:
      return "Not found the kernel library!";
    case LoaderError::kKernelLoadFailed:
      return "Failed to load kernel library!";
    case LoaderError::kKernelInvalid:
      return "The kernel library is invalid!";
    case LoaderError::kKernelInterfaceInvalid:
      return "The interface of kernel library is invalid!";
  }
  return "";
}

// The caption of every loader message box.
inline constexpr std::string_view kLoaderErrorCaption = "Error";

}  // namespace zez::loader

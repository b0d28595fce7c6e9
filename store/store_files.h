// The few file operations the command store needs, behind a small seam: the
// portable core never touches the operating system's file API itself, and a
// test can stand in for the disk to stop a write at any step.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zez {

// A file open for writing; closed (if still open) when destroyed.
class StoreFileSink {
 public:
  virtual ~StoreFileSink() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Returns once the written bytes are on the disk itself.
  virtual bool FlushToDisk() = 0;
  virtual bool Close() = 0;
};

class StoreFiles {
 public:
  virtual ~StoreFiles() = default;
  // The whole file; nothing when it cannot be read.
  virtual std::optional<std::string> ReadWhole(const std::string& path) = 0;
  // Creates the file, or empties it if it exists.
  virtual std::unique_ptr<StoreFileSink> CreateForWriting(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one step: a reader sees either the old
  // `to` or the new one, never a mixture or nothing.
  virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;
  // Makes the folder entry of `path` (a completed move) durable.
  virtual bool FlushFolderOf(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The operating system's files (POSIX, or Win32 with wide UTF-8 paths).
StoreFiles& SystemStoreFiles();

// Replaces the file at `path` with `bytes` so that, whatever step fails or
// wherever the process dies, the file holds either its old or its new bytes:
// write a temporary file beside it, flush it to disk, move it into place,
// flush the folder. True only when the new bytes are in place.
bool ReplaceFileAtomically(StoreFiles& files, const std::string& path, std::string_view bytes);

}  // namespace zez

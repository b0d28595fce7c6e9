// A move-only byte buffer whose allocation failure is a value, not an
// exception: the loader reports it as "Insufficient memory!".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>

namespace zez::loader {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&& other) noexcept
      : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  // An empty buffer (Allocated() false) when the memory cannot be had.
  static ByteBuffer Allocate(size_t size) {
    ByteBuffer b;
    b.bytes_.reset(static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size)));
    if (b.bytes_) b.size_ = size;
    return b;
  }

  bool Allocated() const { return bytes_ != nullptr; }
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  std::span<uint8_t> span() { return {bytes_.get(), size_}; }
  std::span<const uint8_t> span() const { return {bytes_.get(), size_}; }
  // The data ends here from now on; the memory stays until the buffer goes.
  void Shrink(size_t size) {
    if (size < size_) size_ = size;
  }
  void Release() {
    bytes_.reset();
    size_ = 0;
  }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], Free> bytes_;
  size_t size_ = 0;
};

}  // namespace zez::loader

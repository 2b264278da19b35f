// Where a loader's bytes come from: a file of the program (DosFileBytes) or
// bytes in memory (tests, benchmarks, fuzz targets, the renderer).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Read fills up to `size` bytes, returning how many (0 at the end or on an
// error); Rewind goes back to the first byte (false when it cannot).
class ByteSource {
 public:
  virtual size_t Read(uint8_t* data, size_t size) = 0;
  virtual bool Rewind() { return false; }

 protected:
  ~ByteSource() = default;
};

// Bytes in memory, handed over in pieces of at most `piece` bytes (so a
// loader meets every way a file read can be cut).
class MemoryBytes final : public ByteSource {
 public:
  MemoryBytes(const void* data, size_t size, size_t piece = SIZE_MAX)
      : data_(static_cast<const uint8_t*>(data)), size_(size), piece_(piece) {}
  size_t Read(uint8_t* out, size_t want) override {
    const size_t n = std::min({want, piece_, size_ - position_});
    if (n > 0) std::memcpy(out, data_ + position_, n);
    position_ += n;
    return n;
  }
  bool Rewind() override {
    position_ = 0;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t piece_;
  size_t position_ = 0;
};

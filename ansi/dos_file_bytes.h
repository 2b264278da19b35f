// A ByteSource over a file opened through DOS.
#pragma once
#include <cstdint>

#include "ansi/byte_source.h"

class DosFileBytes final : public ByteSource {
 public:
  explicit DosFileBytes(uint16_t handle) : handle_(handle) {}
  size_t Read(uint8_t* data, size_t size) override;
  bool Rewind() override;

 private:
  uint16_t handle_;
};

// BufferAnsiDevice on arbitrary bytes. The first byte is the line width W,
// the second chooses the Ascii colour mode and the size of the pieces the
// rest is written in (so sequences are cut across writes). The picture is a
// buffer of its own, so AddressSanitizer sees any write outside it. The
// same bytes written one at a time (the parser's plain path, without its
// lookups and fast stores) must leave the same picture, cursor and
// attribute.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ansi/buffer_ansi_device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t width = data[0];
  const bool ascii = data[1] & 0x80;
  const size_t piece = 1 + (data[1] & 0x7F) * 4;
  data += 2;
  size -= 2;
  auto buffer = std::make_unique<ScrollbackBuffer>();
  auto byte_buffer = std::make_unique<ScrollbackBuffer>();
  // Parser state carries over, as in the program; both devices always see
  // the same bytes, so they carry the same state.
  static BufferAnsiDevice device;
  static BufferAnsiDevice byte_device;
  device.Prepare(buffer.get(), width, ascii);
  byte_device.Prepare(byte_buffer.get(), width, ascii);
  device.Write("\x1b[2J");
  byte_device.Write("\x1b[2J");
  for (size_t i = 0; i < size; i += piece) device.Write(data + i, size - i < piece ? size - i : piece);
  for (size_t i = 0; i < size; ++i) byte_device.Write(data + i, 1);
  if (std::memcmp(buffer->bytes, byte_buffer->bytes, sizeof(buffer->bytes)) != 0 ||
      device.column != byte_device.column || device.row != byte_device.row ||
      device.attribute != byte_device.attribute) {
    std::abort();
  }
  device.buffer = nullptr;
  byte_device.buffer = nullptr;
  return 0;
}

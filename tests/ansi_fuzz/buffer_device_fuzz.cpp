// BufferAnsiDevice on arbitrary bytes. The first byte is the line width W,
// the second chooses the Ascii colour mode and the size of the pieces the
// rest is written in (so sequences are cut across writes). The picture is a
// buffer of its own, so AddressSanitizer sees any write outside it.
#include <cstddef>
#include <cstdint>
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
  static BufferAnsiDevice device;  // parser state carries over, as in the program
  device.Prepare(buffer.get(), width, ascii);
  device.Write("\x1b[2J");
  for (size_t i = 0; i < size; i += piece) device.Write(data + i, size - i < piece ? size - i : piece);
  device.buffer = nullptr;
  return 0;
}

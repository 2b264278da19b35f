// ScreenAnsiDevice on arbitrary bytes, against the console's stand-in
// machine (text memory, BIOS cursor and services). The first byte chooses
// 80x25 or 80x50, direct video or the BIOS, and the starting attribute; the
// second the size of the pieces the rest is written in.
#include <cstddef>
#include <cstdint>

#include "ansi/screen_ansi_device.h"
#include "pc/console.h"
#include "tests/pc_console/fake_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int rows = data[0] & 1 ? 50 : 25;
  const bool direct_video = data[0] & 2;
  const uint8_t attribute = static_cast<uint8_t>(data[0] & 0xF0 ? data[0] & 0xF0 : 0x07);
  const size_t piece = 1 + data[1];
  data += 2;
  size -= 2;
  fake::Reset(attribute, 80, rows);
  pc::SetDirectVideo(direct_video);
  static ScreenAnsiDevice device;  // parser state and saved position carry over
  for (size_t i = 0; i < size; i += piece) device.Write(data + i, size - i < piece ? size - i : piece);
  // The cursor never leaves the screen.
  if (fake::machine.cursor_column >= 80 || fake::machine.cursor_row >= rows) __builtin_trap();
  return 0;
}

// ScreenAnsiDevice on arbitrary bytes, on the real machine in the fuzzer's
// process. The first byte chooses 80x25 or 80x50, direct video or the BIOS,
// a CGA (snow checks) or a VGA, and the starting attribute; the second the
// size of the pieces the rest is written in.
#include <cstddef>
#include <cstdint>

#include "ansi/screen_ansi_device.h"
#include "pc/console.h"
#include "tests/support/machine_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int rows = data[0] & 1 ? 50 : 25;
  const bool direct_video = data[0] & 2;
  const bool cga = data[0] & 4;
  const uint8_t attribute = static_cast<uint8_t>(data[0] & 0xF0 ? data[0] & 0xF0 : 0x07);
  const size_t piece = 1 + data[1];
  data += 2;
  size -= 2;
  vpc_test::PowerOn({.cga = cga, .rows = rows, .attribute = attribute});
  pc::SetDirectVideo(direct_video);
  static ScreenAnsiDevice device;  // parser state and saved position carry over
  for (size_t i = 0; i < size; i += piece) device.Write(data + i, size - i < piece ? size - i : piece);
  // The cursor never leaves the screen.
  if (vpc_test::CursorColumn() > 80 || vpc_test::CursorRow() > rows) __builtin_trap();
  return 0;
}

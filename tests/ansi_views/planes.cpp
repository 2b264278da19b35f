/*
 * Reads the VGA back by writing a register's index to one port and taking the value from the port
 * after it.
 */
#include "tests/ansi_views/planes.h"

#include "pc/ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace planes {

void SetGraphicsMode() { pc::SetVideoMode(0x12); }

uint8_t GraphicsRegister(uint8_t index) {
  pc::OutPort(0x3CE, index);
  return pc::InPort(0x3CF);
}

uint8_t PixelColour(int x, int y) {
  // 80 bytes a row and 8 pixels a byte, leftmost pixel in the top bit: (9, 1) is byte 81, mask
  // 0x40.
  const uint32_t offset = (static_cast<uint32_t>(y) * 80 + static_cast<uint32_t>(x) / 8) & 0xFFFF;
  uint8_t colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    pc::OutPortWord(0x3CE, static_cast<uint16_t>(0x04 | plane << 8));  // read map select
    if (pc::PeekGraphics(offset) & (0x80 >> (x & 7))) colour |= static_cast<uint8_t>(1 << plane);
  }
  // Selects plane 0 again, which the loop left at 3.
  pc::OutPortWord(0x3CE, 0x0004);
  return colour;
}

uint16_t DisplayStart() {
  pc::OutPort(0x3D4, 0x0C);
  const uint8_t high = pc::InPort(0x3D5);
  pc::OutPort(0x3D4, 0x0D);
  return static_cast<uint16_t>(high << 8 | pc::InPort(0x3D5));
}

}  // namespace planes

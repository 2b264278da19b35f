/*
 * Drives the emulated VGA as a program would: an index goes to a register group's address port,
 * then the value to the port after it. Text cells are poked straight into text memory, and ScanOut
 * turns the resulting state into a picture. Each scan-out overwrites the same frame, so SameFrames
 * needs a copy of the first picture to tell two of them apart.
 */
#include "vga_test_support.h"

#include <cstring>
#include <memory>

#include "pc/vga/vga.h"
#include "pc/video_memory.h"

namespace vga_test {

void OutSequencer(uint8_t index, uint8_t value) {
  pc::vga::WritePort(0x3C4, index);
  pc::vga::WritePort(0x3C5, value);
}

void OutCrtc(uint8_t index, uint8_t value) {
  pc::vga::WritePort(0x3D4, index);
  pc::vga::WritePort(0x3D5, value);
}

uint8_t InCrtc(uint8_t index) {
  pc::vga::WritePort(0x3D4, index);
  return pc::vga::ReadPort(0x3D5);
}

void OutGraphics(uint8_t index, uint8_t value) {
  pc::vga::WritePort(0x3CE, index);
  pc::vga::WritePort(0x3CF, value);
}

void OutAttribute(uint8_t index, uint8_t value) {
  // Port 0x3C0 takes index and value in turn, so the reset makes the next write an index. Bit 5 of
  // the index keeps the palette feeding the display.
  pc::vga::ResetAttributeFlipFlop();
  pc::vga::WritePort(0x3C0, index | 0x20);
  pc::vga::WritePort(0x3C0, value);
}

const pc::Frame& ScanOut(uint64_t frame_number) {
  static auto frame = std::make_unique<pc::Frame>();
  pc::vga::ScanOutFrame(*frame, frame_number);
  return *frame;
}

bool SameFrames(const pc::Frame& a, const pc::Frame& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < a.height; ++y) {
    // Rows lie MaxFrameWidth pixels apart; anything right of the visible width is ignored.
    if (std::memcmp(a.pixels + y * pc::MaxFrameWidth, b.pixels + y * pc::MaxFrameWidth,
                    sizeof(uint32_t) * a.width) != 0) {
      return false;
    }
  }
  return true;
}

uint32_t DefaultRgb(int colour) {
  static const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return rgb[colour & 15];
}

void PutCell(int row, int column, uint8_t character, uint8_t attribute, int columns) {
  // Row 2, column 3 of 80 gives (2 * 80 + 3) * 2 = 326.
  uint32_t offset = uint32_t(row * columns + column) * 2;
  pc::PokeText(offset, character);
  pc::PokeText(offset + 1, attribute);
}

std::string GoldenPath(const std::string& name) {
  return std::string(ORMU_SOURCE_DIR) + "/tests/pc_vga/golden/" + name;
}

}  // namespace vga_test

/*
 * Paints through the set/reset register: it supplies the colour, the bit mask picks the pixels of
 * a byte, and the latches give back the others. The pixel and span writers and ClearPlanes work
 * between begin_set_reset_writes and end_set_reset_writes, which leaves a full bit mask and
 * set/reset off for whatever writes next. SetDisplayStart is separate and programs the CRT
 * controller.
 */
#include "ansi/planar_pixels.h"

#include "pc/clock.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace {

constexpr uint8_t GraphicsRotate = 0x03;
constexpr uint32_t BytesPerPixelRow = 80;

// One word write sets the index port and the data port after it: index 03h with value 18h goes out
// as 1803h.
void write_graphics_register(uint8_t index, uint8_t value) {
  pc::OutPortWord(pc::GraphicsIndexPort, static_cast<uint16_t>(index | value << 8));
}

void begin_set_reset_writes() {
  write_graphics_register(pc::GraphicsMode, 0x00);
  write_graphics_register(GraphicsRotate, 0x00);
  write_graphics_register(pc::GraphicsEnableSetReset, 0x0F);
}

// With set/reset left on, later writes would paint the old colour instead of their data, and a
// partial mask would drop bits.
void end_set_reset_writes() {
  write_graphics_register(pc::GraphicsBitMask, 0xFF);
  write_graphics_register(GraphicsRotate, 0x00);
  write_graphics_register(pc::GraphicsEnableSetReset, 0x00);
}

// Pixel (13, 2) lies in byte 161; pixel (128, 819) would be byte 65536 and wraps to 0.
uint32_t byte_offset(int x, int y) {
  return (static_cast<uint32_t>(y) * BytesPerPixelRow + static_cast<uint32_t>(x) / 8) & 0xFFFF;
}

// The pixels of `mask` in byte `offset` := colour.
void write_masked(uint32_t offset, uint8_t mask, uint8_t colour) {
  write_graphics_register(pc::GraphicsSetReset, colour);
  write_graphics_register(pc::GraphicsBitMask, mask);
  // The read is needed for its side effect of loading the latches; without it the pixels outside
  // the mask would take stale data. The value written back does not matter, as set/reset replaces
  // it on all planes.
  const uint8_t latched = pc::PeekGraphics(offset);
  pc::PokeGraphics(offset, latched);
}

}  // namespace

void SetPlanarPixel(int x, int y, uint8_t colour) {
  write_graphics_register(pc::GraphicsBitMask, static_cast<uint8_t>(0x80 >> (x & 7)));
  begin_set_reset_writes();
  write_graphics_register(pc::GraphicsSetReset, colour);
  const uint32_t offset = byte_offset(x, y);
  pc::PokeGraphics(offset, pc::PeekGraphics(offset));
  end_set_reset_writes();
}

void WritePixelSpan(int x, int y, const uint8_t* colours, int count) {
  if (count <= 0) return;
  begin_set_reset_writes();
  int i = 0;
  while (i < count) {
    // The pixels of this span that fall into the byte of pixel x + i.
    const int byte_x = (x + i) & ~7;
    // An index into the span, not a pixel column: x = 5 with count = 12 gives pieces of 3, 8 and 1
    // pixels.
    const int end = byte_x + 8 - x < count ? byte_x + 8 - x : count;
    uint8_t done = 0;  // bits of this byte already written (or kept)
    for (int j = i; j < end; ++j) {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> ((x + j) & 7));
      if (done & bit) continue;
      const uint8_t colour = colours[j];
      uint8_t mask = 0;
      // Gathers every later pixel of this byte in the same colour: colours 4, 2, 4, 2 from a
      // byte's start need two writes, masks A0h and 50h.
      for (int k = j; k < end; ++k) {
        if (colours[k] == colour) mask |= static_cast<uint8_t>(0x80 >> ((x + k) & 7));
      }
      done |= mask;
      if (colour != KeepPixel) write_masked(byte_offset(byte_x, y), mask, colour);
    }
    i = end;
  }
  end_set_reset_writes();
}

void FillPixelSpan(int x, int y, int count, uint8_t colour) {
  if (count <= 0) return;
  begin_set_reset_writes();
  for (int i = 0; i < count;) {
    const int byte_x = (x + i) & ~7;
    const int end = byte_x + 8 - x < count ? byte_x + 8 - x : count;
    uint8_t mask = 0;
    for (int j = i; j < end; ++j) mask |= static_cast<uint8_t>(0x80 >> ((x + j) & 7));
    write_masked(byte_offset(byte_x, y), mask, colour);
    i = end;
  }
  end_set_reset_writes();
}

void ClearPlanes(uint32_t length) {
  // Opens all four planes; one masked off would keep its old bits.
  pc::OutPortWord(pc::SequencerIndexPort, static_cast<uint16_t>(pc::SequencerMapMask | 0x0F << 8));
  begin_set_reset_writes();
  write_graphics_register(pc::GraphicsSetReset, 0);
  write_graphics_register(pc::GraphicsBitMask, 0xFF);
  // No latch read is needed here, because a full bit mask keeps nothing of the old byte.
  for (uint32_t offset = 0; offset < length && offset < 0x10000; ++offset) pc::PokeGraphics(offset, 0);
  end_set_reset_writes();
}

void SetDisplayStart(uint16_t start) {
  pc::WaitRetraceEnd();
  pc::DisableInterrupts();
  // The register data sits in the upper half of the word, so the high byte of start is already in
  // place and the low byte is shifted up.
  pc::OutPortWord(pc::CrtcIndexPort, static_cast<uint16_t>(pc::CrtcStartAddressHigh | (start & 0xFF00)));
  pc::OutPortWord(pc::CrtcIndexPort, static_cast<uint16_t>(pc::CrtcStartAddressLow | (start & 0xFF) << 8));
  pc::EnableInterrupts();
  pc::WaitRetraceStart();
}

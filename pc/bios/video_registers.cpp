// Register access of the video BIOS: everything goes through the VGA's
// ports, as a real BIOS's code does.
#include "pc/bios/video_bios_internal.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace pc::bios {

using vga::ReadPort;
using vga::WritePort;

void WriteSequencer(uint8_t index, uint8_t value) {
  WritePort(SequencerIndexPort, index);
  WritePort(SequencerDataPort, value);
}

uint8_t ReadSequencer(uint8_t index) {
  WritePort(SequencerIndexPort, index);
  return ReadPort(SequencerDataPort);
}

void WriteCrtc(uint8_t index, uint8_t value) {
  WritePort(CrtcIndexPort, index);
  WritePort(CrtcDataPort, value);
}

uint8_t ReadCrtc(uint8_t index) {
  WritePort(CrtcIndexPort, index);
  return ReadPort(CrtcDataPort);
}

void WriteGraphics(uint8_t index, uint8_t value) {
  WritePort(GraphicsIndexPort, index);
  WritePort(GraphicsDataPort, value);
}

uint8_t ReadGraphics(uint8_t index) {
  WritePort(GraphicsIndexPort, index);
  return ReadPort(GraphicsDataPort);
}

void WriteAttribute(uint8_t index, uint8_t value) {
  vga::ResetAttributeFlipFlop();
  WritePort(AttributeControllerPort, index | AttributePaletteAddressSource);
  WritePort(AttributeControllerPort, value);
}

uint8_t ReadAttribute(uint8_t index) {
  vga::ResetAttributeFlipFlop();
  WritePort(AttributeControllerPort, index | AttributePaletteAddressSource);
  uint8_t value = ReadPort(AttributeDataReadPort);
  vga::ResetAttributeFlipFlop();
  return value;
}

void WriteGlyphsToPlane2(const uint8_t* glyphs, int height, uint8_t block, int count, int first) {
  uint8_t map_mask = ReadSequencer(0x02);
  uint8_t memory_mode = ReadSequencer(0x04);
  uint8_t enable_set_reset = ReadGraphics(0x01);
  uint8_t data_rotate = ReadGraphics(0x03);
  uint8_t graphics_mode = ReadGraphics(0x05);
  uint8_t miscellaneous = ReadGraphics(0x06);
  uint8_t bit_mask = ReadGraphics(0x08);
  // Plane 2 alone, sequential addresses, A000h 64 KB, plain writes.
  WriteSequencer(0x02, 0x04);
  WriteSequencer(0x04, 0x06);
  WriteGraphics(0x01, 0x00);
  WriteGraphics(0x03, 0x00);
  WriteGraphics(0x05, 0x00);
  WriteGraphics(0x06, 0x04);
  WriteGraphics(0x08, 0xFF);
  uint32_t base = uint32_t(block & 0x03) * 0x4000 + ((block & 0x04) ? 0x2000 : 0);
  for (int i = 0; i < count && first + i < 256; ++i) {
    uint32_t slot = base + uint32_t(first + i) * 32;
    for (int row = 0; row < height && row < 32; ++row) PokeGraphics(slot + uint32_t(row), glyphs[i * height + row]);
  }
  WriteSequencer(0x02, map_mask);
  WriteSequencer(0x04, memory_mode);
  WriteGraphics(0x01, enable_set_reset);
  WriteGraphics(0x03, data_rotate);
  WriteGraphics(0x05, graphics_mode);
  WriteGraphics(0x06, miscellaneous);
  WriteGraphics(0x08, bit_mask);
}

}  // namespace pc::bios

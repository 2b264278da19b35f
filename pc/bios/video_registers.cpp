// Register access of the video BIOS: everything goes through the VGA's
// ports, as a real BIOS's code does.
#include "pc/bios/video_bios_internal.h"

#include <algorithm>
#include <iterator>

#include "pc/vga/vga.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace pc::bios {

using vga::ReadPort;
using vga::WritePort;

namespace {

// An indexed unit: the register index at its index port, the value at the
// data port.
void write_indexed(uint16_t index_port, uint16_t data_port, uint8_t index, uint8_t value) {
  WritePort(index_port, index);
  WritePort(data_port, value);
}

uint8_t read_indexed(uint16_t index_port, uint16_t data_port, uint8_t index) {
  WritePort(index_port, index);
  return ReadPort(data_port);
}

}  // namespace

void WriteSequencer(uint8_t index, uint8_t value) {
  write_indexed(SequencerIndexPort, SequencerDataPort, index, value);
}
uint8_t ReadSequencer(uint8_t index) {
  return read_indexed(SequencerIndexPort, SequencerDataPort, index);
}
void WriteCrtc(uint8_t index, uint8_t value) {
  write_indexed(CrtcIndexPort, CrtcDataPort, index, value);
}
uint8_t ReadCrtc(uint8_t index) { return read_indexed(CrtcIndexPort, CrtcDataPort, index); }
void WriteGraphics(uint8_t index, uint8_t value) {
  write_indexed(GraphicsIndexPort, GraphicsDataPort, index, value);
}
uint8_t ReadGraphics(uint8_t index) {
  return read_indexed(GraphicsIndexPort, GraphicsDataPort, index);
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

namespace {

// What plane 2 is written with: plane 2 alone, sequential addresses, A000h
// 64 KB, plain writes.
struct PlaneTwoSetting {
  bool sequencer;  // else graphics controller
  uint8_t index;
  uint8_t value;
};
constexpr PlaneTwoSetting PlaneTwoSettings[] = {
    {true, 0x02, 0x04},  {true, 0x04, 0x06},  {false, 0x01, 0x00}, {false, 0x03, 0x00},
    {false, 0x05, 0x00}, {false, 0x06, 0x04}, {false, 0x08, 0xFF}};

void write_setting(const PlaneTwoSetting& setting, uint8_t value) {
  if (setting.sequencer) {
    WriteSequencer(setting.index, value);
  } else {
    WriteGraphics(setting.index, value);
  }
}

}  // namespace

void WriteGlyphsToPlane2(const uint8_t* glyphs, int height, uint8_t block, int count, int first) {
  uint8_t saved[std::size(PlaneTwoSettings)];
  for (size_t i = 0; i < std::size(PlaneTwoSettings); ++i) {
    const PlaneTwoSetting& setting = PlaneTwoSettings[i];
    saved[i] = setting.sequencer ? ReadSequencer(setting.index) : ReadGraphics(setting.index);
  }
  for (const PlaneTwoSetting& setting : PlaneTwoSettings) write_setting(setting, setting.value);
  // Glyph after glyph into its 32-byte slot, as one block of rows.
  const int slots = std::min(count, 256 - first);
  if (slots > 0 && height > 0) {
    WriteGraphicsRows(vga::CharacterMapBase(block) + uint32_t(first) * 32, 32, glyphs, size_t(height),
                      size_t(std::min(height, 32)), size_t(slots), false);
  }
  for (size_t i = 0; i < std::size(PlaneTwoSettings); ++i) write_setting(PlaneTwoSettings[i], saved[i]);
}

}  // namespace pc::bios

#include "pc/demo/vga_registers.h"

#include "pc/clock.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"

namespace vpcdemo {
namespace {

// Index and value in one word write: index to the index port, value to the
// data port after it.
void write_indexed(uint16_t index_port, uint8_t index, int value) {
  pc::OutPortWord(index_port, static_cast<uint16_t>(index | (value << 8)));
}
void write_crtc(uint8_t index, int value) { write_indexed(pc::CrtcIndexPort, index, value); }
void write_graphics(uint8_t index, int value) { write_indexed(pc::GraphicsIndexPort, index, value); }

}  // namespace

void SetDacColour(uint8_t index, Rgb colour) {
  pc::OutPort(pc::DacWriteIndexPort, index);
  pc::OutPort(pc::DacDataPort, colour.r);
  pc::OutPort(pc::DacDataPort, colour.g);
  pc::OutPort(pc::DacDataPort, colour.b);
}

void SetPaletteRegister(uint8_t index, uint8_t dac_index) {
  pc::InPort(pc::InputStatusPort);  // the address/data flip-flop back to "address"
  pc::OutPort(pc::AttributeControllerPort, index);
  pc::OutPort(pc::AttributeControllerPort, dac_index);
  pc::OutPort(pc::AttributeControllerPort, pc::AttributePaletteAddressSource);  // video on
}

// The start address is latched at the end of the retrace and the preset row
// scan at its start, so each is written in the quiet time before.
void ShowFromScanLine(int line) {
  const uint16_t start = static_cast<uint16_t>((line / 16) * 80);
  pc::WaitRetraceEnd();
  write_crtc(pc::CrtcStartAddressHigh, static_cast<uint8_t>(start >> 8));
  write_crtc(pc::CrtcStartAddressLow, static_cast<uint8_t>(start & 0xFF));
  pc::WaitRetraceStart();
  write_crtc(pc::CrtcPresetRowScan, static_cast<uint8_t>(line % 16));
}

void SetWriteMode(uint8_t mode) {
  write_graphics(pc::GraphicsMode, mode & 3);
}
void SetBitMask(uint8_t mask) {
  write_graphics(pc::GraphicsBitMask, mask);
}
void SetMapMask(uint8_t mask) {
  write_indexed(pc::SequencerIndexPort, pc::SequencerMapMask, mask & 0x0F);
}
void SetSetReset(uint8_t colour, uint8_t enable) {
  write_graphics(pc::GraphicsSetReset, colour & 0x0F);
  write_graphics(pc::GraphicsEnableSetReset, enable & 0x0F);
}

}  // namespace vpcdemo

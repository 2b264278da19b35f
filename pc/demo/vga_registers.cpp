#include "pc/demo/vga_registers.h"

#include "pc/clock.h"
#include "pc/ports.h"

namespace vpcdemo {
namespace {
constexpr uint16_t DacWriteIndex = 0x3C8;
constexpr uint16_t DacData = 0x3C9;
constexpr uint16_t AttributeController = 0x3C0;
constexpr uint16_t InputStatus = 0x3DA;
constexpr uint16_t Crtc = 0x3D4;
constexpr uint16_t Sequencer = 0x3C4;
constexpr uint16_t GraphicsController = 0x3CE;
}  // namespace

void SetDacColour(uint8_t index, Rgb colour) {
  pc::OutPort(DacWriteIndex, index);
  pc::OutPort(DacData, colour.r);
  pc::OutPort(DacData, colour.g);
  pc::OutPort(DacData, colour.b);
}

void SetPaletteRegister(uint8_t index, uint8_t dac_index) {
  pc::InPort(InputStatus);  // the address/data flip-flop back to "address"
  pc::OutPort(AttributeController, index);
  pc::OutPort(AttributeController, dac_index);
  pc::OutPort(AttributeController, 0x20);  // palette access off: video on
}

// The start address is latched at the end of the retrace and the preset row
// scan at its start, so each is written in the quiet time before.
void ShowFromScanLine(int line) {
  const uint16_t start = static_cast<uint16_t>((line / 16) * 80);
  pc::WaitRetraceEnd();
  pc::OutPortWord(Crtc, static_cast<uint16_t>(0x0C | (start & 0xFF00)));
  pc::OutPortWord(Crtc, static_cast<uint16_t>(0x0D | ((start & 0xFF) << 8)));
  pc::WaitRetraceStart();
  pc::OutPortWord(Crtc, static_cast<uint16_t>(0x08 | ((line % 16) << 8)));
}

void SetWriteMode(uint8_t mode) {
  pc::OutPortWord(GraphicsController, static_cast<uint16_t>(0x05 | ((mode & 3) << 8)));
}
void SetBitMask(uint8_t mask) {
  pc::OutPortWord(GraphicsController, static_cast<uint16_t>(0x08 | (mask << 8)));
}
void SetMapMask(uint8_t mask) {
  pc::OutPortWord(Sequencer, static_cast<uint16_t>(0x02 | ((mask & 0x0F) << 8)));
}
void SetSetReset(uint8_t colour, uint8_t enable) {
  pc::OutPortWord(GraphicsController, static_cast<uint16_t>(0x00 | ((colour & 0x0F) << 8)));
  pc::OutPortWord(GraphicsController, static_cast<uint16_t>(0x01 | ((enable & 0x0F) << 8)));
}

}  // namespace vpcdemo

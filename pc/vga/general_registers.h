// The general registers: miscellaneous output (write 3C2h, read 3CCh) and
// feature control (write 3DAh, read 3CAh). Input status 1 (3DAh) is
// answered from the runtime's frame clock when it is read (ports.cpp).
#pragma once
#include <cstdint>

namespace pc::vga {

struct GeneralRegisters {
  // Bit 0 colour I/O addresses (3Dxh), bits 2-3 dot clock (0 25 MHz,
  // 1 28 MHz), bit 5 odd/even page, bits 6-7 sync polarity (= the number of
  // lines: 1 400, 2 350, 3 480).
  uint8_t misc_output = 0x67;
  uint8_t feature_control = 0;

  friend bool operator==(const GeneralRegisters&, const GeneralRegisters&) = default;
};

inline int DotClockSelect(const GeneralRegisters& g) { return (g.misc_output >> 2) & 0x03; }
inline int SyncPolarity(const GeneralRegisters& g) { return (g.misc_output >> 6) & 0x03; }

}  // namespace pc::vga

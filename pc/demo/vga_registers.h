// The few VGA register writes the demo makes itself, by port I/O as a DOS
// program would: DAC colours, display start and preset row scan, and the
// graphics controller's write modes.
#pragma once
#include <cstdint>

namespace vpcdemo {

struct Rgb {
  uint8_t r, g, b;  // 6-bit DAC levels, 0..63
};

void SetDacColour(uint8_t index, Rgb colour);
// Attribute controller palette register `index` → DAC entry `dac_index`.
void SetPaletteRegister(uint8_t index, uint8_t dac_index);

// Show text memory from scan line `line` (0-based) of an 80-column screen
// of 16-line cells: start address to the cell row, preset row scan to the
// line within it. Waits for the retrace as smooth scrolling must.
void ShowFromScanLine(int line);

// Graphics controller and sequencer.
void SetWriteMode(uint8_t mode);
void SetBitMask(uint8_t mask);
void SetMapMask(uint8_t mask);
void SetSetReset(uint8_t colour, uint8_t enable);

}  // namespace vpcdemo

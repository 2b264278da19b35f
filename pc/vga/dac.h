// The DAC (ports 3C6h mask, 3C7h read index / state, 3C8h write index,
// 3C9h data): 256 colours of 6-bit red, green and blue.
//
// After an index is written, 3C9h takes or gives three components (red,
// green, blue) and then moves to the next entry by itself, so a program can
// load a run of colours with one index write. A colour is stored when its
// third component arrives.
#pragma once
#include <cstdint>

namespace pc::vga {

struct DacColour {
  uint8_t red = 0, green = 0, blue = 0;  // 0..63
  friend bool operator==(const DacColour&, const DacColour&) = default;
};

struct Dac {
  DacColour colours[256];
  uint8_t pel_mask = 0xFF;
  uint8_t write_index = 0;
  uint8_t read_index = 0;
  int component = 0;          // 0 red, 1 green, 2 blue: the next one 3C9h takes or gives
  bool reading = false;       // the last index written was the read index
  uint8_t pending[3] = {};    // components of the colour being written

  void SetReadIndex(uint8_t index);   // 3C7h write
  void SetWriteIndex(uint8_t index);  // 3C8h write
  uint8_t State() const { return reading ? 0x03 : 0x00; }  // 3C7h read
  void WriteData(uint8_t value);      // 3C9h write
  uint8_t ReadData();                 // 3C9h read

  friend bool operator==(const Dac&, const Dac&) = default;
};

// 6-bit DAC value to 8 bits, full scale to full scale.
inline uint32_t Scale6To8(uint8_t v) { return uint32_t((v & 0x3F) << 2 | (v & 0x3F) >> 4); }
// 0x00RRGGBB of a DAC entry as the monitor shows it.
inline uint32_t RgbOf(const Dac& d, uint8_t index) {
  const DacColour& c = d.colours[index & d.pel_mask];
  return Scale6To8(c.red) << 16 | Scale6To8(c.green) << 8 | Scale6To8(c.blue);
}

}  // namespace pc::vga

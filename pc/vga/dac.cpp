/*
 * Moves colours in and out of the DAC one component at a time; both directions share a single
 * component counter, so writing either index restarts the triple.
 */
#include "pc/vga/dac.h"

namespace pc::vga {

void Dac::SetReadIndex(uint8_t index) {
  read_index = index;
  component = 0;
  reading = true;
}

void Dac::SetWriteIndex(uint8_t index) {
  write_index = index;
  component = 0;
  reading = false;
}

void Dac::WriteData(uint8_t value) {
  pending[component] = value & 0x3F;
  if (++component < 3) return;
  colours[write_index] = DacColour{pending[0], pending[1], pending[2]};
  // The 8-bit index wraps from 255 to 0, staying inside colours.
  ++write_index;
  component = 0;
}

uint8_t Dac::ReadData() {
  const DacColour& c = colours[read_index];
  uint8_t value = component == 0 ? c.red : component == 1 ? c.green : c.blue;
  if (++component == 3) {
    ++read_index;
    component = 0;
  }
  return value;
}

}  // namespace pc::vga

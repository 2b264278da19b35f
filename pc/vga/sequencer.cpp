#include "pc/vga/sequencer.h"

#include "pc/vga/vga.h"

namespace pc::vga {

uint8_t Sequencer::ReadData() const {
  switch (index & 0x07) {
    case 0x00: return reset;
    case 0x01: return clocking_mode;
    case 0x02: return map_mask;
    case 0x03: return character_map_select;
    case 0x04: return memory_mode;
    default: return 0xFF;
  }
}

void Sequencer::WriteData(uint8_t value) {
  switch (index & 0x07) {
    case 0x00: reset = value & 0x03; break;
    case 0x01: clocking_mode = value & 0x3D; break;
    case 0x02: map_mask = value & 0x0F; break;
    case 0x03: character_map_select = value & 0x3F; break;
    case 0x04: memory_mode = value & 0x0E; break;
    default: break;
  }
}

uint32_t CharacterMapOffset(const Sequencer& s, bool map_a) {
  uint8_t m = s.character_map_select;
  int map = map_a ? ((m >> 2) & 0x03) | ((m >> 3) & 0x04) : (m & 0x03) | ((m >> 2) & 0x04);
  return CharacterMapBase(map);
}

uint32_t CharacterMapBase(int map) {
  return uint32_t(map & 0x03) * 0x4000 + ((map & 0x04) ? 0x2000 : 0);
}

}  // namespace pc::vga

/*
 * Decodes reads and writes of the register selected by index, and turns the character map select
 * register into byte offsets within plane 2.
 */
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

bool Sequencer::WriteData(uint8_t value) {
  auto store = [](uint8_t& reg, uint8_t v) {
    const bool changed = reg != v;
    reg = v;
    return changed;
  };
  // Bits a register does not keep are masked off before the comparison, so a write that differs
  // only in those reports no change.
  switch (index & 0x07) {
    case 0x00: return store(reset, uint8_t(value & 0x03));
    case 0x01: return store(clocking_mode, uint8_t(value & 0x3D));
    case 0x02: return store(map_mask, uint8_t(value & 0x0F));
    case 0x03: return store(character_map_select, uint8_t(value & 0x3F));
    case 0x04: return store(memory_mode, uint8_t(value & 0x0E));
    default: return false;
  }
}

uint32_t CharacterMapOffset(const Sequencer& s, bool map_a) {
  uint8_t m = s.character_map_select;
  // With m = 24h, map A is 1 | 4 = 5, which starts at 4000h + 2000h = 6000h, while map B is 0.
  int map = map_a ? ((m >> 2) & 0x03) | ((m >> 3) & 0x04) : (m & 0x03) | ((m >> 2) & 0x04);
  return CharacterMapBase(map);
}

uint32_t CharacterMapBase(int map) {
  return uint32_t(map & 0x03) * 0x4000 + ((map & 0x04) ? 0x2000 : 0);
}

}  // namespace pc::vga

/*
 * Gives access to the register that index selects. Writes drop the bits a register does not keep,
 * so later reads return the masked value, and they report whether it changed.
 */
#include "pc/vga/graphics_controller.h"

namespace pc::vga {

uint8_t GraphicsController::ReadData() const {
  // The upper four bits of index are ignored: 0x18 selects bit_mask just as 0x08 does.
  switch (index & 0x0F) {
    case 0x00: return set_reset;
    case 0x01: return enable_set_reset;
    case 0x02: return color_compare;
    case 0x03: return data_rotate;
    case 0x04: return read_map_select;
    case 0x05: return graphics_mode;
    case 0x06: return miscellaneous;
    case 0x07: return color_dont_care;
    case 0x08: return bit_mask;
    default: return 0xFF;
  }
}

bool GraphicsController::WriteData(uint8_t value) {
  auto store = [](uint8_t& reg, uint8_t v) {
    // v arrives masked, so a write differing only in dropped bits is no change: 0xF5 over a
    // set_reset of 0x05 returns false.
    const bool changed = reg != v;
    reg = v;
    return changed;
  };
  switch (index & 0x0F) {
    case 0x00: return store(set_reset, uint8_t(value & 0x0F));
    case 0x01: return store(enable_set_reset, uint8_t(value & 0x0F));
    case 0x02: return store(color_compare, uint8_t(value & 0x0F));
    case 0x03: return store(data_rotate, uint8_t(value & 0x1F));
    case 0x04: return store(read_map_select, uint8_t(value & 0x03));
    case 0x05: return store(graphics_mode, uint8_t(value & 0x7B));
    case 0x06: return store(miscellaneous, uint8_t(value & 0x0F));
    case 0x07: return store(color_dont_care, uint8_t(value & 0x0F));
    case 0x08: return store(bit_mask, uint8_t(value & 0xFF));
    default: return false;
  }
}

}  // namespace pc::vga

#include "pc/vga/graphics_controller.h"

namespace pc::vga {

uint8_t GraphicsController::ReadData() const {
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

void GraphicsController::WriteData(uint8_t value) {
  switch (index & 0x0F) {
    case 0x00: set_reset = value & 0x0F; break;
    case 0x01: enable_set_reset = value & 0x0F; break;
    case 0x02: color_compare = value & 0x0F; break;
    case 0x03: data_rotate = value & 0x1F; break;
    case 0x04: read_map_select = value & 0x03; break;
    case 0x05: graphics_mode = value & 0x7B; break;
    case 0x06: miscellaneous = value & 0x0F; break;
    case 0x07: color_dont_care = value & 0x0F; break;
    case 0x08: bit_mask = value; break;
    default: break;
  }
}

}  // namespace pc::vga

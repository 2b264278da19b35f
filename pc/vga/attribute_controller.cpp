/*
 * Routes port bytes into the attribute registers and reads them back. Write alternates between
 * storing an index and storing data at it, while ReadData uses the same index without moving the
 * flip-flop.
 */
#include "pc/vga/attribute_controller.h"

namespace pc::vga {

void AttributeController::Write(uint8_t value) {
  if (!expecting_data) {
    address = value & 0x3F;
    expecting_data = true;
    return;
  }
  // Flips even for indexes above 14h, whose data is dropped, so the index and data order holds.
  expecting_data = false;
  uint8_t i = address & 0x1F;
  if (i < 0x10) {
    palette[i] = value & 0x3F;
  } else if (i == 0x10) {
    mode_control = value & 0xEF;
  } else if (i == 0x11) {
    overscan_color = value;
  } else if (i == 0x12) {
    color_plane_enable = value & 0x0F;
  } else if (i == 0x13) {
    horizontal_pixel_panning = value & 0x0F;
  } else if (i == 0x14) {
    color_select = value & 0x0F;
  }
}

uint8_t AttributeController::ReadData() const {
  uint8_t i = address & 0x1F;
  if (i < 0x10) return palette[i];
  switch (i) {
    case 0x10: return mode_control;
    case 0x11: return overscan_color;
    case 0x12: return color_plane_enable;
    case 0x13: return horizontal_pixel_panning;
    case 0x14: return color_select;
    default: return 0;
  }
}

}  // namespace pc::vga

// The attribute controller (port 3C0h index and data through one flip-flop,
// 3C1h data read): turns the 4-bit colour of each dot into a DAC index
// through the 16 palette registers, and decides text versus graphics,
// blinking versus bright backgrounds, and the 9th dot of line graphics.
//
// Writes to 3C0h alternate between index and data; reading the input status
// register (3DAh) sets the flip-flop back to index. While bit 5 of the
// index (palette address source) is clear the CPU owns the palette and the
// screen shows the overscan colour only.
#pragma once
#include <cstdint>

namespace pc::vga {

struct AttributeController {
  uint8_t address = 0;            // bits 0-4 index, bit 5 palette address source
  bool expecting_data = false;    // the flip-flop: next 3C0h write is data
  uint8_t palette[16] = {};       // 00h-0Fh
  uint8_t mode_control = 0;       // 10h: bit 0 graphics, 2 line graphics, 3 blink, 7 P5-P4 select
  uint8_t overscan_color = 0;     // 11h
  uint8_t color_plane_enable = 0x0F;  // 12h
  uint8_t horizontal_pixel_panning = 0;  // 13h
  uint8_t color_select = 0;       // 14h

  void Write(uint8_t value);      // port 3C0h
  uint8_t ReadData() const;       // port 3C1h

  friend bool operator==(const AttributeController&, const AttributeController&) = default;
};

inline bool GraphicsMode(const AttributeController& a) { return (a.mode_control & 0x01) != 0; }
inline bool LineGraphics(const AttributeController& a) { return (a.mode_control & 0x04) != 0; }
inline bool BlinkEnabled(const AttributeController& a) { return (a.mode_control & 0x08) != 0; }
inline bool PaletteAddressSource(const AttributeController& a) { return (a.address & 0x20) != 0; }
// The DAC index a 4-bit dot colour selects.
inline uint8_t DacIndexOf(const AttributeController& a, int colour) {
  uint8_t p = a.palette[colour & 0x0F & a.color_plane_enable];
  uint8_t low = (a.mode_control & 0x80) ? uint8_t((p & 0x0F) | (a.color_select & 0x03) << 4) : uint8_t(p & 0x3F);
  return uint8_t(low | (a.color_select & 0x0C) << 4);
}

}  // namespace pc::vga

// The register values of each video mode the BIOS sets, as a VGA BIOS's
// parameter table holds them, and the data-area values that go with them.
#pragma once
#include <cstdint>

namespace pc::bios {

struct VideoModeTable {
  uint8_t mode;
  bool graphics;
  uint16_t columns;
  uint8_t rows;
  uint8_t character_height;
  uint16_t page_size;
  uint8_t misc_output;
  uint8_t sequencer[4];    // indexes 01h-04h
  uint8_t crtc[25];        // indexes 00h-18h
  uint8_t attribute[20];   // indexes 00h-13h (14h, colour select, is 0)
  uint8_t graphics_controller[9];
};

// The table of `mode` (01h, 03h, 10h, 12h), or nullptr for a mode the virtual
// PC does not have.
const VideoModeTable* FindVideoModeTable(uint8_t mode);

// The BIOS's default DAC: entries 0-63 the EGA colours (bit 0 blue, 1 green,
// 2 red at two thirds, bits 3-5 the same at one third), which the default
// attribute palette selects; entries 64-255 as in the standard 256-colour
// palette (colour wheels and black).
struct DefaultDacEntry {
  uint8_t red, green, blue;
};
void MakeDefaultDac(DefaultDacEntry (&entries)[256]);

}  // namespace pc::bios

// What the parts of the video BIOS share: the data area, the register
// access the BIOS does through the VGA's ports, and the current mode's
// character geometry.
#pragma once
#include <cstdint>

#include "pc/video_bios.h"

namespace pc::bios {

// The video fields of the data area, and what the BIOS keeps beside them.
struct VideoState {
  BiosVideoData data{};
  bool graphics = false;
  const uint8_t* graphics_font = nullptr;  // glyphs the BIOS draws with in graphics modes
  // Services called since power-on (scroll up/down, write character and
  // attribute), so tests can tell the BIOS path from direct video.
  uint64_t scroll_calls = 0;
  uint64_t write_char_calls = 0;
};
VideoState& Video();

void WriteSequencer(uint8_t index, uint8_t value);
uint8_t ReadSequencer(uint8_t index);
void WriteCrtc(uint8_t index, uint8_t value);
uint8_t ReadCrtc(uint8_t index);
void WriteGraphics(uint8_t index, uint8_t value);
uint8_t ReadGraphics(uint8_t index);
void WriteAttribute(uint8_t index, uint8_t value);  // leaves the palette to the display
uint8_t ReadAttribute(uint8_t index);

// Writes `count` glyphs of `height` rows into plane 2 of character map
// `block` (0-7), starting at `first`, through the A000h window with plane 2
// selected; the registers touched are put back afterwards.
void WriteGlyphsToPlane2(const uint8_t* glyphs, int height, uint8_t block, int count, int first);

// Cursor shape as the CRTC gets it from the CGA-style values the programs
// pass (the BIOS's cursor emulation for cells taller than 8 lines).
void ProgramCursorShape(uint8_t start_line, uint8_t end_line);
void ProgramCursorLocation();

int ScreenRows();
int ScreenColumns();

}  // namespace pc::bios

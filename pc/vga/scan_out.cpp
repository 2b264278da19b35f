#include "pc/vga/scan_out.h"

#include <algorithm>
#include <cstring>

#include "pc/vga/card.h"
#include "pc/vga/scan_out_internal.h"

namespace pc::vga {

ColourTable MakeColourTable(const VgaCard& card) {
  ColourTable table;
  for (int colour = 0; colour < 16; ++colour) {
    table.rgb[colour] = RgbOf(card.dac, DacIndexOf(card.attribute, colour));
  }
  return table;
}

void SizeFrame(const VgaCard& card, Frame& frame, int dots_per_clock) {
  int columns = std::min(DisplayedColumns(card.crtc), MaxFrameWidth / dots_per_clock);
  frame.width = columns * dots_per_clock;
  frame.height = std::min(DisplayedLines(card.crtc), MaxFrameHeight);
}

void SizeFrame(const VgaCard& card, PaletteFrame& frame, int dots_per_clock) {
  int columns = std::min({DisplayedColumns(card.crtc), MaxFrameWidth / dots_per_clock,
                          std::max(frame.max_width, 0) / dots_per_clock});
  frame.width = columns * dots_per_clock;
  frame.height = std::clamp(DisplayedLines(card.crtc), 0, std::max(frame.max_height, 0));
}

namespace {

// The number `rgb` has in the palette frame so far, or Unnumbered.
uint16_t number_of(const PaletteFrame& frame, uint32_t rgb) {
  for (int n = 0; n < frame.colour_count; ++n) {
    if (frame.colours[n] == rgb) return uint16_t(n);
  }
  return Unnumbered;
}

}  // namespace

uint8_t NumberColour(PaletteFrame& frame, uint32_t rgb) {
  const uint16_t number = number_of(frame, rgb);
  if (number != Unnumbered) return uint8_t(number);
  if (frame.colour_count == 16) return 15;
  frame.colours[frame.colour_count] = rgb;
  return uint8_t(frame.colour_count++);
}

void FindColourNumbers(const PaletteFrame& frame, const ColourTable& colours, uint16_t numbers[16]) {
  for (int colour = 0; colour < 16; ++colour) numbers[colour] = number_of(frame, colours.rgb[colour]);
}

namespace {

// The colour of a screen that shows no picture: black while the sequencer
// turns it off, the overscan colour while the CPU owns the attribute
// palette. False when the screen shows its picture.
bool blank_colour(const VgaCard& card, uint32_t& colour) {
  if (ScreenOff(card.sequencer)) {
    colour = 0;
    return true;
  }
  if (!PaletteAddressSource(card.attribute)) {
    colour = RgbOf(card.dac, card.attribute.overscan_color);
    return true;
  }
  return false;
}

// Row `y` of a palette frame filled with colour number `number`.
void fill_palette_row(PaletteFrame& frame, int y, uint8_t number) {
  uint8_t* row = frame.Row(y);
  std::memset(row, number * 0x11, size_t(frame.width) / 2);
  if (frame.width % 2) row[frame.width / 2] = uint8_t(number << 4);
}

// A whole frame drawn by a path without row cache: the next text scan-out
// into it draws everything.
void mark_all_drawn(const Frame& frame, TextRowCache& cache) {
  cache.valid = false;
  cache.drawn = FrameLines::All(frame.height);
}

}  // namespace

void ScanOut(const VgaCard& card, Frame& frame, uint64_t frame_number, TextRowCache* cache) {
  bool text = !GraphicsMode(card.attribute);
  SizeFrame(card, frame, text ? CharacterWidth(card.sequencer) : 8);
  uint32_t colour = 0;
  if (blank_colour(card, colour)) {
    for (int y = 0; y < frame.height; ++y) {
      std::fill_n(frame.pixels + y * MaxFrameWidth, frame.width, colour);
    }
    if (cache) mark_all_drawn(frame, *cache);
    return;
  }
  if (text) {
    ScanOutText(card, frame, frame_number, cache);
  } else {
    ScanOutPlanar(card, frame);
    if (cache) mark_all_drawn(frame, *cache);
  }
}

void ScanOut(const VgaCard& card, PaletteFrame& frame, uint64_t frame_number) {
  bool text = !GraphicsMode(card.attribute);
  SizeFrame(card, frame, text ? CharacterWidth(card.sequencer) : 8);
  uint32_t colour = 0;
  if (blank_colour(card, colour)) {
    const uint8_t number = NumberColour(frame, colour);
    for (int y = 0; y < frame.height; ++y) fill_palette_row(frame, y, number);
    return;
  }
  if (text) {
    ScanOutText(card, frame, frame_number);
    return;
  }
  ScanOutPlanar(card, frame);
}

}  // namespace pc::vga

#include "pc/vga/scan_out.h"

#include <algorithm>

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

namespace {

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
  // A screen turned off by the sequencer shows black; while the CPU owns
  // the attribute palette the whole screen shows the overscan colour.
  if (ScreenOff(card.sequencer) || !PaletteAddressSource(card.attribute)) {
    uint32_t colour = ScreenOff(card.sequencer) ? 0 : RgbOf(card.dac, card.attribute.overscan_color);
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

}  // namespace pc::vga

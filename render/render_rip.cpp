/*
 * Draws a RIP file on the virtual PC's graphics screen and copies the scanned-out result into a
 * PaletteImage. The screen is cleared before each picture and scanned out before the graphics are
 * ended.
 */
#include "render/render_rip.h"

#include <cstring>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/screen_picture.h"
#include "rip/draw_rip_text.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_graphics.h"

void RenderRip(const uint8_t* data, size_t size, PaletteImage& image) {
  // Registration is done once per process, however many files are drawn.
  static bool registered = false;
  if (!registered) {
    RegisterGraphics();
    registered = true;
  }
  StartRipGraphics();
  pc::graph::ClearDevice();
  DrawRipPicture(data, size);
  // The screen in colour numbers into rows of the largest screen, then
  // into the picture's rows of its own width.
  constexpr size_t Stride = pc::MaxFrameWidth / 2;
  std::vector<uint8_t> rows(Stride * pc::MaxFrameHeight);
  pc::PaletteFrame frame;
  frame.rows = rows.data();
  frame.stride = Stride;
  frame.max_width = pc::MaxFrameWidth;
  frame.max_height = pc::MaxFrameHeight;
  pc::ScanOutScreen(frame);
  EndRipGraphics();
  ReleaseRipClipboard();
  // Reset comes before the colours are assigned because it clears them.
  image.Reset(frame.width, frame.height);
  image.Colours.assign(frame.colours, frame.colours + frame.colour_count);
  // Pixels(y) points past the filter byte, so one byte less than RowBytes is copied: 320 for a
  // width of 640.
  for (int y = 0; y < frame.height; ++y) std::memcpy(image.Pixels(y), frame.Row(y), image.RowBytes - 1);
}

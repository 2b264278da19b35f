/*
 * Draws RIPscrip text in-process and reads the result back as one colour number per pixel.
 * StartView brings library, screen and clipboard to their starting state and has to run before
 * DrawRip. ReadScreen then gathers the four bit planes into a Screen, which the counting functions
 * compare or tally.
 */
#include "tests/rip/rip_screen.h"

#include "pc/graph/graph.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"
#include "rip/draw_rip_text.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_graphics.h"

namespace rip_test {

void StartView() {
  static bool started = false;
  if (!started) {
    RegisterGraphics();
    StartRipGraphics();
    started = true;
  }
  pc::graph::GraphDefaults();
  pc::graph::ClearDevice();
  ReleaseRipClipboard();
}

void DrawRip(const std::string& text) {
  DrawRipPicture(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

Screen ReadScreen() {
  Screen screen(static_cast<size_t>(Width * Height), 0);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    pc::OutPort(pc::GraphicsIndexPort, 0x04);  // read map select
    pc::OutPort(pc::GraphicsDataPort, plane);
    for (int y = 0; y < Height; ++y) {
      for (int b = 0; b < Width / 8; ++b) {
        const uint8_t byte = pc::PeekGraphics(static_cast<uint32_t>(y * 80 + b));
        // The top bit is the leftmost pixel: 0x80 in byte b = 2 marks x = 16. A pixel set in
        // planes 0 and 3 ends as 1 + 8 = 9.
        for (int bit = 0; bit < 8; ++bit)
          if (byte & (0x80 >> bit)) screen[static_cast<size_t>(y * Width + b * 8 + bit)] |= uint8_t(1 << plane);
      }
    }
  }
  pc::OutPort(pc::GraphicsIndexPort, 0x04);
  pc::OutPort(pc::GraphicsDataPort, 0);
  return screen;
}

int CountDifferences(const Screen& a, const Screen& b, std::string* first) {
  int count = 0;
  // Runs over a's length, so b must be at least as long. Index 1285 is reported as (5,2).
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (count++ == 0 && first)
      *first = "(" + std::to_string(i % Width) + "," + std::to_string(i / Width) + ") " +
               std::to_string(a[i]) + " vs " + std::to_string(b[i]);
  }
  return count;
}

int CountColour(const Screen& s, uint8_t colour) {
  int count = 0;
  for (uint8_t v : s) count += v == colour;
  return count;
}

}  // namespace rip_test

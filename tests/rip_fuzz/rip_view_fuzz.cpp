// The RIPscrip scanner, the command table and the graphics library on
// arbitrary bytes, as the viewer draws a file: each input is one view
// (library defaults, cleared screen, empty clipboard) of the bytes up to
// their 1Ah mark, with the pending command run at the end.
#include <cstddef>
#include <cstdint>

#include "pc/graph/graph.h"
#include "rip/draw_rip_text.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    RegisterGraphics();
    StartRipGraphics();
    started = true;
  }
  pc::graph::GraphDefaults();
  pc::graph::ClearDevice();
  DrawRipPicture(data, size);
  ReleaseRipClipboard();
  return 0;
}

#include "render/render_rip.h"

#include <memory>

#include "pc/graph/graph.h"
#include "pc/screen_picture.h"
#include "rip/draw_rip_text.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_graphics.h"

void RenderRip(const uint8_t* data, size_t size, PaletteImage& image) {
  static bool registered = false;
  if (!registered) {
    RegisterGraphics();
    registered = true;
  }
  StartRipGraphics();
  pc::graph::ClearDevice();
  DrawRipPicture(data, size);
  auto frame = std::make_unique_for_overwrite<pc::Frame>();
  pc::ScanOutScreen(*frame);
  EndRipGraphics();
  ReleaseRipClipboard();
  FillPaletteImage(*frame, image);
}

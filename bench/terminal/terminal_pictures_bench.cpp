// What a terminal that shows pictures costs a changed graphics frame: the
// frame scaled and encoded as sixel or as a packed kitty picture, and the
// bytes sent. The frame is like a RIPscrip scene: flat areas of the 16
// colours, dithered bands, thin lines and scattered dots.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pc/display/terminal_kitty_graphics.h"
#include "pc/display/terminal_pixels.h"
#include "pc/display/terminal_sixel.h"

namespace {

constexpr uint32_t Ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::unique_ptr<pc::Frame> scene(int height) {
  auto frame = std::make_unique<pc::Frame>();
  frame->width = 640;
  frame->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 640; ++x) {
      int colour;
      if (y < height / 3) {
        colour = (x * 7919 + y * 104729) % 997 == 0 ? 15 : 1;  // sky and stars
      } else if (y < height / 2) {
        colour = (x + y) % 2 ? 8 : 1;  // a dithered band
      } else {
        colour = (y % 9 == 0 && (x / 23) % 3 == 0) ? 11 : 9;  // sea with dashes
      }
      if ((x - 320) * (x - 320) + (y - height / 2) * (y - height / 2) < 60 * 60) colour = (x / 8 + y / 8) % 2 ? 6 : 14;
      frame->pixels[y * pc::MaxFrameWidth + x] = Ega[colour];
    }
  }
  return frame;
}

// state.range(0): the frame's lines; range(1): the picture's height (its
// width 4:3); range(2): 1 for a kitty picture, 0 for sixel.
void BM_Picture(benchmark::State& state) {
  const auto frame = scene(static_cast<int>(state.range(0)));
  const int height = static_cast<int>(state.range(1)), width = height * 4 / 3;
  const bool kitty = state.range(2) != 0;
  state.SetLabel(kitty ? "kitty" : "sixel");
  pc::display::PixelPicture picture;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string sent;
    if (kitty) {
      pc::display::ScaleFrameSharply(*frame, width, height, picture);
      sent = pc::display::EncodeKittyPicture(picture, true);
    } else {
      pc::display::ScaleFrame(*frame, width, height, picture);
      sent = pc::display::EncodeSixel(picture);
    }
    bytes = sent.size();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Picture)
    ->ArgsProduct({{350}, {350, 700}, {0, 1}})
    ->ArgsProduct({{480}, {480}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

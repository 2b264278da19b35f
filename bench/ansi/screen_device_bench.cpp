// Playing ANSI art through ScreenAnsiDevice on the virtual PC's text screen
// (80x25, direct video): every character reads and sets the BIOS cursor and
// writes its cell into text memory; the picture scrolls the screen as it
// runs past the bottom row. Bytes of input per second.
#include <benchmark/benchmark.h>

#include <string>

#include "ansi/screen_ansi_device.h"
#include "pc/console.h"
#include "tools/ansi_art/demo_scenes.h"

namespace {

void BM_ScreenDevicePicture(benchmark::State& state) {
  static const std::string input = ansi_art::make_benchmark_art(408);
  pc::SetConsoleTextMode(3);
  ScreenAnsiDevice device;
  for (auto _ : state) {
    device.Write("\x1b[2J");
    device.Write(input);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_ScreenDevicePicture)->Unit(benchmark::kMillisecond);

}  // namespace

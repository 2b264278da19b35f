// Scan-out of full screens: every cell a different character and colour,
// every planar byte a different dot pattern, so no shortcut applies.
#include <benchmark/benchmark.h>

#include <memory>

#include "pc/frame.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

void fill_text_screen() {
  for (uint32_t cell = 0; cell < 80 * 25; ++cell) {
    pc::PokeText(cell * 2, uint8_t(cell * 7 + 1));
    pc::PokeText(cell * 2 + 1, uint8_t(cell * 13 + 0x11));
  }
}

void text_frame(benchmark::State& state, bool nine_dots) {
  pc::SetVideoMode(0x03);
  if (!nine_dots) {  // the browser's 640x400 text mode
    pc::vga::WritePort(0x3C4, 0x01);
    pc::vga::WritePort(0x3C5, 0x01);
  }
  fill_text_screen();
  auto frame = std::make_unique<pc::Frame>();
  uint64_t frame_number = 0;
  for (auto _ : state) {
    pc::vga::ScanOutFrame(*frame, frame_number++);
    benchmark::DoNotOptimize(frame->pixels[0]);
  }
  state.SetLabel(std::to_string(frame->width) + "x" + std::to_string(frame->height));
}

void BM_TextFrame640x400(benchmark::State& state) { text_frame(state, false); }
void BM_TextFrame720x400(benchmark::State& state) { text_frame(state, true); }

void BM_PlanarFrame640x480(benchmark::State& state) {
  pc::SetVideoMode(0x12);
  for (uint32_t plane = 0; plane < 4; ++plane) {
    pc::vga::WritePort(0x3C4, 0x02);
    pc::vga::WritePort(0x3C5, uint8_t(1 << plane));
    for (uint32_t offset = 0; offset < 80 * 480; ++offset) pc::PokeGraphics(offset, uint8_t(offset * (plane + 3)));
  }
  auto frame = std::make_unique<pc::Frame>();
  for (auto _ : state) {
    pc::vga::ScanOutFrame(*frame, 0);
    benchmark::DoNotOptimize(frame->pixels[0]);
  }
  state.SetLabel(std::to_string(frame->width) + "x" + std::to_string(frame->height));
}

BENCHMARK(BM_TextFrame640x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrame720x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanarFrame640x480)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

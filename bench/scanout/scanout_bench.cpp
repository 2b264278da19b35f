// Scan-out of full screens: every cell a different character and colour,
// every planar byte a different dot pattern, so no shortcut applies. Each
// into an RGB Frame (the window) and into 4-bit colour numbers (the
// renderer's PaletteFrame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "pc/frame.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

// Both multipliers are odd, so characters and attributes each run through all 256 values before
// repeating: cell 0 gets 01h and 11h, cell 1 gets 08h and 1Eh.
void fill_text_screen() {
  for (uint32_t cell = 0; cell < 80 * 25; ++cell) {
    pc::PokeText(cell * 2, uint8_t(cell * 7 + 1));
    pc::PokeText(cell * 2 + 1, uint8_t(cell * 13 + 0x11));
  }
}

// Rows of the largest screen in colour numbers; numbered once, as the
// screens of one picture are.
struct PaletteRows {
  // Two 4-bit pixels share a byte, hence half the width as the row stride. The constructor points
  // frame.rows at this buffer, so a copy of the struct would still draw into the original's.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(pc::MaxFrameWidth / 2 * pc::MaxFrameHeight);
  pc::PaletteFrame frame;
  PaletteRows() {
    frame.rows = bytes.data();
    frame.stride = pc::MaxFrameWidth / 2;
    frame.max_width = pc::MaxFrameWidth;
    frame.max_height = pc::MaxFrameHeight;
  }
};

template <typename Kind>
void scan_out(benchmark::State& state) {
  Kind kind;
  uint64_t frame_number = 0;
  for (auto _ : state) {
    // PaletteRows holds its frame by value, RgbFrame by pointer. The branch not taken is never
    // instantiated, so each Kind needs only the members its own branch uses.
    if constexpr (std::is_same_v<Kind, PaletteRows>) {
      pc::vga::ScanOutFrame(kind.frame, frame_number++);
      benchmark::DoNotOptimize(kind.bytes[0]);
      // Width and height are read after the scan-out, since nothing here sets them before it.
      state.SetLabel(std::to_string(kind.frame.width) + "x" + std::to_string(kind.frame.height));
    } else {
      pc::vga::ScanOutFrame(*kind.frame, frame_number++);
      benchmark::DoNotOptimize(kind.frame->pixels[0]);
      state.SetLabel(std::to_string(kind.frame->width) + "x" + std::to_string(kind.frame->height));
    }
  }
}

struct RgbFrame {
  std::unique_ptr<pc::Frame> frame = std::make_unique<pc::Frame>();
};

template <typename Kind>
void text_frame(benchmark::State& state, bool nine_dots) {
  pc::SetVideoMode(0x03);
  if (!nine_dots) {  // the browser's 640x400 text mode
    // Bit 0 of sequencer register 1 selects 8-dot characters: 80 x 8 = 640 dots instead of 80 x 9
    // = 720. This must follow SetVideoMode, which programs the registers for the mode.
    pc::vga::WritePort(0x3C4, 0x01);
    pc::vga::WritePort(0x3C5, 0x01);
  }
  fill_text_screen();
  scan_out<Kind>(state);
}

template <typename Kind>
void planar_frame(benchmark::State& state) {
  pc::SetVideoMode(0x12);
  for (uint32_t plane = 0; plane < 4; ++plane) {
    // Sequencer register 2 masks the planes a write reaches. With one bit set at a time, the
    // planes get different bytes at the same offset: offset 1 holds 3, 4, 5 and 6 in planes 0 to
    // 3.
    pc::vga::WritePort(0x3C4, 0x02);
    pc::vga::WritePort(0x3C5, uint8_t(1 << plane));
    for (uint32_t offset = 0; offset < 80 * 480; ++offset) pc::PokeGraphics(offset, uint8_t(offset * (plane + 3)));
  }
  scan_out<Kind>(state);
}

void BM_TextFrame640x400(benchmark::State& state) { text_frame<RgbFrame>(state, false); }
void BM_TextFrame720x400(benchmark::State& state) { text_frame<RgbFrame>(state, true); }
void BM_PlanarFrame640x480(benchmark::State& state) { planar_frame<RgbFrame>(state); }
void BM_TextPaletteFrame640x400(benchmark::State& state) { text_frame<PaletteRows>(state, false); }
void BM_TextPaletteFrame720x400(benchmark::State& state) { text_frame<PaletteRows>(state, true); }
void BM_PlanarPaletteFrame640x480(benchmark::State& state) { planar_frame<PaletteRows>(state); }

BENCHMARK(BM_TextFrame640x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrame720x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanarFrame640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextPaletteFrame640x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextPaletteFrame720x400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanarPaletteFrame640x480)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

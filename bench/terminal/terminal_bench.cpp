// What the terminal display does a frame for a text screen: read the screen
// and its colours, build the cells, send the changed ones. The picture is
// like ANSI art: shaded blocks in runs of one colour a few cells long.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pc/display/terminal_cells.h"
#include "pc/display/terminal_picture.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

constexpr int PictureRows = 200;

// Row `row` of a tall picture, written to screen row `screen_row`.
void poke_picture_row(int row, int screen_row) {
  static const uint8_t Shades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, ' ', 'o'};
  for (int column = 0; column < 80; ++column) {
    const int run = (column + row * 3) / 6;  // a new colour every 6 cells
    const uint32_t offset = uint32_t(screen_row * 80 + column) * 2;
    pc::PokeText(offset, Shades[(run + column) % 8]);
    pc::PokeText(offset + 1, uint8_t((run * 37 + row) & 0x7F));
  }
}

void show_picture_from(int first_row) {
  for (int row = 0; row < 25; ++row) poke_picture_row((first_row + row) % PictureRows, row);
}

struct TerminalFrame {
  std::unique_ptr<pc::vga::TextScreen> screen = std::make_unique<pc::vga::TextScreen>();
  std::unique_ptr<pc::vga::TextGlyphs> glyphs = std::make_unique<pc::vga::TextGlyphs>();
  pc::display::TerminalGlyphs characters;
  pc::display::TerminalGrid shown, next;
  TerminalFrame() { next.Resize(80, 25); }

  size_t Send() {
    pc::vga::ReadVisibleText(*screen);
    pc::vga::TextColours colours;
    pc::vga::ReadTextColours(colours);
    pc::vga::ReadTextGlyphs(*glyphs);
    pc::display::DrawTextScreen(*screen, colours, characters.CharactersOf(*glyphs), next);
    const std::string bytes = pc::display::UpdateTerminal(shown, next, pc::display::ColourDepth::TrueColour);
    benchmark::DoNotOptimize(bytes.data());
    return bytes.size();
  }
};

// `change(n)` sets up frame n; reports the bytes a frame sends on average.
template <typename Change>
void run_frames(benchmark::State& state, Change change) {
  pc::SetVideoMode(0x03);
  TerminalFrame terminal;
  show_picture_from(0);
  terminal.Send();  // the first picture, drawn whole
  size_t bytes = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    change(frames);
    bytes += terminal.Send();
    ++frames;
  }
  state.counters["bytes_per_frame"] = benchmark::Counter(double(bytes) / double(frames ? frames : 1));
}

void BM_TerminalAtRest(benchmark::State& state) {
  run_frames(state, [](int64_t) {});
}

void BM_TerminalFullScreenChange(benchmark::State& state) {
  run_frames(state, [](int64_t frame) { show_picture_from(frame % 2 ? 0 : 100); });
}

void BM_TerminalScrollARowAFrame(benchmark::State& state) {
  run_frames(state, [](int64_t frame) { show_picture_from(int(frame + 1) % PictureRows); });
}

BENCHMARK(BM_TerminalAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerminalFullScreenChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerminalScrollARowAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

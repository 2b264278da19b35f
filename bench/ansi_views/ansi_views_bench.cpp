// The graphic and binary viewers' work, measured in CPU time:
//   - one miniature row: 80 cells, 640 pixels through the set/reset path;
//   - the whole auto-scroll of a 409-line picture at 640x480 (289 scroll
//     steps, each a new row, the clear beside it and a start address timed
//     to the display; the waits cost no CPU on the virtual clock);
//   - decoding a full IDF file (15919 cells, font, palette);
//   - loading a BIN of 101 rows of 320 cells.
// The pictures are the demo pack's art tool's scenes, loaded as the viewers
// load them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "ansi/bin_picture.h"
#include "ansi/buffer_ansi_device.h"
#include "ansi/idf_picture.h"
#include "ansi/mini_cells.h"
#include "ansi/mini_glyph_table.h"
#include "ansi/planar_pixels.h"
#include "ansi/thumbnail_view.h"
#include "pc/video_bios.h"
#include "tools/ansi_art/demo_scenes.h"

namespace {


// The 409-line picture: 408 lines of art and the line the final CR LF opens.
const ScrollbackBuffer& tall_picture() {
  static const std::unique_ptr<ScrollbackBuffer> buffer = [] {
    auto b = std::make_unique<ScrollbackBuffer>();
    BufferAnsiDevice device;
    device.Prepare(b.get(), 80, false);
    device.Write("\x1b[2J");
    device.Write(ansi_art::make_benchmark_art(408));
    std::memset(b->Row(ScrollbackRows), 0, ScrollbackRowBytes);
    return b;
  }();
  return *buffer;
}

void BM_MiniatureRow(benchmark::State& state) {
  pc::SetVideoMode(0x12);
  const ScrollbackBuffer& picture = tall_picture();
  int line = 1;
  for (auto _ : state) {
    DrawMiniCells(ThumbnailLeft, 4 * (line % 120), picture.Row(line), ScrollbackColumns);
    line = line % 408 + 1;
  }
  state.counters["pixels"] = benchmark::Counter(640.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MiniatureRow)->Unit(benchmark::kMicrosecond);

// The same row with the whole register sequence for every pixel, for
// comparison: what the span writer saves.
void BM_MiniatureRowPixelByPixel(benchmark::State& state) {
  pc::SetVideoMode(0x12);
  const ScrollbackBuffer& picture = tall_picture();
  int line = 1;
  for (auto _ : state) {
    const uint8_t* cells = picture.Row(line);
    for (int c = 0; c < ScrollbackColumns; ++c) {
      const MiniGlyph glyph = MiniGlyphTable[cells[2 * c]];
      const uint8_t attribute = cells[2 * c + 1];
      for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
          SetPlanarPixel(ThumbnailLeft + 2 * c + column, 4 * (line % 120) + row,
                         MiniGlyphPixel(glyph, column, row) ? MiniForeground(attribute) : MiniBackground(attribute));
        }
      }
    }
    line = line % 408 + 1;
  }
  state.counters["pixels"] = benchmark::Counter(640.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MiniatureRowPixelByPixel)->Unit(benchmark::kMicrosecond);

void BM_AutoScroll409Lines(benchmark::State& state) {
  const ScrollbackBuffer& picture = tall_picture();
  const ThumbnailGeometry geometry = ThumbnailGeometryFor(480);
  int steps = 0;
  for (auto _ : state) {
    pc::SetVideoMode(geometry.video_mode);
    ThumbnailView view(picture, ScrollbackRows, geometry);
    view.DrawFirstScreen();
    const int before = view.Drawn();
    view.AutoScroll();
    steps = view.Drawn() - before;
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_AutoScroll409Lines)->Unit(benchmark::kMillisecond);

std::string full_idf() {
  std::string bytes = std::string("\x04" "1.4") + std::string(8, '\0');
  const std::string art = ansi_art::make_benchmark_art(200);
  // Cells from the art's bytes, with a run wherever a byte repeats.
  int cells = 0;
  for (size_t i = 0; cells < IdfCellLimit; ++i) {
    const uint8_t c = static_cast<uint8_t>(art[i % art.size()]);
    if (c == 1) continue;
    if (i % 7 == 0) {
      bytes += std::string{'\x01', '\0', '\x05', '\0', static_cast<char>(c), '\x1e'};
      cells += 5;
    } else {
      bytes += std::string{static_cast<char>(c), '\x17'};
      cells += 1;
    }
  }
  bytes += std::string(IdfFontBytes + IdfPaletteBytes, '\x2a');
  return bytes;
}

void BM_DecodeFullIdf(benchmark::State& state) {
  const std::string file = full_idf();
  auto canvas = std::make_unique<IdfCanvas>();
  uint8_t font[IdfFontBytes];
  for (auto _ : state) {
    MemoryBytes source(file.data(), file.size());
    benchmark::DoNotOptimize(DecodeIdf(source, static_cast<uint32_t>(file.size()), *canvas, font));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeFullIdf)->Unit(benchmark::kMicrosecond);

void BM_LoadBin101Rows320Columns(benchmark::State& state) {
  std::string file;
  for (int i = 0; i < 101 * 320; ++i) {
    file += static_cast<char>(0xB0 + i % 4);
    file += static_cast<char>(0x1F + i % 7);
  }
  auto picture = std::make_unique<BinPicture>();
  for (auto _ : state) {
    MemoryBytes source(file.data(), file.size());
    LoadBinPicture(source, 320, *picture);
    benchmark::DoNotOptimize(picture->rows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadBin101Rows320Columns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Loading ANSI art into BufferAnsiDevice: bytes of input per second.
//
// The input is real-looking art drawn by the demo pack's art tool: its
// scenes stacked into a 408-line picture (half blocks, shades and dithering,
// a colour sequence wherever the colour changes, cursor moves over black),
// loaded as the viewer loads it: prepared, cleared with ESC [ 2 J, written.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ansi/buffer_ansi_device.h"
#include "tools/ansi_art/demo_scenes.h"

namespace {

const std::string& art() {
  static const std::string bytes = ansi_art::make_benchmark_art(408);
  return bytes;
}

// Art with the statistics of hand-drawn pictures: a sequence every ten
// bytes or so, where the canvas encoder above writes one every twenty.
const std::string& real_art() {
  static const std::string bytes = ansi_art::make_real_art_statistics(408);
  return bytes;
}

size_t count_sequences(const std::string& input) {
  size_t n = 0;
  for (size_t i = 0; i + 1 < input.size(); ++i) n += input[i] == '\x1b' && input[i + 1] == '[';
  return n;
}

// Loads the picture into the same scrollback at every iteration, as the
// viewer loads it: prepared, cleared, then handed over by `write`.
template <typename Write>
void load_picture(benchmark::State& state, Write write, const std::string& input = art()) {
  auto buffer = std::make_unique<ScrollbackBuffer>();
  BufferAnsiDevice device;
  for (auto _ : state) {
    device.Prepare(buffer.get(), 80, false);
    device.Write("\x1b[2J");
    write(device, input);
    benchmark::DoNotOptimize(buffer->bytes[0]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_BufferDeviceWholePicture(benchmark::State& state) {
  load_picture(state, [](BufferAnsiDevice& device, const std::string& input) { device.Write(input); });
  state.counters["picture_bytes"] = static_cast<double>(art().size());
}
BENCHMARK(BM_BufferDeviceWholePicture);

// Goal: at least 1 GiB/s.
void BM_BufferDeviceRealArt(benchmark::State& state) {
  load_picture(state, [](BufferAnsiDevice& device, const std::string& input) { device.Write(input); },
               real_art());
  state.counters["bytes_per_sequence"] =
      static_cast<double>(real_art().size()) / static_cast<double>(count_sequences(real_art()));
}
BENCHMARK(BM_BufferDeviceRealArt);

// A picture in the pieces the viewer writes: at most 255 bytes of a line at
// a time, CR LF at each line end.
void write_line_pieces(BufferAnsiDevice& device, const std::string& input) {
  size_t i = 0;
  while (i < input.size()) {
    size_t end = input.find('\r', i);
    if (end == std::string::npos) end = input.size();
    for (size_t p = i; p < end; p += 255) {
      device.Write(std::string_view(input).substr(p, std::min<size_t>(255, end - p)));
    }
    device.Write("\r\n");
    i = end + 1;
    if (i < input.size() && input[i] == '\n') ++i;
  }
}

void BM_BufferDeviceLinePieces(benchmark::State& state) { load_picture(state, write_line_pieces); }
BENCHMARK(BM_BufferDeviceLinePieces);

// The art with real-art statistics as the viewer writes it.
void BM_BufferDeviceRealArtLinePieces(benchmark::State& state) {
  load_picture(state, write_line_pieces, real_art());
}
BENCHMARK(BM_BufferDeviceRealArtLinePieces);

}  // namespace

BENCHMARK_MAIN();

// Block moves in text memory, the way scrolls use them: the whole 80x25
// screen up one row in one move, and row by row (the console's scroll).
#include <benchmark/benchmark.h>

#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

constexpr uint32_t RowBytes = 160;

void BM_ScrollScreenInOneMove(benchmark::State& state) {
  pc::SetVideoMode(0x03);
  for (uint32_t i = 0; i < 25 * RowBytes; ++i) pc::PokeText(i, static_cast<uint8_t>(i * 7));
  for (auto _ : state) pc::MoveTextBlock(0, RowBytes, 24 * RowBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 24 * RowBytes);
}
BENCHMARK(BM_ScrollScreenInOneMove);

void BM_ScrollScreenRowByRow(benchmark::State& state) {
  pc::SetVideoMode(0x03);
  for (uint32_t i = 0; i < 25 * RowBytes; ++i) pc::PokeText(i, static_cast<uint8_t>(i * 7));
  for (auto _ : state)
    for (uint32_t row = 0; row < 24; ++row) pc::MoveTextBlock(row * RowBytes, (row + 1) * RowBytes, RowBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 24 * RowBytes);
}
BENCHMARK(BM_ScrollScreenRowByRow);

}  // namespace

BENCHMARK_MAIN();

// The library's heaviest operations on a 640x350 screen.
#include <benchmark/benchmark.h>

#include "pc/graph/graph.h"

namespace g = pc::graph;

namespace {

void start() {
  g::RegisterEgaVgaDriver();
  for (int font : {g::GothicFont, g::SansSerifFont, g::SmallFont, g::TriplexFont}) g::RegisterStrokedFont(font);
  int driver = g::EgaDriver, mode = g::EgaHigh;
  g::InitGraph(driver, mode, "");
}

// The whole screen from one seed, solid and patterned.
void flood(benchmark::State& state, int pattern) {
  start();
  int colour = 1;
  for (auto _ : state) {
    g::SetFillStyle(pattern, colour);
    g::FloodFill(320, 175, 15);
    colour = colour % 14 + 1;  // never the border: the next fill covers all again
  }
}

void BM_FloodFillScreenSolid(benchmark::State& state) { flood(state, g::SolidFill); }
void BM_FloodFillScreenPattern(benchmark::State& state) { flood(state, g::XHatchFill); }

// A screen with holes: a grid of circles the fill runs around.
void BM_FloodFillAroundCircles(benchmark::State& state) {
  start();
  g::SetColor(15);
  for (int y = 20; y < 350; y += 40)
    for (int x = 20; x < 640; x += 40) g::Circle(x, y, 15);
  int colour = 1;
  for (auto _ : state) {
    g::SetFillStyle(g::SolidFill, colour);
    g::FloodFill(0, 0, 15);
    colour = colour % 14 + 1;
  }
}

// 1000 strings of 20 characters across the four stroked fonts and sizes.
void BM_StrokedText1000(benchmark::State& state) {
  start();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      g::SetColor(i % 15 + 1);
      g::SetTextStyle(1 + i % 4, i % 2, 1 + i % 5);
      g::OutTextXY((i * 37) % 600, (i * 53) % 330, "Stroked text 0123456");
    }
  }
}

// 1000 lines across the screen, about 400 pixels each.
void BM_Lines1000(benchmark::State& state) {
  start();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      g::SetColor(i % 15 + 1);
      g::Line((i * 37) % 640, 0, (i * 91) % 640, 349);
    }
  }
}

// 1000 circles of radius 10..109 and 1000 filled ellipses.
void BM_Circles1000(benchmark::State& state) {
  start();
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) g::Circle((i * 37) % 640, (i * 53) % 350, 10 + i % 100);
}

void BM_FilledEllipses1000(benchmark::State& state) {
  start();
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) g::FillEllipse((i * 37) % 640, (i * 53) % 350, 10 + i % 60, 5 + i % 40);
}

}  // namespace

BENCHMARK(BM_Lines1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Circles1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledEllipses1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillScreenSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillScreenPattern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillAroundCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokedText1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

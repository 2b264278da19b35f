// The RIPscrip viewer's drawing speed, headless on the virtual PC: each
// demo scene, and a synthetic 100 KB file of mixed commands, drawn from the
// reset command on (scanner, commands and the graphics library). CPU time
// per file; the goal for 100 KB is 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "rip/draw_rip_text.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_graphics.h"
#include "rip/rip_scanner.h"
#include "tools/rip_art/rip_scenes.h"
#include "tools/rip_art/rip_writer.h"

namespace {

RipScannerState scanner;

void draw(const std::string& text, bool watch_keys = false) {
  if (watch_keys) {
    ResetRipScanner(scanner);
    DrawRipText(scanner, reinterpret_cast<const uint8_t*>(text.data()), text.size(), true);
    FinishRipText(scanner);
  } else {
    DrawRipPicture(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  ReleaseRipClipboard();
}

void start_graphics() {
  static bool started = false;
  if (started) return;
  // The scenes load their icons from the current directory.
  std::filesystem::current_path(ORMU_SOURCE_DIR "/data/demo/rip");
  RegisterGraphics();
  StartRipGraphics();
  started = true;
}

void BM_RipDemoScene(benchmark::State& state) {
  start_graphics();
  const rip_art::SceneFile scene = rip_art::DemoScenes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(scene.name);
  for (auto _ : state) draw(scene.bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scene.bytes.size()));
}
BENCHMARK(BM_RipDemoScene)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Argument 1: with the viewer's key watch after every character (a port
// read that lets the keyboard interrupt in, and the table test).
void BM_RipMixedCommands100K(benchmark::State& state) {
  start_graphics();
  static const std::string text = rip_art::MixedCommands(100 * 1024);
  for (auto _ : state) draw(text, state.range(0) != 0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RipMixedCommands100K)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One kind of command at a time, 20 KB of it, at the mix's sizes: where the
// time of a scene goes. Microseconds per command in the label's counter.
void BM_RipOneKind(benchmark::State& state) {
  start_graphics();
  static const char* names[] = {"line", "rectangle", "bar 41x21", "circle", "arc", "pie slice",
                                "ellipse", "filled ellipse", "bezier", "filled polygon", "polyline",
                                "pixel", "text", "clipboard 49x25", "plain text line"};
  const int kind = static_cast<int>(state.range(0));
  rip_art::RipWriter w;
  uint32_t seed = 5;
  auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(below));
  };
  int commands = 0;
  while (w.Size() < 20000) {
    const int x = next(640), y = next(350), x1 = x + next(161) - 80, y1 = y + next(101) - 50;
    ++commands;
    switch (kind) {
      case 0: w.Line(x, y, x1, y1); break;
      case 1: w.Rectangle(x, y, x1, y1); break;
      case 2: w.Bar(x, y, x + 40, y + 20); break;
      case 3: w.Circle(x, y, next(40)); break;
      case 4: w.Arc(x, y, next(360), next(360), next(40)); break;
      case 5: w.PieSlice(x, y, next(360), next(360), next(30)); break;
      case 6: w.EllipticalArc(x, y, 0, 360, next(40), next(30)); break;
      case 7: w.FilledEllipse(x, y, next(30), next(20)); break;
      case 8: w.Bezier({x, y}, {x1, y}, {x, y1}, {x1, y1}, 8 + next(12)); break;
      case 9: w.FilledPolygon({{x, y}, {x1, y}, {x, y1}, {(x + x1) / 2, (y + y1) / 2 + 10}}); break;
      case 10: w.Polyline({{x, y}, {x1, y1}, {x, y1}, {x1, y}}); break;
      case 11: w.Pixel(x, y); break;
      case 12: w.TextStyle(next(5), next(2), 1 + next(4)); w.Text(x, y, "RIPscrip"); break;
      case 13: w.CopyToClipboard(x, y, x + 48, y + 24); w.PasteClipboard(x1, y1, next(5)); break;
      case 14: w.PlainText("plain text between the commands"); break;
    }
  }
  const std::string text = w.Finish();
  state.SetLabel(names[kind]);
  for (auto _ : state) draw(text);
  state.counters["us_per_command"] = benchmark::Counter(
      static_cast<double>(commands), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RipOneKind)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

// The scanner and the command table alone: what reading costs before any
// drawing.
class NoOutput final : public RipScannerOutput {
 public:
  void WritePlainText(uint8_t) override {}
  void ExecuteCommand(const char* command, uint16_t length) override { commands += command[0] + length; }
  unsigned commands = 0;
};

void BM_RipScanOnly100K(benchmark::State& state) {
  static const std::string text = rip_art::MixedCommands(100 * 1024);
  NoOutput out;
  for (auto _ : state) {
    ResetRipScanner(scanner);
    for (char c : text) ScanRipCharacter(scanner, static_cast<uint8_t>(c), out);
    FinishRipScan(scanner, out);
  }
  benchmark::DoNotOptimize(out.commands);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RipScanOnly100K)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

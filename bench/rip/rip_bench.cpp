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

namespace {

RipScannerState scanner;

void draw(const std::string& text, bool watch_keys = false) {
  ResetRipScanner(scanner);
  DrawRipText(scanner, reinterpret_cast<const uint8_t*>(text.data()), text.size(), watch_keys);
  FinishRipText(scanner);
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

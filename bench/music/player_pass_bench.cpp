// One pass of the player's main loop per view, as ViewModule runs it: get
// information from the kit, then update the channel view, on the demo
// pack's 6-channel S3M after a few seconds of play. The spectrum views
// include their 1 ms wait per channel, which the virtual clock passes at
// once, so what is measured is the work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "music/player_views.h"
#include "music/sound_kit.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/sound.h"

namespace {

struct PlayingKit {
  KitModule* module = nullptr;
  KitPlayInfo info;
  KitChannelInfo channels[32];
  PlayingKit() {
    if (chdir(ORMU_SOURCE_DIR "/data/demo") != 0) return;
    pc::SetConsoleTextMode(3);
    SetKitDefaults();
    SoundOptions.device = SoundDevice::NoSound;
    InitKit();
    if (PlayModuleFile("GROOVE.S3M", 0, &module) != KitOk) return;
    pc::DelayMs(9000);  // into the verse: every channel busy
    info.channel_count = module->channel_count;
    info.channels = channels;
  }
};

void BM_PlayerPass(benchmark::State& state) {
  static PlayingKit kit;
  if (!kit.module) {
    state.SkipWithError("the demo S3M does not play");
    return;
  }
  const int view = static_cast<int>(state.range(0));
  SpectrumPeaks peaks;
  ClearViewRows();
  DrawViewHeader(view, *kit.module, peaks);
  for (auto _ : state) {
    GetKitInformation(&kit.info);
    UpdateChannelView(view, kit.info, *kit.module, peaks);
  }
  state.counters["passes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerPass)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

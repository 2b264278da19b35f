// Rendering speed of the mixer with the module engine playing thrash.dat:
// one iteration mixes one second of music (44100 stereo frames). The goal:
// at least 100 seconds of music a second, so a headless run of kwazapp
// that plays the whole 82-second song spends under a second on sound.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/sound.h"
#include "pc/sound/sound_internal.h"
#include "pc/speaker.h"

namespace {

void start_music(bool speaker) {
  pc::detail::ReopenSoundCard("off");  // render by hand only
  pc::LoadModule(ORMU_BINARY_DIR "/thrash.dat");
  pc::SetModuleVolume(58);
  pc::StartModule(true);
  if (speaker) pc::SpeakerOn(880);
}

void BM_MixOneSecond(benchmark::State& state) {
  start_music(state.range(0) != 0);
  std::vector<int16_t> buffer(2 * 1024);
  for (auto _ : state) {
    for (int done = 0; done < 44100; done += 1024) {
      std::lock_guard<std::mutex> guard(pc::sound::sound_lock());
      pc::sound::mix_locked(buffer.data(), 1024);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["music_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  pc::SpeakerOff();
  pc::UnloadModule();
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

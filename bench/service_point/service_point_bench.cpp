// The price of a service point: every port read passes through
// ServiceMachine, so a program polling a port (or drawing with many reads)
// pays it each time. Measured with nothing to do, in both clock modes.
#include <benchmark/benchmark.h>

#include "pc/keyboard/keyboard_internal.h"
#include "pc/ports.h"
#include "pc/run/key_script.h"
#include "pc/run/run_state.h"
#include "pc/run/script_player.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/vga/vga.h"

namespace {

void power_on(pc::detail::TimeMode mode) {
  using namespace pc::detail;
  ResetInterruptController();
  ResetKeyboard();
  pc::vga::Reset();
  ResetTimeKeeper(mode);
  ConnectRunToMachine(true);
  KeyScript endless;
  std::string error;
  ParseKeyScript("wait 999999999", endless, error);
  LoadScript(std::move(endless));
}

void BM_KeyboardPortReadVirtual(benchmark::State& state) {
  power_on(pc::detail::TimeMode::Virtual);
  for (auto _ : state) benchmark::DoNotOptimize(pc::InPort(0x60));
}
BENCHMARK(BM_KeyboardPortReadVirtual);

void BM_KeyboardPortReadReal(benchmark::State& state) {
  power_on(pc::detail::TimeMode::Real);
  for (auto _ : state) benchmark::DoNotOptimize(pc::InPort(0x60));
}
BENCHMARK(BM_KeyboardPortReadReal);

}  // namespace

BENCHMARK_MAIN();

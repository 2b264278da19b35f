/*
 * Keeps a clock that moves when a test advances it, together with the listeners and hooks
 * registered through pc::detail. Advancing the clock calls the listeners in the order they were
 * added, on the caller's thread. This state is global and lasts from one test to the next.
 */
#include "tests/pc_sound/fake_runtime.h"

#include <vector>

#include "pc/runtime/machine_internal.h"

namespace {

uint64_t now_us = 0;
bool real_time = false;
std::vector<pc::detail::TimeListener> listeners;
std::vector<pc::detail::ShutdownHook> hooks;
int failure_exit_code = 0;

}  // namespace

namespace pc::detail {

TimeMode GetTimeMode() { return real_time ? TimeMode::Real : TimeMode::Virtual; }
uint64_t NowUs() { return now_us; }
void AddTimeListener(TimeListener listener) { listeners.push_back(listener); }
void AddShutdownHook(ShutdownHook hook) { hooks.push_back(hook); }
void NoteRunFailure(int exit_code) {
  // The first nonzero code sticks: 3 and then 5 leaves 3, until ClearRunFailure.
  if (failure_exit_code == 0) failure_exit_code = exit_code;
}
int RunFailureExitCode() { return failure_exit_code; }

}  // namespace pc::detail

namespace fake {

void AdvanceUs(uint64_t us) {
  now_us += us;
  for (auto listener : listeners) listener(now_us);
}

void AdvanceMs(uint64_t ms) { AdvanceUs(ms * 1000); }

void SetRealTime(bool real) { real_time = real; }

void RunShutdownHooks() {
  for (auto hook : hooks) hook();
}

void ClearRunFailure() { failure_exit_code = 0; }

}  // namespace fake

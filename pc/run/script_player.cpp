/*
 * Keeps one script with an index into it and moves the index on as far as the given machine time
 * allows. AdvanceScript and CheckScriptScreen both go through advance, which hands steps to
 * run_step until one is not done; that step keeps its start mark and deadline for the next call.
 * The time keeper asks NextScriptUs and ScriptWatchesScreen how far time may run before the script
 * needs another turn.
 */
#include "pc/run/script_player.h"

#include <cstdio>

#include "pc/keyboard/keyboard_internal.h"
#include "pc/run/capture.h"
#include "pc/run/run_state.h"

namespace pc::detail {
namespace {

constexpr int UntilTimeoutExitCode = 125;

struct ScriptPlayer {
  KeyScript script;
  size_t next = 0;             // index of the step in progress
  bool step_started = false;
  uint64_t step_deadline_us = 0;  // end of a wait, time-out of an until
  bool running = false;        // re-entrancy guard (a capture scans out)
};

ScriptPlayer& player() {
  static ScriptPlayer p;
  return p;
}

[[noreturn]] void end_with_until_timeout(const ScriptStep& step) {
  std::fprintf(stderr, "vpc: key script line %d: \"%s\" not on the screen within %llu ms\n",
               step.line, step.text.c_str(), static_cast<unsigned long long>(step.ms));
  EndRun(UntilTimeoutExitCode);
}

// Runs the current step; true when it is done and the next may start.
bool run_step(const ScriptStep& step, uint64_t now, bool look_at_screen) {
  ScriptPlayer& p = player();
  if (!p.step_started) {
    p.step_started = true;
    // Counted from the call that starts the step, not from the end of the wait before it: 250 ms
    // begun at 1000000 us end at 1250000, and a late start moves the later steps too.
    p.step_deadline_us = now + step.ms * 1000;
    look_at_screen = true;  // an until looks once as soon as it begins
  }
  switch (step.kind) {
    case StepKind::Press:
      for (PcKey key : step.keys) PressPcKey(key);
      return true;
    case StepKind::Release:
      for (PcKey key : step.keys) ReleasePcKey(key);
      return true;
    case StepKind::Wait:
      return now >= p.step_deadline_us;
    case StepKind::Until:
      // The look comes before the time-out test, so text found right at the deadline still counts.
      if (look_at_screen && TextScreenShows(step.text)) return true;
      if (now >= p.step_deadline_us) end_with_until_timeout(step);
      return false;
    case StepKind::Shot:
      WriteShot(step.text);
      return true;
    case StepKind::Text:
      WriteTextDump(step.text);
      return true;
  }
  return true;
}

void advance(uint64_t now, bool look_at_screen) {
  ScriptPlayer& p = player();
  if (p.running) return;
  p.running = true;
  while (p.next < p.script.steps.size()) {
    if (!run_step(p.script.steps[p.next], now, look_at_screen)) break;
    p.next++;
    p.step_started = false;
  }
  p.running = false;
}

}  // namespace

void LoadScript(KeyScript script) {
  player() = ScriptPlayer{};
  player().script = std::move(script);
}

void AdvanceScript(uint64_t now_us, bool frame_boundary) { advance(now_us, frame_boundary); }

void CheckScriptScreen(uint64_t now_us) { advance(now_us, true); }

uint64_t NextScriptUs() {
  const ScriptPlayer& p = player();
  if (p.next >= p.script.steps.size()) return NoTimeUs;
  if (!p.step_started) return 0;  // due now
  const ScriptStep& step = p.script.steps[p.next];
  // For an until this is its time-out; the looks before it happen because the time keeper stops at
  // every frame end while ScriptWatchesScreen is true.
  if (step.kind == StepKind::Wait || step.kind == StepKind::Until) return p.step_deadline_us;
  return 0;
}

bool ScriptWatchesScreen() {
  const ScriptPlayer& p = player();
  return p.next < p.script.steps.size() && p.script.steps[p.next].kind == StepKind::Until;
}

bool ScriptUsedUp() { return player().next >= player().script.steps.size(); }

}  // namespace pc::detail

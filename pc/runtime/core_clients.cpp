// The core's clients, and what stands in for each before it connects.
#include "pc/runtime/core_clients.h"

#include <cstdio>
#include <cstdlib>

namespace pc::detail {
namespace {

constexpr int ScriptUsedUpExitCode = 124;

bool video_mode_set_without_run = false;

// Every pointer is filled, since the time keeper and interrupt controller call them without a null
// test.
KeyboardClient no_keyboard() {
  KeyboardClient k;
  k.interrupt_requested = [] { return false; };
  k.run_interrupt = [] {};
  k.next_repeat_us = [] { return NoTimeUs; };
  k.advance_repeat = [](uint64_t) {};
  // With false, the first WaitUntilUs would count as waiting for a key and, as no_run is headless
  // with its script used up, end the process.
  k.bios_handler_installed = [] { return true; };
  return k;
}

// A headless run without a script.
RunClient no_run() {
  RunClient r;
  r.advance_script = [](uint64_t, bool) {};
  r.next_script_us = [] { return NoTimeUs; };
  r.script_watches_screen = [] { return false; };
  // Starts the grace period in NoteIdlePoll: a failed poll 1000000 us or more after the first one
  // ends the process through note_waiting_for_key.
  r.script_used_up = [] { return true; };
  r.present_if_changed = [](uint64_t) {};
  r.present_first_frame = [](uint64_t) {};
  r.next_presentation_us = [](uint64_t, uint64_t, uint64_t) { return NoTimeUs; };
  r.poll_events = [] {};
  r.wait_events = [](uint64_t) { return false; };
  r.close_requested = [] { return false; };
  r.note_waiting_for_key = [] {
    std::fprintf(stderr, "vpc: the program waits for a key and no key script holds one\n");
    std::exit(ScriptUsedUpExitCode);
  };
  r.note_video_mode_set = [] { video_mode_set_without_run = true; };
  r.video_mode_was_set = [] { return video_mode_set_without_run; };
  r.end_run = [](int exit_code) { std::exit(exit_code); };
  return r;
}

KeyboardClient& keyboard() {
  static KeyboardClient k = no_keyboard();
  return k;
}

RunClient& run() {
  static RunClient r = no_run();
  return r;
}

}  // namespace

void ConnectKeyboard(const KeyboardClient& k) { keyboard() = k; }
const KeyboardClient& Keyboard() { return keyboard(); }

void ConnectRun(const RunClient& r) { run() = r; }
const RunClient& Run() { return run(); }

}  // namespace pc::detail

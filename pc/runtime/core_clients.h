// What the machine's core (time keeper, interrupt controller) drives, and
// how the parts above it connect themselves: the core knows them only
// through these records, so it depends on nothing above it.
//
// The keyboard connects when it is reset (ResetKeyboard), the VGA tells the
// frame rate whenever its timing changes, and the run (pc/machine.cpp)
// connects the key script, the presenter, the host display and the end of
// the run. Before the run connects, the core behaves as a headless run
// without a script: a program that waits for a key ends the process with
// 124, as it would end such a run.
#pragma once
#include <cstdint>

namespace pc::detail {

constexpr uint64_t NoTimeUs = UINT64_MAX;

// The keyboard controller: IRQ 1 and typematic repeat.
struct KeyboardClient {
  bool (*interrupt_requested)() = nullptr;
  void (*run_interrupt)() = nullptr;
  uint64_t (*next_repeat_us)() = nullptr;
  void (*advance_repeat)(uint64_t now_us) = nullptr;
  bool (*bios_handler_installed)() = nullptr;
};
void ConnectKeyboard(const KeyboardClient& keyboard);
const KeyboardClient& Keyboard();

// The refresh rate of the video card's current timing (70 Hz at power-on).
void SetFrameRateHz(int hz);
// The video card's change count (video memory and registers): part of the
// work that tells a busy program from an idle one (NoteIdlePoll).
void ConnectVideoWork(uint64_t (*change_count)());

// The run above the machine.
struct RunClient {
  bool headless = true;
  // The key script: steps due by `now_us` (`frame_boundary`: `until` looks).
  void (*advance_script)(uint64_t now_us, bool frame_boundary) = nullptr;
  uint64_t (*next_script_us)() = nullptr;
  bool (*script_watches_screen)() = nullptr;
  bool (*script_used_up)() = nullptr;
  // The presenter (window only).
  void (*present_if_changed)(uint64_t frame_number) = nullptr;
  // The program waits: the first picture since the display opened goes
  // out now, without waiting for the next frame boundary.
  void (*present_first_frame)(uint64_t frame_number) = nullptr;
  uint64_t (*next_presentation_us)(uint64_t frame_number, uint64_t frame_end_us,
                                   uint64_t frame_period_us) = nullptr;
  // The host display: take its events; sleep in its event wait (false when
  // there is no display to wait in); whether the user closed it.
  void (*poll_events)() = nullptr;
  bool (*wait_events)(uint64_t timeout_us) = nullptr;
  bool (*close_requested)() = nullptr;
  // The program waits for a key; the first video mode set; the end.
  void (*note_waiting_for_key)() = nullptr;
  void (*note_video_mode_set)() = nullptr;
  bool (*video_mode_was_set)() = nullptr;
  void (*end_run)(int exit_code) = nullptr;  // does not return
};
void ConnectRun(const RunClient& run);
const RunClient& Run();

}  // namespace pc::detail

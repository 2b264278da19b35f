// The pieces of the run and how they call each other: the key script
// (script_player.cpp), the presenter (presenter.cpp) and the captures
// (capture.cpp) are driven by the machine's time keeper through the run
// client (pc/runtime/core_clients.h) that machine.cpp connects; machine.cpp
// sets everything up from the settings and ends the run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/display/display.h"
#include "pc/runtime/core_clients.h"
#include "pc/runtime/machine_internal.h"

namespace pc::detail {

// ---- presenter.cpp ----
// The display of the run (owned by machine.cpp); null before start-up.
void SetRunDisplay(display::Display* display, bool headless);
display::Display* GetRunDisplay();
bool DisplayIsOpen();
// At a frame boundary: scan out and present when the picture may have
// changed (window only).
void PresentIfChanged(uint64_t frame_number);
// When the program waits: the first frame since the display opened, at
// once (its later frames keep to the frame boundaries).
void PresentFirstFrame(uint64_t frame_number);
// When the next frame boundary matters to the window (a pending change or
// the next blink phase); NoTimeUs when it does not.
uint64_t NextPresentationUs(uint64_t frame_number, uint64_t frame_end_us, uint64_t frame_period_us);

// ---- script_player.cpp ----
// Runs the steps that are due at `now_us`; `frame_boundary` says a new frame
// has begun (when `until` looks at the screen).
void AdvanceScript(uint64_t now_us, bool frame_boundary);
// The next machine time at which the script has something to do, NoTimeUs
// when it waits for the screen or is used up.
uint64_t NextScriptUs();
bool ScriptWatchesScreen();
bool ScriptUsedUp();

// ---- machine.cpp ----
// End the run: exit handlers, shutdown hooks, captures, terminal copy.
[[noreturn]] void EndRun(int exit_code);
// The display could not be reached although the program needs one.
[[noreturn]] void EndRunWithoutDisplay();
// Connect the run (key script, presenter, display, end) to the machine's
// core; RunProgram does it, and in-process tests that drive the machine.
void ConnectRunToMachine(bool headless);
// Power-on: every unit reset, the clock at 0 in `time_mode`, the BIOS's
// own mode 03h set (which is not the program's first mode set).
void PowerOnMachine(TimeMode time_mode);

}  // namespace pc::detail

// Start and end of a run on the virtual PC.
//
// RunProgram reads the VPC_* settings, chooses the display and the clock,
// powers the machine on (the BIOS sets mode 03h; that does not count as the
// program's mode set), runs the program and ends the run. Every way a run
// ends (return from main, Halt, the script used up, an `until` timing out,
// the window closed) goes through EndRun: exit handlers (last registered
// first, each once, even when one of them calls Halt), shutdown hooks,
// captures (last.* in headless runs), the terminal copy, then the exit.
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/console/terminal.h"
#include "pc/display/display.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/run/capture.h"
#include "pc/run/run_state.h"
#include "pc/run/script_player.h"
#include "pc/runtime/core_clients.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/settings/machine_settings.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"

namespace pc::detail {
namespace {

constexpr int ScriptUsedUpExitCode = 124;
constexpr int NoDisplayExitCode = 1;

struct Machine {
  std::unique_ptr<display::Display> display;
  bool headless = true;
  bool display_missing = false;
  // Whether a display server answers is asked only when the program first
  // needs the screen (its first mode set or key wait): starting the video
  // driver loads SDL, which a usage text should not pay for.
  bool display_unchecked = false;
  // Without a reachable display server, the terminal the program runs in
  // takes the window's place (the automatic choice).
  bool terminal_fallback = false;
  bool terminal = false;  // the display is the terminal
  bool video_mode_set = false;
  bool booting = false;
  bool ending = false;
  bool captures_written = false;
  bool terminal_written = false;
  int exit_code = 0;
  std::vector<ExitHandler> exit_handlers;
};

Machine& machine() {
  static Machine m;
  return m;
}

// Runs the end of the run; a Halt from an exit handler or hook comes back
// here and carries on with the handlers not yet run.
void run_end_sequence() {
  Machine& m = machine();
  m.ending = true;
  while (!m.exit_handlers.empty()) {
    ExitHandler handler = m.exit_handlers.back();
    m.exit_handlers.pop_back();
    handler();
  }
  RunShutdownHooks();
  if (m.exit_code == 0) m.exit_code = RunFailureExitCode();
  if (m.headless && !m.captures_written) {
    m.captures_written = true;
    WriteLastCaptures();
  }
  // The display goes first: a terminal display gives the terminal back
  // before the screen is copied to it.
  SetRunDisplay(nullptr, true);
  m.display.reset();
  if (m.video_mode_set && !m.terminal_written) {
    m.terminal_written = true;
    WriteScreenToTerminal();
  }
  std::fflush(stdout);
  std::fflush(stderr);
}

struct RunSettings {
  bool headless = false;
  bool display_missing = false;
  bool terminal = false;           // the terminal display
  bool terminal_fallback = false;  // the terminal if the window cannot open
  TimeMode time_mode = TimeMode::Real;
  KeyScript script;
  bool has_script = false;
  std::string capture_folder;
};

bool fail_setup(std::string& error, const std::string& message) {
  error = message;
  return false;
}

// The run's display, clock, script and capture folder from the settings.
bool choose_run(const MachineSettings& machine_settings, RunSettings& s, std::string& error) {
  const DisplayChoice choice = machine_settings.display;
  s.headless = choice == DisplayChoice::Headless;
  if (choice == DisplayChoice::Terminal) {
    s.terminal = true;
  } else if (!s.headless) {
    const bool server_named = display::DisplayServerNamed();
    const bool in_terminal = choice == DisplayChoice::Default && display::TerminalAvailable();
    s.terminal = in_terminal && !server_named;
    s.terminal_fallback = in_terminal && server_named;
    s.display_missing = !server_named && !s.terminal;
  }
  s.time_mode = s.headless ? TimeMode::Virtual : TimeMode::Real;
  if (machine_settings.clock == ClockChoice::Virtual) s.time_mode = TimeMode::Virtual;
  if (machine_settings.clock == ClockChoice::Real) s.time_mode = TimeMode::Real;

  if (!machine_settings.script_path.empty()) {
    std::string parse_error;
    if (!ParseKeyScript(machine_settings.script_text, s.script, parse_error)) {
      return fail_setup(error, "key script " + machine_settings.script_path + ", " + parse_error);
    }
    s.has_script = true;
  }

  s.capture_folder = machine_settings.capture_folder;
  if (s.capture_folder.empty() && s.has_script) s.capture_folder = std::string(1, '.');
  if (!s.capture_folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(s.capture_folder, ec);
    if (!std::filesystem::is_directory(s.capture_folder)) {
      return fail_setup(error, "cannot create the capture folder " + s.capture_folder);
    }
  }
  return true;
}

}  // namespace

void EndRun(int exit_code) {
  machine().exit_code = exit_code;
  run_end_sequence();
  std::exit(machine().exit_code);
}

void EndRunWithoutDisplay() {
  std::fprintf(stderr,
               "vpc: no display: this program needs a screen, but no display server can be "
               "reached (DISPLAY / WAYLAND_DISPLAY) and it does not run in a terminal.\n"
               "vpc: choose one: VPC_DISPLAY=window (a display server), VPC_DISPLAY=terminal "
               "(standard input and output a terminal, also over SSH) or VPC_DISPLAY=headless "
               "(with VPC_SCRIPT=FILE for the keys; see README, \"Running headless\").\n");
  machine().display_missing = false;  // the exit handlers may still set a mode
  EndRun(NoDisplayExitCode);
}

namespace {

// True when the run wants a window and no display server answers; the
// window display then gives way to the terminal one (automatic choice, run
// from a terminal) or to the headless one.
bool display_is_missing() {
  Machine& m = machine();
  if (m.display_unchecked) {
    m.display_unchecked = false;
    if (m.terminal_fallback && !display::IsWindowAvailable()) {
      m.terminal = true;
      m.display = display::CreateTerminalDisplay();
      SetRunDisplay(m.display.get(), false);
    } else if (!m.terminal_fallback && !display::IsWindowAvailable()) {
      m.display_missing = true;
      m.display = display::CreateHeadlessDisplay();
      SetRunDisplay(m.display.get(), true);
    }
  }
  return m.display_missing;
}

void note_video_mode_set() {
  Machine& m = machine();
  if (m.booting) return;
  if (display_is_missing()) EndRunWithoutDisplay();
  if (m.video_mode_set) return;
  m.video_mode_set = true;
  if (m.display && !m.headless) {
    m.display->Open();
    // Nobody can have closed a window that is just opening: a close request
    // now means it could not be opened.
    if (m.display->CloseRequested()) {
      std::fprintf(stderr, "vpc: the %s could not be opened; to run without one: VPC_DISPLAY=headless\n",
                   m.terminal ? "terminal display" : "window");
      EndRun(NoDisplayExitCode);
    }
  }
}

bool video_mode_was_set() { return machine().video_mode_set; }

void note_waiting_for_key() {
  Machine& m = machine();
  if (display_is_missing()) EndRunWithoutDisplay();
  CheckScriptScreen(NowUs());
  // An exit handler that waits for a key is cut short the same way, and the
  // end of the run goes on with the exit code it already has.
  if (m.headless && ScriptUsedUp()) EndRun(m.ending ? m.exit_code : ScriptUsedUpExitCode);
}

}  // namespace

void PowerOnMachine(TimeMode time_mode) {
  Machine& m = machine();
  ResetInterruptController();
  ResetKeyboard();
  vga::Reset();
  ResetTimeKeeper(time_mode);
  m.video_mode_set = false;
  m.booting = true;
  SetVideoMode(0x03);
  m.booting = false;
}

void ConnectRunToMachine(bool headless) {
  machine().headless = headless;
  RunClient run;
  run.headless = headless;
  run.advance_script = AdvanceScript;
  run.next_script_us = NextScriptUs;
  run.script_watches_screen = ScriptWatchesScreen;
  run.script_used_up = ScriptUsedUp;
  run.present_if_changed = PresentIfChanged;
  run.present_first_frame = PresentFirstFrame;
  run.next_presentation_us = NextPresentationUs;
  run.poll_events = [] {
    if (display::Display* d = GetRunDisplay()) d->PollEvents();
  };
  run.wait_events = [](uint64_t timeout_us) {
    display::Display* d = GetRunDisplay();
    if (d == nullptr) return false;
    d->WaitEvents(timeout_us);
    return true;
  };
  run.close_requested = [] {
    display::Display* d = GetRunDisplay();
    return d != nullptr && d->CloseRequested();
  };
  run.note_waiting_for_key = note_waiting_for_key;
  run.note_video_mode_set = note_video_mode_set;
  run.video_mode_was_set = video_mode_was_set;
  run.end_run = EndRun;
  ConnectRun(run);
}

}  // namespace pc::detail

namespace pc {

int RunProgram(int argc, char** argv, ProgramMain program_main) {
  using namespace detail;
  MachineSettings machine_settings;
  RunSettings settings;
  std::string error;
  if (!ReadMachineSettings(machine_settings, error) || !choose_run(machine_settings, settings, error)) {
    std::fprintf(stderr, "vpc: %s\n", error.c_str());
    return SetupFailedExitCode;
  }
  SetSettings(machine_settings);
  Machine& m = machine();
  ConnectRunToMachine(settings.headless);
  m.display_missing = settings.display_missing;
  m.display_unchecked = !settings.headless && !settings.display_missing && !settings.terminal;
  m.terminal_fallback = settings.terminal_fallback;
  m.terminal = settings.terminal;
  if (settings.headless || settings.display_missing) {
    m.display = display::CreateHeadlessDisplay();
  } else if (settings.terminal) {
    m.display = display::CreateTerminalDisplay();
  } else {
    m.display = display::CreateWindowDisplay();
  }
  SetRunDisplay(m.display.get(), settings.headless || settings.display_missing);
  SetCaptureFolder(settings.capture_folder);
  LoadScript(std::move(settings.script));
  PowerOnMachine(settings.time_mode);

  m.exit_code = program_main(argc, argv);
  run_end_sequence();
  return m.exit_code;
}

void Halt(int exit_code) { detail::EndRun(exit_code); }

void AddExitHandler(ExitHandler handler) { detail::machine().exit_handlers.push_back(handler); }

}  // namespace pc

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
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pc/display/display.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/runtime/capture.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/runtime_state.h"
#include "pc/runtime/script_player.h"
#include "pc/runtime/terminal.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"

namespace pc::detail {
namespace {

constexpr int ScriptUsedUpExitCode = 124;
// The run could not be set up (bad VPC_* setting, unreadable script).
constexpr int SetupFailedExitCode = 126;
constexpr int NoDisplayExitCode = 1;

struct Machine {
  std::unique_ptr<display::Display> display;
  bool headless = true;
  bool display_missing = false;
  // Whether a display server answers is asked only when the program first
  // needs the screen (its first mode set or key wait): starting the video
  // driver loads SDL, which a usage text should not pay for.
  bool display_unchecked = false;
  bool video_mode_set = false;
  bool booting = false;
  bool ending = false;
  bool captures_written = false;
  bool terminal_written = false;
  int exit_code = 0;
  std::vector<ExitHandler> exit_handlers;
  std::vector<ShutdownHook> shutdown_hooks;
};

Machine& machine() {
  static Machine m;
  return m;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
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
  while (!m.shutdown_hooks.empty()) {
    ShutdownHook hook = m.shutdown_hooks.back();
    m.shutdown_hooks.pop_back();
    hook();
  }
  if (m.headless && !m.captures_written) {
    m.captures_written = true;
    WriteLastCaptures();
  }
  if (m.video_mode_set && !m.terminal_written) {
    m.terminal_written = true;
    WriteScreenToTerminal();
  }
  SetRunDisplay(nullptr, true);
  m.display.reset();
  std::fflush(stdout);
  std::fflush(stderr);
}

struct RunSettings {
  bool headless = false;
  bool display_missing = false;
  TimeMode time_mode = TimeMode::Real;
  KeyScript script;
  bool has_script = false;
  std::string capture_folder;
};

bool fail_setup(std::string& error, const std::string& message) {
  error = message;
  return false;
}

bool read_settings(RunSettings& s, std::string& error) {
  std::string display = environment("VPC_DISPLAY");
  if (display == "headless") {
    s.headless = true;
  } else if (display == "window" || display.empty()) {
    s.headless = false;
    s.display_missing = !display::DisplayServerNamed();
  } else {
    return fail_setup(error, "VPC_DISPLAY must be \"headless\" or \"window\", not \"" + display + "\"");
  }
  s.time_mode = s.headless ? TimeMode::Virtual : TimeMode::Real;
  std::string clock = environment("VPC_CLOCK");
  if (clock == "virtual") {
    s.time_mode = TimeMode::Virtual;
  } else if (clock == "real") {
    s.time_mode = TimeMode::Real;
  } else if (!clock.empty()) {
    return fail_setup(error, "VPC_CLOCK must be \"virtual\" or \"real\", not \"" + clock + "\"");
  }

  std::string script_path = environment("VPC_SCRIPT");
  if (!script_path.empty()) {
    std::ifstream in(script_path, std::ios::binary);
    if (!in) return fail_setup(error, "cannot read the key script " + script_path);
    std::stringstream text;
    text << in.rdbuf();
    std::string parse_error;
    if (!ParseKeyScript(text.str(), s.script, parse_error)) {
      return fail_setup(error, "key script " + script_path + ", " + parse_error);
    }
    s.has_script = true;
  }

  s.capture_folder = environment("VPC_CAPTURE");
  if (s.capture_folder.empty() && s.has_script) s.capture_folder = ".";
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
               "vpc: no display: this program needs a window, but no display server can be "
               "reached (DISPLAY / WAYLAND_DISPLAY).\n"
               "vpc: to run it without a window: VPC_DISPLAY=headless (with VPC_SCRIPT=FILE for "
               "the keys; see README, \"Running headless\").\n");
  machine().display_missing = false;  // the exit handlers may still set a mode
  EndRun(NoDisplayExitCode);
}

bool IsHeadless() { return machine().headless; }

namespace {

// True when the run wants a window and no display server answers; the
// window display then gives way to the headless one.
bool display_is_missing() {
  Machine& m = machine();
  if (m.display_unchecked) {
    m.display_unchecked = false;
    if (!display::IsWindowAvailable()) {
      m.display_missing = true;
      m.display = display::CreateHeadlessDisplay();
      SetRunDisplay(m.display.get(), true);
    }
  }
  return m.display_missing;
}

}  // namespace

void NoteVideoModeSet() {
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
      std::fprintf(stderr, "vpc: the window could not be opened; to run without one: "
                           "VPC_DISPLAY=headless\n");
      EndRun(NoDisplayExitCode);
    }
  }
}

bool VideoModeWasSet() { return machine().video_mode_set; }

void NoteWaitingForKey() {
  Machine& m = machine();
  if (display_is_missing()) EndRunWithoutDisplay();
  CheckScriptScreen(NowUs());
  // An exit handler that waits for a key is cut short the same way, and the
  // end of the run goes on with the exit code it already has.
  if (m.headless && ScriptUsedUp()) EndRun(m.ending ? m.exit_code : ScriptUsedUpExitCode);
}

void AddShutdownHook(ShutdownHook hook) { machine().shutdown_hooks.push_back(hook); }

}  // namespace pc::detail

namespace pc {

int RunProgram(int argc, char** argv, ProgramMain program_main) {
  using namespace detail;
  RunSettings settings;
  std::string error;
  if (!read_settings(settings, error)) {
    std::fprintf(stderr, "vpc: %s\n", error.c_str());
    return SetupFailedExitCode;
  }
  Machine& m = machine();
  m.headless = settings.headless;
  m.display_missing = settings.display_missing;
  m.display_unchecked = !settings.headless && !settings.display_missing;
  if (settings.headless || settings.display_missing) {
    m.display = display::CreateHeadlessDisplay();
  } else {
    m.display = display::CreateWindowDisplay();
  }
  SetRunDisplay(m.display.get(), settings.headless || settings.display_missing);
  SetCaptureFolder(settings.capture_folder);
  LoadScript(std::move(settings.script));

  ResetInterruptController();
  ResetKeyboard();
  vga::Reset();
  ResetTimeKeeper(settings.time_mode);
  m.booting = true;
  SetVideoMode(0x03);
  m.booting = false;

  m.exit_code = program_main(argc, argv);
  run_end_sequence();
  return m.exit_code;
}

void Halt(int exit_code) { detail::EndRun(exit_code); }

void AddExitHandler(ExitHandler handler) { detail::machine().exit_handlers.push_back(handler); }

}  // namespace pc

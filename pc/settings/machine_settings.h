// The machine's settings: every VPC_* variable of the environment, read and
// checked once when a run starts (pc::RunProgram), then only looked up.
//
// A value the machine does not take ends the run before the program starts,
// with exit code 126 and a message that names the setting and the values it
// takes. The units never read the environment themselves.
//
//   VPC_DISPLAY   headless | window | terminal (unset: the window when a
//                 display server answers, else the terminal when standard
//                 input and output are one)
//   VPC_CLOCK     virtual | real (unset: virtual when headless)
//   VPC_SCRIPT    key script: a regular file of at most MaxScriptBytes
//   VPC_CAPTURE   capture folder (created when missing)
//   VPC_ADAPTER   vga | cga (unset: vga)
//   VPC_DOS       the DOS version reported, MAJOR.MINOR (unset: 7.10)
//   VPC_MEMORY    free conventional memory in bytes, 0..655360 (unset: 600000)
//   VPC_DRIVES    LETTER=/host/folder,... (unset: the host's mount table)
//   VPC_SOUND     auto | off | silent | wav:PATH (unset: off when headless,
//                 else auto)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc::detail {

enum class DisplayChoice : uint8_t { Default, Headless, Window, Terminal };
enum class ClockChoice : uint8_t { Default, Virtual, Real };
enum class AdapterKind : uint8_t { Vga, Cga };

struct DriveMapping {
  char letter = 'C';      // upper case
  std::string host_root;  // absolute host folder
};

constexpr uint64_t MaxScriptBytes = 4u << 20;
constexpr uint32_t MaxConventionalMemory = 655360;

struct MachineSettings {
  DisplayChoice display = DisplayChoice::Default;
  ClockChoice clock = ClockChoice::Default;
  std::string script_path;  // empty: no script
  std::string script_text;  // the script file's contents
  std::string capture_folder;
  AdapterKind adapter = AdapterKind::Vga;
  uint8_t dos_major = 7;
  uint8_t dos_minor = 10;  // hundredths: 7.10 is 7 and 10
  uint32_t free_memory = 600000;
  bool drives_given = false;  // VPC_DRIVES set: `drives` replaces the hard drives
  std::vector<DriveMapping> drives;
  std::string sound;  // empty: the default of the clock
};

// Reads every VPC_* variable. False with a message naming the setting and
// the values it takes when one of them is not valid.
bool ReadMachineSettings(MachineSettings& settings, std::string& error);

// The settings of this run: those RunProgram read, or (for unit tests that
// run no program) read from the environment on first use, a bad value
// ending the process with 126 there too.
const MachineSettings& Settings();
// Replace the run's settings (RunProgram; tests that try another machine).
void SetSettings(const MachineSettings& settings);
// Read the environment again into the run's settings (tests that change
// VPC_* between cases).
void ReloadSettings();

// The exit code of a run whose settings or script are not valid.
constexpr int SetupFailedExitCode = 126;

}  // namespace pc::detail

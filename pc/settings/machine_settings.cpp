/*
 * Turns the process environment into one checked record of settings and keeps it for the run.
 * Reading starts from the defaults and takes the variables in a fixed order, stopping at the first
 * bad value, so later ones go unreported. The record sits in a function-local optional: the first
 * lookup fills it from the environment unless it was set before, and a reload replaces it. On
 * those two paths a bad value prints its message and exits the process, while a direct read only
 * returns false.
 */
#include "pc/settings/machine_settings.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace pc::detail {
namespace {

// An unset variable and an empty one both give "", so either keeps the default.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The result is false in every case, so a caller can return it directly.
bool fail(std::string& error, const char* name, const std::string& value, const char* takes) {
  error = std::string(name) + " must be " + takes + ", not \"" + value + "\"";
  return false;
}

// Empty text is refused, which makes "7." a bad version. The cast is needed because isdigit is
// undefined for negative char values.
bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "7.10", "7.1" (= 7.10), "4.0", "6.22", "10": MAJOR[.MINOR], major 0..255,
// minor one or two digits.
bool parse_dos_version(const std::string& text, MachineSettings& s) {
  const size_t dot = text.find('.');
  const std::string_view major = std::string_view(text).substr(0, dot);
  const std::string_view minor = dot == std::string::npos ? std::string_view("0") : std::string_view(text).substr(dot + 1);
  // The length limits keep atoi in range. "1.2.3" fails here, since its minor part "2.3" holds a
  // dot.
  if (!all_digits(major) || major.size() > 3 || !all_digits(minor) || minor.size() > 2) return false;
  const int major_value = std::atoi(std::string(major).c_str());
  int minor_value = std::atoi(std::string(minor).c_str());
  if (major_value > 255) return false;
  // One digit counts tenths: "3.3" gives 30, while "3.03" gives 3.
  if (minor.size() == 1) minor_value *= 10;
  s.dos_major = static_cast<uint8_t>(major_value);
  s.dos_minor = static_cast<uint8_t>(minor_value);
  return true;
}

bool parse_memory(const std::string& text, MachineSettings& s) {
  // Seven digits cannot overflow strtoul; leading zeros count towards the seven.
  if (!all_digits(text) || text.size() > 7) return false;
  const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
  if (value > MaxConventionalMemory) return false;
  s.free_memory = static_cast<uint32_t>(value);
  return true;
}

// LETTER=/folder items separated by commas; each letter once.
bool parse_drives(const std::string& text, MachineSettings& s) {
  std::string_view remaining = text;
  while (!remaining.empty()) {
    const size_t comma = remaining.find(',');
    const std::string_view item = remaining.substr(0, comma);
    // One trailing comma is accepted, as nothing remains after it; an empty item elsewhere, as in
    // "C=/a,,D=/b", fails the next check.
    remaining = comma == std::string_view::npos ? std::string_view{} : remaining.substr(comma + 1);
    if (item.size() < 3 || item[1] != '=' || item[2] != '/') return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
    if (letter < 'A' || letter > 'Z') return false;
    // Letters are compared in upper case, so "c=/a,C=/b" is refused as a duplicate.
    for (const DriveMapping& d : s.drives)
      if (d.letter == letter) return false;
    s.drives.push_back(DriveMapping{letter, std::string(item.substr(2))});
  }
  s.drives_given = true;
  return !s.drives.empty();
}

bool valid_sound(const std::string& text) {
  // "wav:" alone is four characters long and is refused, because a path must follow.
  return text == "auto" || text == "off" || text == "silent" || (text.rfind("wav:", 0) == 0 && text.size() > 4);
}

// The script must be a regular file of a bounded size: a FIFO, a device or
// a folder would block the run, read without end or run as nothing.
bool read_script(const std::string& path, MachineSettings& s, std::string& error) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes.
  if (stat(path.c_str(), &info) != 0) {
    error = "VPC_SCRIPT: cannot read the key script " + path;
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "VPC_SCRIPT must name a regular file (a key script), not \"" + path + "\"";
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > MaxScriptBytes) {
    error = "VPC_SCRIPT must be a key script of at most " + std::to_string(MaxScriptBytes >> 20) +
            " MB, not \"" + path + "\" (" + std::to_string(info.st_size) + " bytes)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "VPC_SCRIPT: cannot read the key script " + path;
    return false;
  }
  // Read in pieces: a script is a few lines, and a buffer of the largest
  // size would cost a thousand page faults on every run.
  std::string text;
  char piece[16384];
  // The last short piece sets the stream's fail state but still has a count, so the loop tests
  // gcount rather than the stream. The text can pass the limit by at most one piece.
  while (text.size() <= MaxScriptBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<size_t>(in.gcount()));
  if (text.size() > MaxScriptBytes) {  // grew while being read
    error = "VPC_SCRIPT must be a key script of at most " + std::to_string(MaxScriptBytes >> 20) + " MB";
    return false;
  }
  s.script_path = path;
  s.script_text = std::move(text);
  return true;
}

std::optional<MachineSettings>& run_settings() {
  static std::optional<MachineSettings> settings;
  return settings;
}

void read_or_exit() {
  MachineSettings s;
  std::string error;
  if (!ReadMachineSettings(s, error)) {
    std::fprintf(stderr, "vpc: %s\n", error.c_str());
    std::exit(SetupFailedExitCode);
  }
  // Reached only after a full successful read, so a failed one never replaces the settings in use.
  run_settings() = std::move(s);
}

}  // namespace

bool ReadMachineSettings(MachineSettings& s, std::string& error) {
  // Clears what the caller passed in; after a failure the record holds the values accepted so far.
  s = MachineSettings{};
  const std::string display = environment("VPC_DISPLAY");
  if (display == "headless") {
    s.display = DisplayChoice::Headless;
  } else if (display == "window") {
    s.display = DisplayChoice::Window;
  } else if (display == "terminal") {
    s.display = DisplayChoice::Terminal;
  } else if (!display.empty()) {
    return fail(error, "VPC_DISPLAY", display, "\"headless\", \"window\" or \"terminal\"");
  }
  const std::string clock = environment("VPC_CLOCK");
  if (clock == "virtual") {
    s.clock = ClockChoice::Virtual;
  } else if (clock == "real") {
    s.clock = ClockChoice::Real;
  } else if (!clock.empty()) {
    return fail(error, "VPC_CLOCK", clock, "\"virtual\" or \"real\"");
  }
  const std::string adapter = environment("VPC_ADAPTER");
  if (adapter == "cga") {
    s.adapter = AdapterKind::Cga;
  } else if (!adapter.empty() && adapter != "vga") {
    return fail(error, "VPC_ADAPTER", adapter, "\"vga\" or \"cga\"");
  }
  const std::string dos = environment("VPC_DOS");
  if (!dos.empty() && !parse_dos_version(dos, s))
    return fail(error, "VPC_DOS", dos, "a DOS version MAJOR.MINOR such as 7.10 or 3.30");
  const std::string memory = environment("VPC_MEMORY");
  if (!memory.empty() && !parse_memory(memory, s))
    return fail(error, "VPC_MEMORY", memory, "a number of bytes from 0 to 655360");
  const std::string drives = environment("VPC_DRIVES");
  if (!drives.empty() && !parse_drives(drives, s))
    return fail(error, "VPC_DRIVES", drives, "LETTER=/host/folder items separated by commas, each letter once");
  s.sound = environment("VPC_SOUND");
  if (!s.sound.empty() && !valid_sound(s.sound))
    return fail(error, "VPC_SOUND", s.sound, "\"auto\", \"off\", \"silent\" or \"wav:PATH\"");
  const std::string script = environment("VPC_SCRIPT");
  // read_script words its own errors, so fail is not used here.
  if (!script.empty() && !read_script(script, s, error)) return false;
  s.capture_folder = environment("VPC_CAPTURE");
  return true;
}

// The reference stays valid after a later set or reload, but then shows the new values.
const MachineSettings& Settings() {
  if (!run_settings()) read_or_exit();
  return *run_settings();
}

// Stores a copy without checking it; done before the first lookup, it keeps the environment from
// being read.
void SetSettings(const MachineSettings& settings) { run_settings() = settings; }

void ReloadSettings() { read_or_exit(); }

}  // namespace pc::detail

// End-to-end test support: run a real program binary headless with a key
// script, then look at what it left (exit code, standard output, the
// captured screens).
//
//   e2e::HeadlessRun run;
//   run.program = e2e::BinaryPath("ormu");      // build/ormu
//   run.script = "until Scrollback\nkey F1\ntext help\n";
//   e2e::RunResult result = e2e::RunHeadless(run);
//   EXPECT_EQ(result.exit_code, 124);            // script used up
//   e2e::Screen help = result.ReadScreen("help"); // help.txt + help.cells
//   EXPECT_TRUE(help.Contains("Scrollback: ON"));
//
// Every run gets a fresh folder (under the system's temporary folder) with
// the script, the captures (VPC_CAPTURE) and, unless `working_dir` is given,
// the program's working directory. Runs are killed after `time_limit_s`
// (exit code 137), so a hanging program fails its test instead of the
// whole suite. Captures: last.txt / last.cells / last.png when the program
// ends, plus every `shot` and `text` of the script (see the README's
// "Running headless").
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

struct HeadlessRun {
  std::string program;                 // path of the binary
  std::vector<std::string> args;
  std::string script;                  // key script text (empty: no keys)
  std::vector<std::pair<std::string, std::string>> env;  // extra variables
  std::string working_dir;             // empty: a fresh folder of the run
  int time_limit_s = 120;
  // Run on a pseudo-terminal (through script(1)), as from an interactive
  // shell: standard output is then a terminal (colours on), standard error
  // arrives in `stdout_text` too, and lines end in "\r\n".
  bool on_terminal = false;
};

// A captured text screen: NAME.txt (UTF-8 lines) and NAME.cells (raw bytes).
struct Screen {
  int columns = 0;
  int rows = 0;
  std::vector<std::string> lines;   // one per row, trailing spaces dropped
  std::vector<uint8_t> cells;       // character, attribute; row by row
  bool valid() const { return rows > 0; }

  // 1-based column and row, as the programs count them.
  uint8_t CharAt(int column, int row) const;
  uint8_t AttrAt(int column, int row) const;
  // Where `utf8_text` begins (1-based column, row), first match from the top.
  std::optional<std::pair<int, int>> Find(std::string_view utf8_text) const;
  bool Contains(std::string_view utf8_text) const { return Find(utf8_text).has_value(); }
  // Row `row` (1-based) as UTF-8 text, "" when out of range.
  std::string Line(int row) const;
};

struct RunResult {
  int exit_code = -1;
  std::string stdout_text;
  std::string stderr_text;
  std::string run_dir;       // the run's own folder: removed with the last copy
  std::shared_ptr<const void> run_dir_owner;
  std::string capture_dir;   // VPC_CAPTURE of the run
  std::string working_dir;

  Screen ReadScreen(const std::string& name = "last") const;
  // The raw bytes of a capture file ("help.txt", "last.png"); "" if missing.
  std::string ReadCapture(const std::string& file_name) const;
  bool HasCapture(const std::string& file_name) const;
};

RunResult RunHeadless(const HeadlessRun& run);

// A path in the build folder ("ormu", "tests/pc_runtime/runtime_probe").
std::string BinaryPath(const std::string& relative);
// A path in the source folder ("data/demo").
std::string SourcePath(const std::string& relative);
// A new empty folder under the system's temporary folder; removed when the
// test process ends with every test passed (kept after a failure).
std::string MakeTempDir(const std::string& tag);
// Holds `folder`: it is removed, with all in it, when the last holder lets
// go (kept when E2E_KEEP_FOLDERS is set, to look at after a test). Runs
// leave pictures and files of up to a hundred megabytes; thousands of runs
// a day would fill the disk.
std::shared_ptr<const void> RemovedAtEnd(const std::string& folder);
// `text` in the shell's single quotes (embedded quotes closed and escaped).
std::string ShellQuoted(const std::string& text);
// The lines of `text`, without their "\n".
std::vector<std::string> SplitLines(const std::string& text);
// Reads a whole file ("" when missing).
std::string ReadFile(const std::string& path);

}  // namespace e2e

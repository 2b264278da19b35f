/*
 * Runs a program through the shell and gathers what it leaves behind. RunHeadless writes the key
 * script into a new folder, builds one quoted command line that sends output and exit code to
 * files there, waits for it to end and loads those files into a RunResult. Screens are read from
 * the capture folder only when asked for, so a copy of the result must still be alive then.
 * MakeTempDir lists each folder in a registry cleared at process exit, while RemovedAtEnd can
 * remove one sooner, with its last holder.
 */
#include "tests/support/e2e_support.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {
namespace {

namespace fs = std::filesystem;


void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}


size_t count_code_points(std::string_view s) {
  size_t n = 0;
  for (char c : s) {
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

// The shell's single quotes, with embedded quotes closed and escaped.
std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') {
      // Ends the quoted part, adds an escaped quote and opens a new part: it's becomes 'it'\''s'.
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

// A final "\n" adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a", "",
// "b". ReadScreen takes its row count from this.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}


std::string BinaryPath(const std::string& relative) { return std::string(ORMU_BINARY_DIR) + "/" + relative; }
std::string SourcePath(const std::string& relative) { return std::string(ORMU_SOURCE_DIR) + "/" + relative; }

namespace {

// Every run folder of this test process, for the ones no holder removed
// earlier (RemovedAtEnd). They go when the process ends with every test
// passed; after a failure, or with E2E_KEEP_FOLDERS set, they stay for a
// look, and their names are said on standard error.
class TempDirRegistry {
 public:
  void Add(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    dirs_.push_back(dir);
  }
  ~TempDirRegistry() {
    const bool keep = testing::UnitTest::GetInstance()->Failed() || std::getenv("E2E_KEEP_FOLDERS") != nullptr;
    for (const std::string& dir : dirs_) {
      if (keep) {
        std::cerr << "e2e: kept " << dir << "\n";
      } else {
        std::error_code ignored;
        // Deleting a folder's contents needs write and search permission on it, which a test may
        // have taken away. Errors are ignored, also for folders a holder has already removed.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
      }
    }
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> dirs_;
};

TempDirRegistry& temp_dirs() {
  // The test framework's instance is made first so that it is still there
  // when the registry is destroyed at exit.
  testing::UnitTest::GetInstance();
  static TempDirRegistry registry;
  return registry;
}

}  // namespace

std::string MakeTempDir(const std::string& tag) {
  TempDirRegistry& registry = temp_dirs();
  static std::atomic<unsigned> counter{0};
  static std::mt19937_64 random(std::random_device{}() ^
                                static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (;;) {
    fs::path dir = fs::temp_directory_path() /
                   ("e2e-" + tag + "-" + std::to_string(random() % 1000000000) + "-" + std::to_string(counter++));
    std::error_code ec;
    // False when the folder already exists, for instance from another test process; the loop then
    // tries a new name, so two callers do not share a folder.
    if (fs::create_directories(dir, ec)) {
      registry.Add(dir.string());
      return dir.string();
    }
  }
}

std::shared_ptr<const void> RemovedAtEnd(const std::string& folder) {
  if (std::getenv("E2E_KEEP_FOLDERS") != nullptr) return nullptr;
  // The pointer owns a heap copy of the path, not the folder's contents. The deleter runs once,
  // when the last copy goes, and must cast back to the string type before it can read and delete
  // it.
  return std::shared_ptr<const void>(new std::string(folder), [](const void* held) {
    const auto* path = static_cast<const std::string*>(held);
    std::error_code ignored;
    fs::remove_all(*path, ignored);
    delete path;
  });
}

// A missing file and an empty one look the same to the caller; HasCapture tells them apart for
// captures.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

RunResult RunHeadless(const HeadlessRun& run) {
  RunResult result;
  result.run_dir = MakeTempDir(fs::path(run.program).filename().string());
  result.run_dir_owner = RemovedAtEnd(result.run_dir);
  result.capture_dir = result.run_dir + "/capture";
  // A working directory given by the caller lies outside the run folder's ownership, so it
  // outlives the result.
  result.working_dir = run.working_dir.empty() ? result.run_dir + "/work" : run.working_dir;
  fs::create_directories(result.capture_dir);
  fs::create_directories(result.working_dir);
  const std::string script_path = result.run_dir + "/script.txt";
  write_file(script_path, run.script);

  std::string command = "cd " + ShellQuoted(result.working_dir) + " && env VPC_DISPLAY=headless" +
                        " VPC_SCRIPT=" + ShellQuoted(script_path) + " VPC_CAPTURE=" + ShellQuoted(result.capture_dir);
  // Name and value are quoted as one word, so spaces in a value survive. These follow the VPC_
  // settings above, and env(1) lets the last assignment of a name win.
  for (const auto& [name, value] : run.env) command += " " + ShellQuoted(name + "=" + value);
  std::string program = ShellQuoted(run.program);
  for (const std::string& arg : run.args) program += " " + ShellQuoted(arg);
  // script(1) takes its command as a single argument, so the already quoted program line is quoted
  // once more. Its -e option hands on the program's exit code.
  if (run.on_terminal) program = "script -qefc " + ShellQuoted(program) + " /dev/null";
  // With the status preserved, a run killed by signal 9 reports 128 + 9 = 137.
  command += " timeout --preserve-status -s KILL " + std::to_string(run.time_limit_s) + " " + program;
  // Standard input is empty, so the program cannot wait on the tester's keyboard. The ";" before
  // echo records the code after a failure too.
  command += " </dev/null >" + ShellQuoted(result.run_dir + "/stdout.txt") + " 2>" +
             ShellQuoted(result.run_dir + "/stderr.txt") + "; echo $? >" + ShellQuoted(result.run_dir + "/exit_code");
  std::system(("sh -c " + ShellQuoted(command)).c_str());

  result.stdout_text = ReadFile(result.run_dir + "/stdout.txt");
  result.stderr_text = ReadFile(result.run_dir + "/stderr.txt");
  std::string code = ReadFile(result.run_dir + "/exit_code");
  // Without a recorded code the result keeps its initial -1.
  if (!code.empty()) result.exit_code = std::atoi(code.c_str());
  return result;
}

std::string RunResult::ReadCapture(const std::string& file_name) const {
  return ReadFile(capture_dir + "/" + file_name);
}

bool RunResult::HasCapture(const std::string& file_name) const {
  return fs::exists(capture_dir + "/" + file_name);
}

Screen RunResult::ReadScreen(const std::string& name) const {
  Screen screen;
  std::string cells = ReadCapture(name + ".cells");
  screen.lines = SplitLines(ReadCapture(name + ".txt"));
  screen.rows = static_cast<int>(screen.lines.size());
  screen.cells.assign(cells.begin(), cells.end());
  // Each cell takes two bytes, so 4000 bytes in 25 rows give 4000 / (2 * 25) = 80 columns. A
  // missing text capture leaves rows at 0, which valid() reports, and the test avoids dividing by
  // zero.
  if (screen.rows > 0) screen.columns = static_cast<int>(cells.size()) / (2 * screen.rows);
  return screen;
}

uint8_t Screen::CharAt(int column, int row) const {
  if (column < 1 || row < 1 || column > columns || row > rows) return 0;
  // With 80 columns, column 3 of row 25 is at byte 2 * (24 * 80 + 2) = 3844, its attribute at
  // 3845.
  return cells[2 * ((row - 1) * columns + (column - 1))];
}

uint8_t Screen::AttrAt(int column, int row) const {
  if (column < 1 || row < 1 || column > columns || row > rows) return 0;
  return cells[2 * ((row - 1) * columns + (column - 1)) + 1];
}

// Searches row by row, so text that runs over a line end is not found.
std::optional<std::pair<int, int>> Screen::Find(std::string_view utf8_text) const {
  for (size_t row = 0; row < lines.size(); ++row) {
    size_t at = lines[row].find(utf8_text);
    if (at != std::string::npos) {
      int column = static_cast<int>(count_code_points(std::string_view(lines[row]).substr(0, at))) + 1;
      return std::make_pair(column, static_cast<int>(row) + 1);
    }
  }
  return std::nullopt;
}

std::string Screen::Line(int row) const {
  if (row < 1 || row > rows) return "";
  return lines[row - 1];
}

}  // namespace e2e

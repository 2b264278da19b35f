/*
 * Runs a program inside a private tmux session and compares what its pane shows with a headless
 * screen. A test may write a configuration first, then starts the program, which gets a fresh
 * folder and session and is waited for until its ready text appears; after that keys are typed and
 * screens compared. The session lives inside the run's folder, so it is ended before the folder is
 * removed.
 */
#include "tests/pc_terminal_display/terminal_run.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "shell/config.h"

namespace terminal_e2e {

// A skip here keeps the test body from running, but TearDown still runs, with no session and an
// empty `dir`.
void TerminalRun::SetUp() {
  if (!TmuxSession::Works()) GTEST_SKIP() << "tmux cannot run here";
}

void TerminalRun::TearDown() {
  tmux.reset();
  for (const std::string& folder : {dir, ormu.drive_c, ormu.config_home})
    if (!folder.empty()) std::filesystem::remove_all(folder);
}

void TerminalRun::UseNoDelay(int palette) {
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  config.Palette = static_cast<uint8_t>(palette);
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  // The record is binary, so the length is passed explicitly; otherwise the string would end at
  // the first zero byte.
  ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
}

// The settings reach a shell as plain words separated by spaces, so the folder paths in them must
// hold no spaces or quotes.
bool TerminalRun::StartOrmu(const std::string& colours) {
  return StartProgram(e2e::BinaryPath("ormu"), ormu.drive_c,
                      "XDG_CONFIG_HOME=" + ormu.config_home + " VPC_DRIVES=C=" + ormu.drive_c + " VPC_SOUND=off",
                      "Scrollback", colours);
}

bool TerminalRun::StartProgram(const std::string& program, const std::string& working_dir,
                               const std::string& settings, const std::string& ready, const std::string& colours) {
  tmux.reset();
  if (!dir.empty()) std::filesystem::remove_all(dir);
  dir = e2e::MakeTempDir("terminal-run");
  tmux = std::make_unique<TmuxSession>(dir, TerminalScript(program, working_dir, settings, dir, colours));
  if (!tmux->started()) {
    // GTEST_SKIP returns without a value, which a bool function cannot do; the lambda takes that
    // return and the false follows separately.
    [] { GTEST_SKIP() << "tmux cannot start a session here"; }();
    return false;
  }
  if (!tmux->WaitFor(ready)) {
    ADD_FAILURE() << "no \"" << ready << "\" on the terminal:\n" << tmux->Capture();
    return false;
  }
  return true;
}

int TerminalRun::ProgramPid() const { return std::atoi(e2e::ReadFile(dir + "/pid").c_str()); }

void TerminalRun::Type(const std::string& keys, int pause_ms) const {
  tmux->SendKeys(keys);
  std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
}

void ExpectSameScreen(const TmuxSession& tmux, const e2e::Screen& headless, int animated_column) {
  ASSERT_TRUE(headless.valid());
  const std::vector<std::string> pane = e2e::SplitLines(tmux.Capture());
  // Must stop the function when it fails, since the loop below indexes `pane` by the headless
  // rows.
  ASSERT_GE(pane.size(), static_cast<size_t>(headless.rows));
  for (int row = 1; row <= headless.rows; ++row) {
    EXPECT_EQ(TrimRight(FirstColumns(pane[row - 1], animated_column - 1)),
              TrimRight(FirstColumns(headless.Line(row), animated_column - 1)))
        << "row " << row;
  }
  // This is a second capture, later than the text above, so the screen must be at rest when the
  // function is called.
  const auto cells = ParsePane(tmux.Capture(true));
  std::map<uint8_t, PaneColour> foreground_of, background_of;
  int checked = 0;
  for (int row = 1; row <= headless.rows && row <= static_cast<int>(cells.size()); ++row) {
    for (int column = 1; column < animated_column && column <= static_cast<int>(cells[row - 1].size()); ++column) {
      const PaneCell& cell = cells[row - 1][column - 1];
      const uint8_t attribute = headless.AttrAt(column, row);
      // emplace keeps an existing entry, so the first cell with an attribute sets its colour and
      // later ones are held to it. If attribute 31 first shows on index 4, another cell of 31 on
      // index 0 fails.
      const auto bg = background_of.emplace(attribute, cell.bg).first;
      EXPECT_EQ(bg->second, cell.bg) << "attribute " << int(attribute) << " at " << column << "," << row;
      if (cell.glyph == U' ') continue;  // a blank's foreground does not show
      const auto fg = foreground_of.emplace(attribute, cell.fg).first;
      EXPECT_EQ(fg->second, cell.fg) << "attribute " << int(attribute) << " at " << column << "," << row;
      ++checked;
    }
  }
  // Keeps a nearly blank screen from passing: at least 21 visible characters in at least 3
  // attributes are needed.
  EXPECT_GT(checked, 20);
  EXPECT_GT(foreground_of.size(), 2u);
}

}  // namespace terminal_e2e

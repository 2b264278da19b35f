// The fixture of the end-to-end runs on the terminal display: ormu's
// folders (drive C: with the test's files, a configuration home), a
// folder of the run, and the tmux session the program runs in. Skipped
// where tmux cannot run; everything goes when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/pc_terminal_display/tmux_session.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace terminal_e2e {

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the configuration: the default one with viewers that glide in
  // at once (Delay 0) and the palette theme `palette`.
  void UseNoDelay(int palette = 0);

  // Starts ormu in a new session (ending the one before) and waits for its
  // browser. False, with the test skipped or failed, when it did not come.
  bool StartOrmu(const std::string& colours = TrueColours);
  // The same for any program: `settings` are NAME=VALUE pairs, `ready` the
  // text its first screen shows.
  bool StartProgram(const std::string& program, const std::string& working_dir, const std::string& settings,
                    const std::string& ready, const std::string& colours = TrueColours);
  // The program's process id (its pid file), 0 when unknown.
  int ProgramPid() const;
  // The keys, then a moment for the program to take them.
  void Type(const std::string& keys, int pause_ms = 300) const;

  shell_e2e::OrmuFixture ormu;
  std::string dir;  // the run's files: the script, pid, exit code, stty
  std::unique_ptr<TmuxSession> tmux;
};

// The pane's characters are the headless screen's, row by row, but for
// the columns from `animated_column` on (an animation on its own clock);
// every attribute on the screen is shown in one pair of colours.
void ExpectSameScreen(const TmuxSession& tmux, const e2e::Screen& headless, int animated_column = 81);

}  // namespace terminal_e2e

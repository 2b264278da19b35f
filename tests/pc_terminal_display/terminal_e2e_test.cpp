// ormu and kwazapp on the terminal display in a real terminal emulator
// (tmux, see terminal_run.h). The characters must be those of the headless
// run's capture of the same screen, every attribute must have one pair of
// colours, and the terminal must be as it was after the run ends, normally
// or by a signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/pc_terminal_display/terminal_run.h"

namespace terminal_e2e {
namespace {

TEST_F(TerminalRun, TheBrowserAnAnsiViewAndTheHelpShowTheHeadlessScreensAndTheEndGivesTheTerminalBack) {
  ormu.AddFile("HELLO.ANS", "\x1b[1;33mHELLO \x1b[44mWORLD\x1b[0m \x1b[31m\xb0\xb1\xb2\xdb\x1b[0m\r\n"
                            "\x1b[5;32mblinking\x1b[0m \x01\x02\x03 line two\r\n");
  UseNoDelay();
  const e2e::RunResult headless = ormu.Run(
      "until Scrollback\ntext browser\nkey End\nkey Enter\nwait 1500\ntext view\nkey Esc\nuntil Scrollback\n"
      "wait 500\nkey F1\nwait 3000\ntext help\nkey Esc\n");
  if (!StartOrmu()) return;

  // The browser's right edge (columns 79-80) animates on its own clock.
  ExpectSameScreen(*tmux, headless.ReadScreen("browser"), 79);
  Type("End");
  Type("Enter", 0);
  ASSERT_TRUE(tmux->WaitFor("HELLO")) << tmux->Capture();
  ExpectSameScreen(*tmux, headless.ReadScreen("view"));
  // iCE colours (the default): attribute bit 7 brightens, nothing blinks.
  EXPECT_EQ(tmux->Capture(true).find("\x1b[5m"), std::string::npos);

  Type("Escape", 0);
  ASSERT_TRUE(tmux->WaitFor("Scrollback")) << tmux->Capture();
  Type("F1", 0);
  ASSERT_TRUE(tmux->WaitFor("Notes from the Programmer")) << tmux->Capture();
  ExpectSameScreen(*tmux, headless.ReadScreen("help"));
  Type("Escape", 0);
  ASSERT_TRUE(tmux->WaitFor("Scrollback")) << tmux->Capture();
  Type("Escape");
  Type("y", 0);
  ASSERT_TRUE(tmux->WaitFor("TERMINAL-BACK", 30)) << tmux->Capture();
  EXPECT_EQ(e2e::ReadFile(dir + "/exit-code"), "0\n");
  EXPECT_EQ(e2e::ReadFile(dir + "/stty-after"), e2e::ReadFile(dir + "/stty-before"));
}

TEST_F(TerminalRun, HangUpAndTerminateGiveTheTerminalBack) {
  ormu.AddFile("A.ASC", "a picture\r\n");
  for (int signal_number : {SIGHUP, SIGTERM}) {
    if (!StartOrmu()) return;
    const int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal_number), 0);
    ASSERT_TRUE(tmux->WaitFor("TERMINAL-BACK")) << tmux->Capture();
    // Ended by the signal itself (the shell's 128 + n), the terminal as it was.
    EXPECT_EQ(e2e::ReadFile(dir + "/exit-code"), std::to_string(128 + signal_number) + "\n");
    const std::string before = e2e::ReadFile(dir + "/stty-before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(e2e::ReadFile(dir + "/stty-after"), before) << "signal " << signal_number;
    // Back on the normal screen: the browser is gone.
    EXPECT_EQ(tmux->Capture().find("Scrollback"), std::string::npos) << tmux->Capture();
  }
}

// Lines "LINE 001" to "LINE nnn".
std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    char line[48];
    std::snprintf(line, sizeof line, "\x1b[%dmLINE %03d\x1b[0m\r\n", 31 + i % 7, i);
    text += line;
  }
  return text;
}

// The viewer scrolls: the terminal scrolls with it and draws only the rows
// that come in; what it shows is still the headless screen.
TEST_F(TerminalRun, AScrolledViewShowsTheHeadlessScreen) {
  ormu.AddFile("TALL.ANS", numbered_lines(80));
  UseNoDelay();
  const e2e::RunResult headless =
      ormu.Run("until Scrollback\nkey End\nkey Enter\nwait 1500\nkey PgUp\nwait 1500\ntext page\n"
               "key Down\nwait 1500\ntext down\n");
  if (!StartOrmu()) return;
  Type("End");
  Type("Enter", 0);
  ASSERT_TRUE(tmux->WaitFor("LINE 080")) << tmux->Capture();
  for (const char* key : {"PageUp", "Down"}) {
    Type(key, 1500);
    ASSERT_TRUE(tmux->WaitFor("LINE")) << tmux->Capture();
    ExpectSameScreen(*tmux, headless.ReadScreen(key == std::string("Down") ? "down" : "page"));
  }
}

// A BIN picture of 160 columns and all attributes in the text view, then panned to its right
// half and paged to its end: the keys are held, as the view polls them.
TEST_F(TerminalRun, ABinViewInTextModeShowsTheHeadlessScreen) {
  std::string bin;
  const std::string shapes = "ab\xb0\xb1\xb2\xdb\xdc\xdf\x03\x04\x0e\xc4\xcd\xba\xfe";
  for (int row = 1; row <= 40; ++row) {
    char label[2][8];
    std::snprintf(label[0], sizeof label[0], "R%02d", row);
    std::snprintf(label[1], sizeof label[1], "S%02d", row);
    for (int column = 0; column < 160; ++column) {
      const int in_half = column % 80;
      bin += in_half < 3 ? label[column / 80][in_half] : shapes[static_cast<size_t>(row + column) % shapes.size()];
      const int attribute = (row * 16 + column * 7) & 0xFF;
      bin += static_cast<char>(attribute == 0x1A ? 0x1B : attribute);  // 1Ah would end the file
    }
  }
  ormu.AddFile("WIDE.BIN", bin + shell_e2e::SauceTail("Bin", "ormu", 5, 80));
  const e2e::RunResult headless = ormu.Run(
      "until Scrollback\nkey End\nkey Enter\nwait 1000\ntext first\nkey End\nwait 500\nkey PgDn\nwait 500\n"
      "text moved\n");
  if (!StartOrmu()) return;
  Type("End");
  Type("Enter", 0);
  ASSERT_TRUE(tmux->WaitFor("R25")) << tmux->Capture();
  ExpectSameScreen(*tmux, headless.ReadScreen("first"));
  Type("End", 1000);
  Type("PageDown", 1000);
  ASSERT_TRUE(tmux->WaitFor("S40")) << tmux->Capture();
  ExpectSameScreen(*tmux, headless.ReadScreen("moved"));
}

// kwazapp's application form, typed into from the terminal.
TEST_F(TerminalRun, KwazappsFormShowsTheHeadlessScreen) {
  const std::string work = ormu.drive_c;  // any folder: removed with the fixture
  std::filesystem::copy_file(e2e::BinaryPath("thrash.dat"), work + "/thrash.dat");
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("kwazapp");
  run.script = "until ..pause..\nwait 1000\nkey Enter\nuntil location\nwait 1200\ntype abc\nkey Enter\nwait 1000\n"
               "text form\n";
  run.working_dir = work;
  run.env = {{"VPC_SOUND", "silent"}};
  const e2e::RunResult headless = e2e::RunHeadless(run);

  if (!StartProgram(e2e::BinaryPath("kwazapp"), work, "VPC_SOUND=silent", "..pause..")) return;
  Type("Enter", 0);
  ASSERT_TRUE(tmux->WaitFor("location")) << tmux->Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Type("abc");
  Type("Enter", 1000);
  ASSERT_TRUE(tmux->WaitFor("abc")) << tmux->Capture();
  ExpectSameScreen(*tmux, headless.ReadScreen("form"));
}

TEST_F(TerminalRun, AResizeRedrawsAtOnceAndASmallTerminalShowsWholeRows) {
  ormu.AddFile("A.ASC", "a picture\r\n");
  const e2e::RunResult headless = ormu.Run("until Scrollback\ntext browser\n");
  const e2e::Screen browser = headless.ReadScreen("browser");
  if (!StartOrmu()) return;

  tmux->Command("resize-window -t t -x 100 -y 20");
  ASSERT_TRUE(tmux->WaitFor("Diskette")) << tmux->Capture();
  const std::vector<std::string> small = e2e::SplitLines(tmux->Capture());
  ASSERT_EQ(small.size(), 20u);
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(TrimRight(FirstColumns(small[row - 1], 78)), TrimRight(FirstColumns(browser.Line(row), 78)))
        << "row " << row;
  }
  EXPECT_EQ(small[0].find("Scrollback"), std::string::npos);  // row 25 is not shown

  tmux->Command("resize-window -t t -x 80 -y 25");
  ASSERT_TRUE(tmux->WaitFor("Scrollback")) << tmux->Capture();
  ExpectSameScreen(*tmux, browser, 79);
}

TEST_F(TerminalRun, ASuspendGivesTheTerminalBackAndContinuingDrawsAgain) {
  ormu.AddFile("A.ASC", "a picture\r\n");
  if (!StartOrmu()) return;
  const int pid = ProgramPid();
  ASSERT_GT(pid, 0);
  std::string pane_tty = tmux->Command("display-message -p -t t '#{pane_tty}'");
  while (!pane_tty.empty() && pane_tty.back() == '\n') pane_tty.pop_back();
  const std::string before = e2e::ReadFile(dir + "/stty-before");

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(RunCommand("stty -a -F " + pane_tty), before);
  EXPECT_EQ(tmux->Capture().find("Scrollback"), std::string::npos) << tmux->Capture();

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(tmux->WaitFor("Scrollback")) << tmux->Capture();
  EXPECT_NE(RunCommand("stty -a -F " + pane_tty), before);  // raw again
  // Still answering keys.
  Type("F1", 0);
  EXPECT_TRUE(tmux->WaitFor("Notes from the Programmer")) << tmux->Capture();

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux->WaitFor("TERMINAL-BACK")) << tmux->Capture();
  EXPECT_EQ(e2e::ReadFile(dir + "/stty-after"), before);
}

TEST_F(TerminalRun, AScreenAtRestSendsNothing) {
  ormu.AddFile("STILL.ANS", "\x1b[1;36ma still picture\x1b[0m\r\n");
  UseNoDelay();
  if (!StartOrmu()) return;
  Type("End");
  Type("Enter", 0);
  ASSERT_TRUE(tmux->WaitFor("a still picture")) << tmux->Capture();
  // Everything the program writes from now on.
  const std::string log = dir + "/written";
  tmux->Command("pipe-pane -O -t t " + e2e::ShellQuoted("cat > " + log));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  tmux->Command("pipe-pane -t t");
  EXPECT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(e2e::ReadFile(log).size(), 0u);
}

}  // namespace
}  // namespace terminal_e2e

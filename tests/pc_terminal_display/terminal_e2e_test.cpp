// ormu and kwazapp on the terminal display in a real terminal emulator: tmux runs it in
// a detached 80x25 session, `send-keys` types, `capture-pane` reads the
// cells (and with -e their colours) back. The characters must be those of
// the headless run's capture of the same screen, every attribute must have
// one pair of colours, and the terminal must be as it was after the run
// ends, normally or by a signal. Skipped where tmux cannot run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/utf8.h"
#include "shell/config.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace {

using shell_e2e::OrmuFixture;

std::string run_command(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One detached tmux server and session of 80x25 running `script` (sh).
class TmuxSession {
 public:
  static bool Works() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // The server's socket is in `folder` (removed with it).
  TmuxSession(const std::string& folder, const std::string& script) : socket_(folder + "/tmux.socket") {
    const std::string path = folder + "/session.sh";
    std::ofstream(path) << script;
    started_ = std::system((tmux() + " new-session -d -x 80 -y 25 -s t " + e2e::ShellQuoted("sh " + path)).c_str()) == 0;
    if (started_) server_pid_ = std::atoi(run_command(tmux() + " display-message -p '#{pid}' 2>/dev/null").c_str());
  }
  // The server goes, and with it the program in its pane (SIGHUP), even
  // when the test has already removed the folder of the socket.
  ~TmuxSession() {
    std::system((tmux() + " kill-server >/dev/null 2>&1").c_str());
    if (server_pid_ > 0) kill(server_pid_, SIGTERM);
  }
  bool started() const { return started_; }

  std::string Capture(bool colours = false) const {
    return run_command(tmux() + " capture-pane -p" + (colours ? " -e" : "") + " -t t 2>/dev/null");
  }
  // Tmux's own commands on the session ("resize-window -x 100 -y 30").
  std::string Command(const std::string& command) const {
    return run_command(tmux() + " " + command + " 2>/dev/null");
  }
  void SendKeys(const std::string& keys) const {
    std::system((tmux() + " send-keys -t t " + keys).c_str());
  }
  // Waits until the pane shows `text` and then stays the same for a moment.
  bool WaitFor(const std::string& text, int seconds = 20) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string last;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string now = Capture();
      if (now.find(text) != std::string::npos && now == last) return true;
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return false;
  }

 private:
  std::string tmux() const { return "tmux -S " + e2e::ShellQuoted(socket_) + " -f /dev/null"; }
  std::string socket_;
  bool started_ = false;
  pid_t server_pid_ = 0;
};

// The script that runs `program` on the terminal display in `working_dir`
// with the `settings` (NAME=VALUE ...), then notes the exit code and the
// terminal's settings in `dir`.
std::string terminal_script(const std::string& program, const std::string& working_dir, const std::string& settings,
                            const std::string& dir) {
  return "cd " + e2e::ShellQuoted(working_dir) + "\n"
         "stty -a > " + e2e::ShellQuoted(dir + "/stty-before") + "\n"
         "sh -c 'echo $$ > " + dir + "/pid; exec env -u DISPLAY -u WAYLAND_DISPLAY VPC_DISPLAY=terminal "
         "COLORTERM=truecolor " + settings + " " + program + "'\n"
         "echo $? > " + e2e::ShellQuoted(dir + "/exit-code") + "\n"
         "stty -a > " + e2e::ShellQuoted(dir + "/stty-after") + "\n"
         "echo TERMINAL-BACK\n"
         "sleep 60\n";
}

// ormu in the fixture's folders.
std::string ormu_script(const OrmuFixture& ormu, const std::string& dir) {
  return terminal_script(e2e::BinaryPath("ormu"), ormu.drive_c,
                         "XDG_CONFIG_HOME=" + ormu.config_home + " VPC_DRIVES=C=" + ormu.drive_c + " VPC_SOUND=off",
                         dir);
}

// Parses capture-pane -e output: each cell's glyph and its 24-bit colours.
struct ColourCell {
  char32_t glyph = U' ';
  uint32_t fg = 0, bg = 0;
};
std::vector<std::vector<ColourCell>> parse_coloured(const std::string& text) {
  std::vector<std::vector<ColourCell>> rows;
  uint32_t fg = 0, bg = 0;  // tmux carries the colours over from line to line
  for (const std::string& line : e2e::SplitLines(text)) {
    std::vector<ColourCell> row;
    size_t i = 0;
    while (i < line.size()) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const size_t end = line.find('m', i);
        std::vector<int> p;
        std::string number;
        for (size_t j = i + 2; j <= end; ++j) {
          if (line[j] == ';' || line[j] == 'm') {
            p.push_back(number.empty() ? 0 : std::stoi(number));
            number.clear();
          } else {
            number += line[j];
          }
        }
        for (size_t k = 0; k < p.size(); ++k) {
          if ((p[k] == 38 || p[k] == 48) && k + 4 < p.size() && p[k + 1] == 2) {
            const uint32_t rgb = static_cast<uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]);
            (p[k] == 38 ? fg : bg) = rgb;
            k += 4;
          } else if (p[k] == 0) {
            fg = bg = 0;
          }
        }
        i = end + 1;
        continue;
      }
      const char32_t glyph = utf8::DecodeAt(line, i);  // moves past the character
      row.push_back({glyph, fg, bg});
    }
    rows.push_back(row);
  }
  return rows;
}

// The first `columns` characters of a UTF-8 line.
std::string first_columns(const std::string& line, int columns) {
  size_t position = 0;
  for (int i = 0; i < columns && position < line.size(); ++i) utf8::DecodeAt(line, position);
  return line.substr(0, position);
}

// The pane's characters are the headless screen's, row by row, but for
// the columns from `animated_column` on (an animation on its own clock);
// every attribute on the screen is shown in one pair of colours.
void expect_same_screen(const TmuxSession& tmux, const e2e::Screen& headless, int animated_column = 81) {
  ASSERT_TRUE(headless.valid());
  const std::vector<std::string> pane = e2e::SplitLines(tmux.Capture());
  ASSERT_GE(pane.size(), static_cast<size_t>(headless.rows));
  for (int row = 1; row <= headless.rows; ++row) {
    EXPECT_EQ(trim_right(first_columns(pane[row - 1], animated_column - 1)),
              trim_right(first_columns(headless.Line(row), animated_column - 1)))
        << "row " << row;
  }
  const auto cells = parse_coloured(tmux.Capture(true));
  std::map<uint8_t, uint32_t> foreground_of, background_of;
  int checked = 0;
  for (int row = 1; row <= headless.rows && row <= static_cast<int>(cells.size()); ++row) {
    for (int column = 1; column < animated_column && column <= static_cast<int>(cells[row - 1].size()); ++column) {
      const ColourCell& cell = cells[row - 1][column - 1];
      const uint8_t attribute = headless.AttrAt(column, row);
      const auto [bg, first_bg] = background_of.emplace(attribute, cell.bg);
      EXPECT_EQ(bg->second, cell.bg) << "attribute " << int(attribute) << " at " << column << "," << row;
      if (cell.glyph == U' ') continue;  // a blank's foreground does not show
      const auto [fg, first_fg] = foreground_of.emplace(attribute, cell.fg);
      EXPECT_EQ(fg->second, cell.fg) << "attribute " << int(attribute) << " at " << column << "," << row;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
  EXPECT_GT(foreground_of.size(), 2u);
}

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Works()) GTEST_SKIP() << "tmux cannot run here";
  }
};

TEST_F(TerminalRun, TheBrowserAnAnsiViewAndTheHelpShowTheHeadlessScreensAndTheEndGivesTheTerminalBack) {
  OrmuFixture ormu;
  ormu.AddFile("HELLO.ANS", "\x1b[1;33mHELLO \x1b[44mWORLD\x1b[0m \x1b[31m\xb0\xb1\xb2\xdb\x1b[0m\r\n"
                            "\x1b[5;32mblinking\x1b[0m \x01\x02\x03 line two\r\n");
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));

  const e2e::RunResult headless = ormu.Run(
      "until Scrollback\ntext browser\nkey End\nkey Enter\nwait 1500\ntext view\nkey Esc\nuntil Scrollback\n"
      "wait 500\nkey F1\nwait 3000\ntext help\nkey Esc\n");
  const std::string dir = e2e::MakeTempDir("terminal-run");
  TmuxSession tmux(dir, ormu_script(ormu, dir));
  if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";

  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  // The browser's right edge (columns 79-80) animates on its own clock.
  expect_same_screen(tmux, headless.ReadScreen("browser"), 79);
  tmux.SendKeys("End");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("HELLO")) << tmux.Capture();
  expect_same_screen(tmux, headless.ReadScreen("view"));
  // iCE colours (the default): attribute bit 7 brightens, nothing blinks.
  EXPECT_EQ(tmux.Capture(true).find("\x1b[5m"), std::string::npos);

  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  tmux.SendKeys("F1");
  ASSERT_TRUE(tmux.WaitFor("Notes from the Programmer")) << tmux.Capture();
  expect_same_screen(tmux, headless.ReadScreen("help"));
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  tmux.SendKeys("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys("y");
  ASSERT_TRUE(tmux.WaitFor("TERMINAL-BACK", 30)) << tmux.Capture();
  EXPECT_EQ(e2e::ReadFile(dir + "/exit-code"), "0\n");
  EXPECT_EQ(e2e::ReadFile(dir + "/stty-after"), e2e::ReadFile(dir + "/stty-before"));
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(dir);
}

TEST_F(TerminalRun, HangUpAndTerminateGiveTheTerminalBack) {
  for (int signal_number : {SIGHUP, SIGTERM}) {
    OrmuFixture ormu;
    ormu.AddFile("A.ASC", "a picture\r\n");
    const std::string dir = e2e::MakeTempDir("terminal-run");
    TmuxSession tmux(dir, ormu_script(ormu, dir));
    if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";
    ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
    const int pid = std::atoi(e2e::ReadFile(dir + "/pid").c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal_number), 0);
    ASSERT_TRUE(tmux.WaitFor("TERMINAL-BACK")) << tmux.Capture();
    // Ended by the signal itself (the shell's 128 + n), the terminal as it was.
    EXPECT_EQ(e2e::ReadFile(dir + "/exit-code"), std::to_string(128 + signal_number) + "\n");
    const std::string before = e2e::ReadFile(dir + "/stty-before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(e2e::ReadFile(dir + "/stty-after"), before) << "signal " << signal_number;
    // Back on the normal screen: the browser is gone.
    EXPECT_EQ(tmux.Capture().find("Scrollback"), std::string::npos) << tmux.Capture();
    std::filesystem::remove_all(ormu.drive_c);
    std::filesystem::remove_all(dir);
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
  OrmuFixture ormu;
  ormu.AddFile("TALL.ANS", numbered_lines(80));
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
  const e2e::RunResult headless =
      ormu.Run("until Scrollback\nkey End\nkey Enter\nwait 1500\nkey PgUp\nwait 1500\ntext page\n"
               "key Down\nwait 1500\ntext down\n");
  const std::string dir = e2e::MakeTempDir("terminal-run");
  TmuxSession tmux(dir, ormu_script(ormu, dir));
  if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  tmux.SendKeys("End");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("LINE 080")) << tmux.Capture();
  for (const char* key : {"PageUp", "Down"}) {
    tmux.SendKeys(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(tmux.WaitFor("LINE")) << tmux.Capture();
    expect_same_screen(tmux, headless.ReadScreen(key == std::string("Down") ? "down" : "page"));
  }
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(dir);
}

// kwazapp's application form, typed into from the terminal.
TEST_F(TerminalRun, KwazappsFormShowsTheHeadlessScreen) {
  const std::string work = e2e::MakeTempDir("kwazapp-terminal");
  std::filesystem::copy_file(e2e::BinaryPath("thrash.dat"), work + "/thrash.dat");
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("kwazapp");
  run.script = "until ..pause..\nwait 1000\nkey Enter\nuntil location\nwait 1200\ntype abc\nkey Enter\nwait 1000\n"
               "text form\n";
  run.working_dir = work;
  run.env = {{"VPC_SOUND", "silent"}};
  const e2e::RunResult headless = e2e::RunHeadless(run);

  const std::string dir = e2e::MakeTempDir("terminal-run");
  TmuxSession tmux(dir, terminal_script(e2e::BinaryPath("kwazapp"), work, "VPC_SOUND=silent", dir));
  if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor("..pause..")) << tmux.Capture();
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("location")) << tmux.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  tmux.SendKeys("abc");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys("Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_TRUE(tmux.WaitFor("abc")) << tmux.Capture();
  expect_same_screen(tmux, headless.ReadScreen("form"));
  std::filesystem::remove_all(work);
  std::filesystem::remove_all(dir);
}

TEST_F(TerminalRun, AResizeRedrawsAtOnceAndASmallTerminalShowsWholeRows) {
  OrmuFixture ormu;
  ormu.AddFile("A.ASC", "a picture\r\n");
  const e2e::RunResult headless = ormu.Run("until Scrollback\ntext browser\n");
  const e2e::Screen browser = headless.ReadScreen("browser");
  const std::string dir = e2e::MakeTempDir("terminal-run");
  TmuxSession tmux(dir, ormu_script(ormu, dir));
  if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();

  tmux.Command("resize-window -t t -x 100 -y 20");
  ASSERT_TRUE(tmux.WaitFor("Diskette")) << tmux.Capture();
  const std::vector<std::string> small = e2e::SplitLines(tmux.Capture());
  ASSERT_EQ(small.size(), 20u);
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(trim_right(first_columns(small[row - 1], 78)), trim_right(first_columns(browser.Line(row), 78)))
        << "row " << row;
  }
  EXPECT_EQ(small[0].find("Scrollback"), std::string::npos);  // row 25 is not shown

  tmux.Command("resize-window -t t -x 80 -y 25");
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  expect_same_screen(tmux, browser, 79);
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(dir);
}

TEST_F(TerminalRun, ASuspendGivesTheTerminalBackAndContinuingDrawsAgain) {
  OrmuFixture ormu;
  ormu.AddFile("A.ASC", "a picture\r\n");
  const std::string dir = e2e::MakeTempDir("terminal-run");
  TmuxSession tmux(dir, ormu_script(ormu, dir));
  if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  const int pid = std::atoi(e2e::ReadFile(dir + "/pid").c_str());
  ASSERT_GT(pid, 0);
  std::string pane_tty = tmux.Command("display-message -p -t t '#{pane_tty}'");
  while (!pane_tty.empty() && pane_tty.back() == '\n') pane_tty.pop_back();
  const std::string before = e2e::ReadFile(dir + "/stty-before");

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(run_command("stty -a -F " + pane_tty), before);
  EXPECT_EQ(tmux.Capture().find("Scrollback"), std::string::npos) << tmux.Capture();

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  EXPECT_NE(run_command("stty -a -F " + pane_tty), before);  // raw again
  // Still answering keys.
  tmux.SendKeys("F1");
  EXPECT_TRUE(tmux.WaitFor("Notes from the Programmer")) << tmux.Capture();

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitFor("TERMINAL-BACK")) << tmux.Capture();
  EXPECT_EQ(e2e::ReadFile(dir + "/stty-after"), before);
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(dir);
}

TEST_F(TerminalRun, AScreenAtRestSendsNothing) {
  OrmuFixture ormu;
  ormu.AddFile("STILL.ANS", "\x1b[1;36ma still picture\x1b[0m\r\n");
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
  const std::string dir = e2e::MakeTempDir("terminal-run");
  TmuxSession tmux(dir, ormu_script(ormu, dir));
  if (!tmux.started()) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor("Scrollback")) << tmux.Capture();
  tmux.SendKeys("End");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("a still picture")) << tmux.Capture();
  // Everything the program writes from now on.
  const std::string log = dir + "/written";
  tmux.Command("pipe-pane -O -t t " + e2e::ShellQuoted("cat > " + log));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  tmux.Command("pipe-pane -t t");
  EXPECT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(e2e::ReadFile(log).size(), 0u);
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(dir);
}

}  // namespace

// Whole runs of the probe program through the end-to-end support library:
// exit codes, the script contract, captures, the terminal and determinism.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/e2e_support.h"

namespace {

e2e::RunResult run_probe(const std::string& scenario, const std::string& script,
                         std::vector<std::pair<std::string, std::string>> env = {}) {
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("tests/pc_runtime/runtime_probe");
  run.args = {scenario};
  run.script = script;
  run.env = std::move(env);
  return e2e::RunHeadless(run);
}

TEST(RuntimeRun, KeysReachTheProgramAndItsExitCodeIsTheRunsCode) {
  e2e::RunResult r = run_probe("keys", "key a Alt-X\nkey Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("key 1E61 at 0\n"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("key 2D00 at 40\n"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("key 011B at 80\n"), std::string::npos) << r.stderr_text;
  EXPECT_TRUE(r.ReadScreen().Contains("Key 011B count 3"));
  EXPECT_TRUE(r.HasCapture("last.png"));
}

TEST(RuntimeRun, ScriptUsedUpWhileWaitingForAKeyEndsWith124) {
  e2e::RunResult r = run_probe("keys", "key a\n");
  EXPECT_EQ(r.exit_code, 124) << r.stderr_text;
  e2e::Screen last = r.ReadScreen();
  ASSERT_TRUE(last.valid());
  EXPECT_EQ(last.columns, 80);
  EXPECT_EQ(last.rows, 25);
  EXPECT_EQ(last.Line(1), "Ready: Scrollback: ON");
  EXPECT_EQ(last.Find("count 1"), std::make_pair(10, 3));
  EXPECT_EQ(last.AttrAt(1, 1), 0x07);

  // No script at all: used up from the start.
  EXPECT_EQ(run_probe("keys", "").exit_code, 124);
}

TEST(RuntimeRun, UntilWaitsForTextAndTimesOutWith125) {
  e2e::RunResult seen = run_probe("keys", "until Scrollback: ON\ntext ready\nkey Esc\n");
  EXPECT_EQ(seen.exit_code, 0) << seen.stderr_text;
  EXPECT_TRUE(seen.ReadScreen("ready").Contains("Ready: Scrollback: ON"));

  e2e::RunResult missing = run_probe("keys", "# nothing shows this\nuntil Not on screen 500\nkey Esc\n");
  EXPECT_EQ(missing.exit_code, 125);
  EXPECT_NE(missing.stderr_text.find("line 2"), std::string::npos) << missing.stderr_text;
  EXPECT_TRUE(missing.HasCapture("last.txt"));
}

TEST(RuntimeRun, GraphicsModeScreensHaveAPictureButNoText) {
  e2e::RunResult r = run_probe("graphics", "wait 100\ntext g\nshot g\n");
  EXPECT_EQ(r.exit_code, 124);
  EXPECT_TRUE(r.HasCapture("g.txt"));
  EXPECT_EQ(r.ReadCapture("g.txt"), "");
  EXPECT_EQ(r.ReadCapture("g.cells"), "");
  EXPECT_FALSE(r.ReadScreen("g").valid());
  std::string png = r.ReadCapture("g.png");
  ASSERT_GT(png.size(), 24u);
  // PNG header: width and height (big-endian) at bytes 16 and 20.
  auto be32 = [&](size_t at) {
    return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 480u);
  EXPECT_EQ(r.stdout_text, "");  // no text screen to leave in the terminal
}

TEST(RuntimeRun, SameScriptGivesTheSameRun) {
  const char* script = "wait 333\nkey x\npress a\nwait 1200\nrelease a\nshot mid\nkey Esc\n";
  e2e::RunResult first = run_probe("keys", script);
  e2e::RunResult second = run_probe("keys", script);
  ASSERT_EQ(first.exit_code, 0) << first.stderr_text;
  EXPECT_EQ(first.stderr_text, second.stderr_text);
  EXPECT_EQ(first.ReadCapture("last.cells"), second.ReadCapture("last.cells"));
  EXPECT_EQ(first.ReadCapture("mid.png"), second.ReadCapture("mid.png"));
  EXPECT_NE(first.stderr_text.find("key 2D78 at 333\n"), std::string::npos) << first.stderr_text;
}

TEST(RuntimeRun, OwnHandlerCountsRepeatsThenTheBiosIsBack) {
  e2e::RunResult r = run_probe("handler", "until installed\npress a\nwait 2000\nrelease a\nkey Esc\n"
                                          "until removed\nkey x\n");
  EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("a makes 18,"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("restored 1"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("buffer empty 1"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("bios 2D78"), std::string::npos) << r.stderr_text;

  // With its own handler the program waits for keys in its frame loop: a
  // used-up script ends the run there too.
  e2e::RunResult used_up = run_probe("handler", "until installed\n");
  EXPECT_EQ(used_up.exit_code, 124);
  EXPECT_TRUE(used_up.ReadScreen().Contains("Handler installed"));
}

TEST(RuntimeRun, ExitHandlersRunLastFirstAndOnceEvenWhenOneHalts) {
  e2e::RunResult r = run_probe("exits", "");
  EXPECT_EQ(r.stderr_text, "third\nsecond\nfirst\n");
  EXPECT_EQ(r.exit_code, 7);

  // One waiting for a key with the script used up is cut short; the run
  // keeps the program's exit code.
  e2e::RunResult waiting = run_probe("exit-wait", "");
  EXPECT_EQ(waiting.stderr_text, "waiting\nfirst\n");
  EXPECT_EQ(waiting.exit_code, 5);
}

TEST(RuntimeRun, TerminalGetsTheEchoBeforeAModeSetAndTheScreenAfter) {
  e2e::RunResult echo = run_probe("echo", "");
  EXPECT_EQ(echo.exit_code, 0);
  EXPECT_EQ(echo.stdout_text, "Usage: probe \u25BA options\n");

  e2e::RunResult screen = run_probe("screen", "");
  EXPECT_EQ(screen.exit_code, 0);
  EXPECT_EQ(screen.stdout_text, "Top line \u2591\u2592\u2593\n  second\n");

  // On a terminal the copy carries the colours (grey on black here).
  e2e::HeadlessRun on_terminal;
  on_terminal.program = e2e::BinaryPath("tests/pc_runtime/runtime_probe");
  on_terminal.args = {"screen"};
  on_terminal.on_terminal = true;
  e2e::RunResult coloured = e2e::RunHeadless(on_terminal);
  EXPECT_EQ(coloured.exit_code, 0);
  EXPECT_EQ(coloured.stdout_text,
            "\x1b[0;37;40mTop line \u2591\u2592\u2593\x1b[0m\r\n"
            "\x1b[0;37;40m  second\x1b[0m\r\n");
}

TEST(RuntimeRun, BusyPollingProgramIsPacedAndEndsWhenTheScriptIsUsedUp) {
  e2e::RunResult r = run_probe("poll", "wait 500\nkey x\n");
  EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("key 2D78 at 500 after"), std::string::npos) << r.stderr_text;
  EXPECT_EQ(run_probe("poll", "").exit_code, 124);
}

TEST(RuntimeRun, PollingBetweenDelaysEndsASecondAfterTheScript) {
  e2e::RunResult keyed = run_probe("delay-poll", "wait 3000\nkey x\n");
  EXPECT_EQ(keyed.exit_code, 0) << keyed.stderr_text;
  EXPECT_NE(keyed.stderr_text.find("key 2D78 at 30"), std::string::npos) << keyed.stderr_text;

  e2e::RunResult used_up = run_probe("delay-poll", "wait 200\n");
  EXPECT_EQ(used_up.exit_code, 124) << used_up.stderr_text;
  EXPECT_TRUE(used_up.ReadScreen().Contains("Animating"));
}

TEST(RuntimeRun, DelaysAndFramesOnTheVirtualClock) {
  e2e::RunResult r = run_probe("timing", "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.stderr_text.find("delay 100000 frame 14285"), std::string::npos) << r.stderr_text;
}

TEST(RuntimeRun, BadSettingsAndScriptsAreRefusedClearly) {
  e2e::RunResult bad_script = run_probe("keys", "key a\nkey Hyper\n");
  EXPECT_EQ(bad_script.exit_code, 126);
  EXPECT_NE(bad_script.stderr_text.find("line 2: unknown key name \"Hyper\""), std::string::npos)
      << bad_script.stderr_text;

  e2e::RunResult bad_display = run_probe("keys", "", {{"VPC_DISPLAY", "vga"}});
  EXPECT_EQ(bad_display.exit_code, 126);
  EXPECT_NE(bad_display.stderr_text.find("\"headless\", \"window\" or \"terminal\""), std::string::npos)
      << bad_display.stderr_text;
}

// Every machine setting is checked before the program starts: a value the
// machine does not take ends the run with 126 and names the setting and
// what it takes; the program never runs.
TEST(RuntimeRun, EachBadMachineSettingEndsTheRunWith126) {
  struct Case {
    const char* name;
    std::string value;
    const char* takes;  // part of the message
  };
  const std::string run_dir = e2e::MakeTempDir("bad_settings");
  const std::string fifo = run_dir + "/script.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = run_dir + "/big.txt";
  {
    std::ofstream out(big);
    const std::string line(1023, '#');
    for (int i = 0; i < 5 * 1024; ++i) out << line << '\n';
  }
  const Case cases[] = {
      {"VPC_DOS", "banana", "MAJOR.MINOR"},
      {"VPC_DOS", "7.100", "MAJOR.MINOR"},
      {"VPC_MEMORY", "lots", "0 to 655360"},
      {"VPC_MEMORY", "700000", "0 to 655360"},
      {"VPC_ADAPTER", "ega", "\"vga\" or \"cga\""},
      {"VPC_DRIVES", "Q", "LETTER=/host/folder"},
      {"VPC_DRIVES", "C=/tmp,C=/srv", "each letter once"},
      {"VPC_SOUND", "loud", "\"wav:PATH\""},
      {"VPC_CLOCK", "fast", "\"virtual\" or \"real\""},
      {"VPC_SCRIPT", run_dir, "regular file"},
      {"VPC_SCRIPT", fifo, "regular file"},
      {"VPC_SCRIPT", "/dev/zero", "regular file"},
      {"VPC_SCRIPT", big, "at most 4 MB"},
  };
  for (const Case& c : cases) {
    e2e::RunResult r = run_probe("echo", "", {{c.name, c.value}});
    EXPECT_EQ(r.exit_code, 126) << c.name << "=" << c.value;
    EXPECT_NE(r.stderr_text.find(c.name), std::string::npos) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find(c.takes), std::string::npos) << r.stderr_text;
    EXPECT_EQ(r.stdout_text, "") << c.name << "=" << c.value << ": the program ran";
  }
  // The values the machine takes still run.
  for (const auto& good : std::vector<std::pair<std::string, std::string>>{
           {"VPC_DOS", "3.30"}, {"VPC_MEMORY", "68999"}, {"VPC_ADAPTER", "cga"}, {"VPC_ADAPTER", "vga"},
           {"VPC_DRIVES", "C=/tmp"}, {"VPC_SOUND", "silent"}}) {
    e2e::RunResult r = run_probe("echo", "", {good});
    EXPECT_EQ(r.exit_code, 0) << good.first << "=" << good.second << ": " << r.stderr_text;
  }
  std::filesystem::remove_all(run_dir);
}

TEST(RuntimeRun, NoDisplayIsSaidClearlyWhenTheProgramNeedsOne) {
  // Automatic choice, no display server: a mode set needs the window.
  e2e::RunResult r = run_probe("keys", "", {{"VPC_DISPLAY", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  EXPECT_EQ(r.exit_code, 1);
  for (const char* choice : {"VPC_DISPLAY=headless", "VPC_DISPLAY=window", "VPC_DISPLAY=terminal"}) {
    EXPECT_NE(r.stderr_text.find(choice), std::string::npos) << r.stderr_text;
  }
  // The terminal asked for, but standard input and output are no terminal.
  e2e::RunResult terminal = run_probe("keys", "", {{"VPC_DISPLAY", "terminal"}});
  EXPECT_EQ(terminal.exit_code, 1);
  EXPECT_NE(terminal.stderr_text.find("not a terminal"), std::string::npos) << terminal.stderr_text;
  // A program that only prints (a usage text) still works.
  e2e::RunResult echo = run_probe("echo", "", {{"VPC_DISPLAY", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  EXPECT_EQ(echo.exit_code, 0);
  EXPECT_EQ(echo.stdout_text, "Usage: probe \u25BA options\n");
}

// An X display number no server listens on (no socket for it).
std::string unserved_x_display() {
  for (int n = 4242;; ++n) {
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
  }
}

TEST(RuntimeRun, NamedDisplayServerThatDoesNotAnswerIsNoDisplay) {
  // The window asked for: the same clear message as with no server named,
  // at once (never a window nobody can see, waiting for keys).
  const std::string display = unserved_x_display();
  e2e::HeadlessRun window;
  window.program = e2e::BinaryPath("tests/pc_runtime/runtime_probe");
  window.args = {"keys"};
  window.env = {{"VPC_DISPLAY", "window"}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}};
  window.time_limit_s = 30;
  e2e::RunResult r = e2e::RunHeadless(window);
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("no display server can be reached"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("VPC_DISPLAY=headless"), std::string::npos) << r.stderr_text;

  // The automatic choice in a terminal: the terminal takes the window's place.
  e2e::HeadlessRun automatic = window;
  automatic.script = "key Esc\n";
  automatic.env[0].second = "";
  automatic.on_terminal = true;
  e2e::RunResult in_terminal = e2e::RunHeadless(automatic);
  EXPECT_EQ(in_terminal.exit_code, 0) << in_terminal.stdout_text;
  EXPECT_NE(in_terminal.stdout_text.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  EXPECT_NE(in_terminal.stdout_text.find("key 011B at"), std::string::npos) << in_terminal.stdout_text;
}

}  // namespace

namespace {

TEST(RuntimeRun, RealTimeClockRunsTheSameScript) {
  e2e::RunResult r = run_probe("keys", "wait 100\nkey a\nkey Esc\n", {{"VPC_CLOCK", "real"}});
  EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("key 1E61 at "), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("key 011B at "), std::string::npos) << r.stderr_text;

  e2e::RunResult timing = run_probe("timing", "", {{"VPC_CLOCK", "real"}});
  EXPECT_EQ(timing.exit_code, 0);
  unsigned long long delay_us = 0, frame_us = 0;
  ASSERT_EQ(std::sscanf(timing.stderr_text.c_str(), "delay %llu frame %llu", &delay_us, &frame_us), 2)
      << timing.stderr_text;
  EXPECT_GE(delay_us, 100000u);
  // The retrace wait really waited (how long depends on when the host let
  // the program run, as with a polling loop on the real machine).
  EXPECT_GT(frame_us, 0u);
  EXPECT_LE(frame_us, 1000000u);
}

}  // namespace

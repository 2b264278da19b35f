// The console on the whole machine: keys through the keyboard BIOS, line
// input, windows through direct video and the video BIOS, the normal
// attribute and the terminal echo.
#include <gtest/gtest.h>

#include "tests/support/e2e_support.h"

namespace {

e2e::RunResult run_probe(const std::string& scenario, const std::string& script) {
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("tests/pc_console/console_probe");
  run.args = {scenario};
  run.script = script;
  return e2e::RunHeadless(run);
}

TEST(ConsoleRun, ReadKeyGivesZeroThenTheScanCodeOfExtendedKeys) {
  const e2e::RunResult r = run_probe("keys", "key a Up F1 Alt-X Del Enter Esc\n");
  ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_EQ(r.ReadScreen().Line(1), "97 0 72 0 59 0 45 0 83 13 27");
}

TEST(ConsoleRun, ReadConsoleLineEchoesEditsAndEndsAtEnter) {
  struct Case {
    const char* script;
    const char* shown;   // row 3 from column 5
    const char* result;  // row 5
  };
  const Case cases[] = {
      {"type hello\nkey Backspace Backspace\ntype p!\nkey Enter\n", "help!", "[help!] after at 1,4"},
      {"type abcdefghij\nkey Enter\n", "abcdefgh", "[abcdefgh] after at 1,4"},
      {"key Up a Left Esc b Enter\n", "ab", "[ab] after at 1,4"},
      {"key Backspace Enter\n", "", "[] after at 1,4"},
  };
  for (const Case& c : cases) {
    const e2e::RunResult r = run_probe("line", c.script);
    ASSERT_EQ(r.exit_code, 0) << c.script << r.stderr_text;
    const e2e::Screen screen = r.ReadScreen();
    EXPECT_EQ(screen.Line(3), c.shown[0] ? std::string("    ") + c.shown : "") << c.script;
    EXPECT_EQ(screen.Line(5), c.result) << c.script;
    if (c.shown[0]) {
      EXPECT_EQ(screen.AttrAt(5, 3), 0x0E) << c.script;
    }
  }
}

TEST(ConsoleRun, WindowsWrapAndScrollTheSameThroughMemoryAndBios) {
  const e2e::RunResult r = run_probe("windows", "");
  ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
  const e2e::Screen screen = r.ReadScreen();
  // Wrapped at the window edge and scrolled up twice (at the wrap after the
  // fourth row and at the line feed), then the second row deleted: the rows
  // below move up and a blank row of the window's attribute comes in.
  const char* expected[] = {"ive six se", "nine      ", "ten       ", "          "};
  for (int i = 0; i < 4; ++i) {
    const std::string line = screen.Line(3 + i) + std::string(80, ' ');
    EXPECT_EQ(line.substr(10, 10), expected[i]) << "direct, row " << 3 + i;
    EXPECT_EQ(line.substr(30, 10), expected[i]) << "bios, row " << 3 + i;
    EXPECT_EQ(line.substr(0, 10), std::string(10, '.'));
    EXPECT_EQ(line.substr(20, 10), std::string(10, '.'));
    EXPECT_EQ(line.substr(40, 39), std::string(39, '.'));
  }
  EXPECT_EQ(screen.AttrAt(11, 6), 0x1E);
  EXPECT_EQ(screen.AttrAt(31, 6), 0x1E);
  EXPECT_EQ(screen.Line(2), std::string(79, '.'));
  EXPECT_EQ(screen.Line(7), std::string(79, '.'));
}

TEST(ConsoleRun, NormalAttributeAndTerminalEchoComeFromBeforeTheModeSet) {
  const e2e::RunResult r = run_probe("normal", "");
  ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_NE(r.stdout_text.find("probe: before the mode set"), std::string::npos) << r.stdout_text;
  const e2e::Screen screen = r.ReadScreen();
  EXPECT_EQ(screen.Line(1), "normal 30");
  EXPECT_EQ(screen.AttrAt(80, 25), 0x1E);  // the mode set cleared in the normal attribute
}

}  // namespace

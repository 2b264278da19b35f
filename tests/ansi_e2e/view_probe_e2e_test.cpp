// ViewAnsiText called directly (through ansi_view_probe): the failure
// messages that the browser cannot provoke, and the state the viewer
// leaves the display in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/e2e_support.h"

namespace {

// Each test owns one Probe, whose directory is created with it and deleted with it. Don't copy a
// Probe: both copies would name the same directory, and the first to be destroyed would delete it
// under the other.
struct Probe {
  std::string dir = e2e::MakeTempDir("ansi-probe");

  ~Probe() { std::filesystem::remove_all(dir); }
  void AddFile(const std::string& name, const std::string& content) const {
    // Binary mode keeps "\r\n" as given. The temporary stream closes at the end of this statement,
    // so the file is complete before Run starts.
    std::ofstream(dir + "/" + name, std::ios::binary) << content;
  }
  // `args` must hold exactly six words, since the probe returns 2 without an END line for any
  // other count. The default memory lies above the 64000 that scrollback asks for.
  e2e::RunResult Run(const std::string& args, const std::string& script,
                     const std::string& memory = "600000") const {
    e2e::HeadlessRun run;
    run.program = e2e::BinaryPath("tests/ansi_e2e/ansi_view_probe");
    std::string word;
    // The added space flushes the last word. Repeated spaces give no empty arguments, and there is
    // no quoting, so a file name can't contain a space.
    for (char c : args + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        run.args.push_back(word);
        word.clear();
      }
    }
    run.script = script;
    run.working_dir = dir;
    run.env = {{"VPC_DRIVES", "C=" + dir}, {"VPC_MEMORY", memory}, {"VPC_SOUND", "off"},
               {"XDG_CONFIG_HOME", dir}};
    run.time_limit_s = 60;
    return e2e::RunHeadless(run);
  }
};

TEST(AnsiViewProbe, MissingFileIsReportedAsALine) {
  Probe probe;
  const e2e::RunResult run = probe.Run("NOPE.ANS 0 25 1 80 0", "until END\ntext end\nkey Space\n");
  const e2e::Screen s = run.ReadScreen("end");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.Line(1), "NOPE.ANS doesn't exists!");
  EXPECT_NE(run.stdout_text.find("NOPE.ANS doesn't exists!"), std::string::npos);
}

TEST(AnsiViewProbe, TooLittleMemoryForScrollback) {
  Probe probe;
  probe.AddFile("PIC.ANS", "picture\r\n");
  const e2e::RunResult run = probe.Run("PIC.ANS 0 25 1 80 0",
                                       "until for scrollback.\ntext box\nkey Space\nuntil END\ntext end\n",
                                       "50000");
  const e2e::Screen box = run.ReadScreen("box");
  ASSERT_TRUE(box.valid());
  EXPECT_TRUE(box.Contains("Not enough memory (needed=64000, now=50000)"));
  EXPECT_FALSE(box.Contains("picture"));
  // The probe asks for Palette 3, so this shows theme 0 in force even when the viewer gives up
  // early.
  EXPECT_TRUE(run.ReadScreen("end").Contains("dac1=0,0,42"));  // palette theme 0
}

TEST(AnsiViewProbe, TooLittleMemoryInAVgaModeCannotAnimate) {
  Probe probe;
  probe.AddFile("PIC.ANS", "picture\r\n");
  // Same memory as the test above; only display mode 480 instead of 25 selects this other message.
  const e2e::RunResult run =
      probe.Run("PIC.ANS 0 480 1 80 0", "until in VGA Mode.\ntext box\nkey Space\n", "50000");
  EXPECT_TRUE(run.ReadScreen("box").Contains("Cannot display animations"));
}

// Scrollback in 80x50 with palette theme 3: afterwards 80x25, cleared,
// theme 0, the cursor hidden (start line 9, end line 0).
TEST(AnsiViewProbe, EndStateAfterEightyByFifty) {
  Probe probe;
  probe.AddFile("PIC.ANS", "picture\r\n");
  // The probe prints END only after ViewAnsiText returns, so reaching it shows that Esc closed the
  // viewer.
  const e2e::RunResult run = probe.Run("PIC.ANS 0 50 1 80 0", "wait 300\ntext view\nkey Esc\nuntil END\ntext end\n");
  const e2e::Screen view = run.ReadScreen("view");
  ASSERT_TRUE(view.valid());
  EXPECT_EQ(view.rows, 50);
  EXPECT_EQ(view.Line(49), "picture");
  const e2e::Screen end = run.ReadScreen("end");
  ASSERT_TRUE(end.valid());
  EXPECT_EQ(end.rows, 25);
  EXPECT_EQ(end.Line(1), "END rows=25 cursor=9,0 dac1=0,0,42");
}

// In 80x25 the last picture stays on the screen.
TEST(AnsiViewProbe, EndStateAfterEightyByTwentyFiveKeepsThePicture) {
  Probe probe;
  probe.AddFile("PIC.ANS", "picture\r\n");
  const e2e::RunResult run = probe.Run("PIC.ANS 0 25 1 80 0", "wait 300\nkey Esc\nuntil END\ntext end\n");
  const e2e::Screen end = run.ReadScreen("end");
  ASSERT_TRUE(end.valid());
  EXPECT_EQ(end.Line(24), "picture");
  EXPECT_NE(end.Find("END rows=25 cursor=9,0 dac1=0,0,42"), std::nullopt);
}

}  // namespace

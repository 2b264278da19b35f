// The F1 help screen in the real ormu: the glide in and out, the inertia of
// the scroll frame by frame, the clamp, the keys that leave, and keys typed
// meanwhile that never reach the browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browser_commands_e2e/help_position.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace shell_e2e {
namespace {

// F1, then time for the glide in (about 120 frames).
constexpr const char* OpenHelp = "key F1\nwait 2500\n";

int shown(const e2e::RunResult& run, const std::string& shot) {
  return HelpScanLineShown(run.ReadCapture(shot + ".png"));
}

TEST(Help, GlidesInToTheTopAndBackToTheBrowser) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "x");
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "key F1\nwait 1500\nshot gliding\n" +
                                      "wait 1000\nshot top\ntext top\nkey Esc\nwait 300\nshot leaving\n" +
                                      "wait 2500\ntext back\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(shown(run, "top"), 800);
  // Help row 1 at the top of the screen once the glide has ended.
  EXPECT_TRUE(run.ReadScreen("top").Line(25).find("F1        - This Screen") != std::string::npos)
      << run.ReadScreen("top").Line(25);
  EXPECT_EQ(shown(run, "gliding"), -1);  // on its way through the empty page
  const e2e::Screen back = run.ReadScreen("back");
  EXPECT_EQ(back.Line(25).find(DefaultStatusLine), 2u) << back.Line(25);
  EXPECT_TRUE(back.Contains("ART.ANS"));
}

TEST(Help, DownOnceFromRestMovesFrameByFrameToTen) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "x");
  std::string script = std::string(WaitForBrowser) + OpenHelp + "shot rest\npress Down\n";
  // Shots four milliseconds apart: every frame (1/70 s) is seen at least
  // twice, so the distinct positions are the frames' positions in order.
  // The key is let go after 20 ms, long before it would repeat.
  const int samples = 45;
  for (int i = 0; i < samples; ++i) {
    script += "shot s" + std::to_string(i) + "\nwait 4\n";
    if (i == 4) script += "release Down\n";
  }
  script += "wait 500\nshot after\nkey Esc\nwait 2500\n" + std::string(LeaveBrowser);
  const e2e::RunResult run = ormu.Run(script);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(shown(run, "rest"), 800);
  std::vector<int> positions{800};
  for (int i = 0; i < samples; ++i) {
    const int p = shown(run, "s" + std::to_string(i));
    ASSERT_NE(p, -1) << i;
    if (p != positions.back()) positions.push_back(p);
  }
  EXPECT_EQ(positions, (std::vector<int>{800, 801, 803, 806, 808, 809, 810}));
  EXPECT_EQ(shown(run, "after"), 810);
}

struct HeldCase {
  const char* name;
  const char* keys;  // script lines after the help is at its top
  int expected;
};

class HelpAtRest : public testing::TestWithParam<HeldCase> {};

TEST_P(HelpAtRest, EndsWhereTheKeysLeaveIt) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "x");
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + OpenHelp + GetParam().keys +
                                      "wait 3000\nshot end\nkey Esc\nwait 5000\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(shown(run, "end"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpAtRest,
    testing::Values(HeldCase{"PgDnHeldStaysAtTheBottom", "press PgDn\nwait 3000\nshot held\nrelease PgDn\n", 1232},
                    // Held long enough for a 16-bit position to wrap below zero.
                    HeldCase{"PgUpHeldStaysAtTheTop", "press PgUp\nwait 3000\nrelease PgUp\n", 800},
                    HeldCase{"EndIsTwoRowsBelowTheTop", "key End\n", 832},
                    HeldCase{"HomeAfterPgDnIsTheTop", "key PgDn\nwait 1500\nkey Home\n", 800}),
    [](const testing::TestParamInfo<HeldCase>& param_info) { return std::string(param_info.param.name); });

TEST(Help, BracketLeavesLikeEscAndTypedKeysGoNowhere) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "x");
  // "+" and F2 would change the status line if they reached the browser.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + OpenHelp +
                                      "key +\nkey F2\ntype hello\nkey ]\nwait 2500\ntext back\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen back = run.ReadScreen("back");
  EXPECT_EQ(back.Line(25).find(DefaultStatusLine), 2u) << back.Line(25);
}

// ShowHelp on its own with little memory (the program itself needs more
// than the help to start at all).
TEST(Help, NotEnoughMemory) {
  e2e::HeadlessRun probe;
  probe.program = e2e::BinaryPath("tests/browser_commands_e2e/help_probe");
  probe.env = {{"VPC_MEMORY", "63999"}};
  e2e::RunResult run = e2e::RunHeadless(probe);
  EXPECT_EQ(run.exit_code, 124);
  e2e::Screen s = run.ReadScreen();
  EXPECT_EQ(s.Line(1), "Not enough memory!");
  EXPECT_EQ(s.AttrAt(1, 1), 0x4F);
  probe.env = {{"VPC_MEMORY", "64000"}};
  probe.script = "wait 2500\nkey Esc\nwait 2500\n";
  run = e2e::RunHeadless(probe);
  EXPECT_EQ(run.exit_code, 124);
  EXPECT_FALSE(run.ReadScreen().Contains("Not enough memory!"));
  EXPECT_TRUE(run.ReadScreen().Contains("HELP DONE"));
}

}  // namespace
}  // namespace shell_e2e

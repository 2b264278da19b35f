// The help screen's scroll loop, frame by frame: the inertia of a key push,
// friction, the clamp to the help text and the keys that leave.
#include <gtest/gtest.h>

#include <vector>

#include "pc/key_codes.h"
#include "textui/help_screen.h"

namespace {

// Positions shown in `frames` frames, with `pending` the scan code the
// keyboard handler left before each frame (missing entries: none).
std::vector<int> run_frames(HelpScrollState& s, const std::vector<uint8_t>& pending, int frames) {
  std::vector<int> shown;
  for (int f = 0; f < frames; ++f) {
    StepHelpScroll(s, f < static_cast<int>(pending.size()) ? pending[static_cast<size_t>(f)] : 0);
    shown.push_back(s.Position);
  }
  return shown;
}

TEST(HelpScroll, DownOnceFromRestGlidesTenScanLinesAndStops) {
  HelpScrollState s;
  std::vector<int> velocities;
  std::vector<int> shown;
  for (int f = 0; f < 12; ++f) {
    StepHelpScroll(s, f == 0 ? pc::ScanDown : 0);
    shown.push_back(s.Position);
    velocities.push_back(s.Velocity);
  }
  // Pushed for three frames (8, 16, 24), then friction 5 a frame.
  EXPECT_EQ(velocities, (std::vector<int>{8, 16, 24, 19, 14, 9, 4, -1, 4, -1, 4, -1}));
  EXPECT_EQ(shown, (std::vector<int>{801, 803, 806, 808, 809, 810, 810, 810, 810, 810, 810, 810}));
  EXPECT_FALSE(HelpScrollLeaving(s));
}

TEST(HelpScroll, UpAndDownPushesAreBounded) {
  HelpScrollState s;
  s.Position = 1000;
  // A held key: the handler finds a new press every other frame.
  std::vector<uint8_t> held;
  for (int f = 0; f < 40; ++f) held.push_back(f % 2 == 0 ? pc::ScanDown : 0);
  run_frames(s, held, 40);
  EXPECT_EQ(s.Velocity, 48);
  s.Position = 1000;
  std::vector<uint8_t> up(40, 0);
  for (int f = 0; f < 40; f += 2) up[static_cast<size_t>(f)] = pc::ScanUp;
  run_frames(s, up, 40);
  EXPECT_EQ(s.Velocity, -48);
}

struct ClampCase {
  const char* name;
  uint8_t key;
  int start;
  int frames;
  int expected;
};

class HelpClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(HelpClamp, StaysWithinTheHelpText) {
  const ClampCase& c = GetParam();
  HelpScrollState s;
  s.Position = c.start;
  // The key pressed anew every frame, as the fastest typematic repeat does.
  const std::vector<int> shown = run_frames(s, std::vector<uint8_t>(static_cast<size_t>(c.frames), c.key), c.frames);
  for (int p : shown) {
    EXPECT_GE(p, 800);
    EXPECT_LE(p, 1232);
  }
  EXPECT_EQ(shown.back(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpClamp,
    testing::Values(ClampCase{"PgDnHeldAtTheBottom", pc::ScanPgDn, 1232, 600, 1232},
                    ClampCase{"PgDnFromTheTop", pc::ScanPgDn, 800, 30, 1232},
                    // Long enough for p + v / 8 to pass below zero: it must
                    // not wrap around to the bottom.
                    ClampCase{"PgUpHeldAtTheTop", pc::ScanPgUp, 800, 600, 800},
                    ClampCase{"HomeGoesToTheTop", pc::ScanHome, 1100, 1, 800},
                    ClampCase{"EndGoesTwoRowsBelowTheTop", pc::ScanEnd, 1100, 1, 832}),
    [](const testing::TestParamInfo<ClampCase>& param_info) { return std::string(param_info.param.name); });

TEST(HelpScroll, EscAndBracketLeaveOtherKeysDoNot) {
  for (uint8_t key : {uint8_t{0x01}, uint8_t{0x1B}}) {
    HelpScrollState s;
    StepHelpScroll(s, key);
    EXPECT_TRUE(HelpScrollLeaving(s)) << int(key);
    EXPECT_EQ(s.Position, 800);
  }
  HelpScrollState s;
  StepHelpScroll(s, 0x1C);  // Enter
  EXPECT_FALSE(HelpScrollLeaving(s));
}

}  // namespace

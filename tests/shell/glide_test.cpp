// The glide pattern: the frames of the opening and closing scrolls.
#include <gtest/gtest.h>

#include <vector>

#include "shell/screenfx.h"

namespace {

std::vector<int> frames;
size_t hook_frame = 0;
void record(uint16_t scan_line) { frames.push_back(scan_line); }
void mark_hook() { hook_frame = frames.size(); }

std::vector<int> run(const GlidePlan& plan, int& final_position) {
  frames.clear();
  hook_frame = 0;
  final_position = GlideScroll(plan, mark_hook, record);
  return frames;
}

TEST(GlideScroll, OpeningGlideIs152FramesEndingAt785) {
  int final_position = 0;
  const std::vector<int> f = run(OpeningGlide, final_position);
  ASSERT_EQ(f.size(), 152u);
  // Seven frames at 25 (the step is 0 until the velocity reaches 7), then 26, 27, 28.
  const std::vector<int> head(f.begin(), f.begin() + 10);
  EXPECT_EQ(head, (std::vector<int>{25, 25, 25, 25, 25, 25, 25, 26, 27, 28}));
  EXPECT_EQ(f.back(), 785);
  EXPECT_EQ(final_position, 785);
  // Several frames at 785 while the velocity runs down to 0.
  EXPECT_EQ(f[f.size() - 7], 785);
  EXPECT_EQ(f[f.size() - 8], 784);
  // The font and theme change between accelerating and coasting, once the
  // position has reached 400.
  ASSERT_GT(hook_frame, 0u);
  EXPECT_LT(f[hook_frame - 1], 400);
  EXPECT_GE(f[hook_frame], 400);
  for (size_t i = 1; i < f.size(); ++i) EXPECT_GE(f[i], f[i - 1]) << "frame " << i;
}

TEST(GlideScroll, ClosingGlideIs157FramesEndingAt2WithTheBlackOutAt409) {
  int final_position = 0;
  const std::vector<int> f = run(ClosingGlide, final_position);
  ASSERT_EQ(f.size(), 157u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f[static_cast<size_t>(i)], 816);
  EXPECT_EQ(f[7], 815);
  EXPECT_EQ(f.back(), 2);
  EXPECT_EQ(f[hook_frame], 409);  // the first frame shown after the black-out
  for (size_t i = 1; i < f.size(); ++i) EXPECT_LE(f[i], f[i - 1]) << "frame " << i;
}

TEST(GlideScroll, HelpGlidesStopAtTheirBounds) {
  // Entering the help screen: down from 0 towards T = 800.
  int final_position = 0;
  std::vector<int> f = run(GlidePlan{0, +1, 400, 400, 800}, final_position);
  EXPECT_EQ(f.front(), 0);
  EXPECT_LE(final_position, 800 + 60);
  // Leaving from P = 1000: every frame lies between 0 and P.
  f = run(GlidePlan{1000, -1, 600, 400, 0}, final_position);
  for (int p : f) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1000);
  }
}

}  // namespace

// The scrolling miniature: how far it scrolls, where each line is drawn,
// the start address and its 64 KB wrap, Home.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ansi/key_state_table.h"
#include "ansi/thumbnail_view.h"
#include "tests/ansi_views/planes.h"

namespace {

// Line k: a full block in colour k % 15 + 1 across all 80 columns.
std::unique_ptr<ScrollbackBuffer> striped_picture(int lines) {
  auto buffer = std::make_unique<ScrollbackBuffer>();
  std::memset(buffer->bytes, 0, sizeof buffer->bytes);
  for (int line = 1; line <= lines && line < ScrollbackRows; ++line) {
    for (int c = 0; c < 80; ++c) {
      buffer->Row(line)[2 * c] = 219;
      buffer->Row(line)[2 * c + 1] = static_cast<uint8_t>(line % 15 + 1);
    }
  }
  return buffer;
}

uint8_t line_colour(int line) { return static_cast<uint8_t>(line % 15 + 1); }

// The colour at the picture's left edge on text row `row` of video memory.
uint8_t row_colour(int row) { return planes::PixelColour(ThumbnailLeft, 4 * row + 1); }

class ThumbnailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    planes::SetGraphicsMode();
    ClearKeyStateTable();
    KeyStateTable.HeldCount = 0;
  }
};

TEST_F(ThumbnailTest, GeometryOfBothModes) {
  EXPECT_EQ(ThumbnailGeometryFor(350).video_mode, 0x10);
  EXPECT_EQ(ThumbnailGeometryFor(350).visible_lines, 88);
  EXPECT_EQ(ThumbnailGeometryFor(480).video_mode, 0x12);
  EXPECT_EQ(ThumbnailGeometryFor(480).visible_lines, 120);
}

TEST_F(ThumbnailTest, AShortPictureDoesNotMove) {
  auto buffer = striped_picture(60);
  ThumbnailView view(*buffer, 60, ThumbnailGeometryFor(480));
  view.DrawFirstScreen();
  view.AutoScroll();
  EXPECT_EQ(view.Drawn(), 120);
  EXPECT_EQ(view.Start(), 0);
  EXPECT_FALSE(view.CanScrollDown());
  EXPECT_EQ(row_colour(0), line_colour(1));
  EXPECT_EQ(row_colour(59), line_colour(60));
  EXPECT_EQ(row_colour(61), 0);  // rows beyond L are not drawn
}

TEST_F(ThumbnailTest, AutoScrollRunsToTheEndThenDownGoesOneFurther) {
  auto buffer = striped_picture(300);
  ThumbnailView view(*buffer, 300, ThumbnailGeometryFor(480));
  view.DrawFirstScreen();
  view.AutoScroll();
  EXPECT_EQ(view.Drawn(), 300);
  EXPECT_EQ(view.Start(), static_cast<uint16_t>(180 * 320));
  EXPECT_EQ(planes::DisplayStart(), view.Start());
  ASSERT_TRUE(view.CanScrollDown());
  view.ScrollDown();
  EXPECT_EQ(view.Drawn(), 301);
  EXPECT_FALSE(view.CanScrollDown());
  // Row 299 (line 300) lies at 299 x 320 bytes, past the 64 KB wrap.
  EXPECT_EQ(row_colour(299), line_colour(300));
  EXPECT_EQ(planes::PixelColour(ThumbnailLeft, static_cast<int>((299u * 320 % 65536) / 80) + 1),
            line_colour(300));
}

TEST_F(ThumbnailTest, AHeldKeyStopsTheAutoScroll) {
  auto buffer = striped_picture(300);
  ThumbnailView view(*buffer, 300, ThumbnailGeometryFor(350));
  view.DrawFirstScreen();
  KeyStateTable.KeyDown[0x50] = 1;
  KeyStateTable.HeldCount = 1;
  view.AutoScroll();
  EXPECT_EQ(view.Drawn(), 89);  // one step, then the check
}

TEST_F(ThumbnailTest, UpRedrawsTheTopRowAndHomeShowsTheTop) {
  auto buffer = striped_picture(400);
  ThumbnailView view(*buffer, 400, ThumbnailGeometryFor(480));
  view.DrawFirstScreen();
  for (int i = 0; i < 250; ++i) view.ScrollDown();
  EXPECT_EQ(view.Drawn(), 370);
  EXPECT_EQ(view.Start(), static_cast<uint16_t>(250 * 320));
  // Row 40's memory was reused by row 245 (64 KB = 204.8 rows); going up
  // draws it again.
  while (view.Drawn() > 160) view.ScrollUp();
  EXPECT_EQ(view.Start(), static_cast<uint16_t>(40 * 320));
  EXPECT_EQ(row_colour(40), line_colour(41));
  while (view.CanScrollUp()) view.ScrollUp();
  EXPECT_EQ(view.Start(), 0);
  for (int i = 0; i < 30; ++i) view.ScrollDown();
  view.ShowTop();
  EXPECT_EQ(view.Drawn(), 120);
  EXPECT_EQ(planes::DisplayStart(), 0);
  EXPECT_EQ(row_colour(0), line_colour(1));
  EXPECT_EQ(row_colour(129), line_colour(130));  // V + 10 rows
  EXPECT_EQ(row_colour(130), 0);
}

}  // namespace

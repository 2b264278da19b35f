// The BIN text view's window: the held keys in their order, the edges, the
// bounce and the glide (keys set in the KeyStateTable by hand).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ansi/bin_text_view.h"
#include "ansi/key_state_table.h"
#include "pc/console.h"
#include "pc/key_codes.h"
#include "pc/video_memory.h"

namespace {

// Cell (r, c): character 'A' + r % 26, attribute c % 256 + 1 (never 0).
std::unique_ptr<BinPicture> picture(int rows, int columns) {
  auto p = std::make_unique<BinPicture>();
  std::memset(p->bytes, 0, sizeof p->bytes);
  p->rows = rows;
  p->columns = columns;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      p->bytes[r][2 * c] = static_cast<uint8_t>('A' + r % 26);
      p->bytes[r][2 * c + 1] = static_cast<uint8_t>(c % 255 + 1);
    }
  }
  return p;
}

void hold(std::initializer_list<uint8_t> keys) {
  ClearKeyStateTable();
  for (uint8_t k : keys) KeyStateTable.KeyDown[k] = 1;
  KeyStateTable.HeldCount = static_cast<uint8_t>(keys.size());
}

// The picture column shown in screen column 1 of row 1, from its attribute.
int left_column_shown() { return pc::PeekText(1) - 1; }
char row_shown(int screen_row) { return static_cast<char>(pc::PeekText(static_cast<uint32_t>(screen_row) * 160)); }

class BinTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::SetConsoleTextMode(3); }
  void TearDown() override { hold({}); }
};

TEST_F(BinTextViewTest, OneHundredSixtyColumnsFortyRows) {
  auto p = picture(40, 160);
  BinTextView view(*p);
  view.DrawFirstScreen();
  EXPECT_EQ(view.RightLimit(), 240);
  EXPECT_EQ(left_column_shown(), 0);
  EXPECT_EQ(row_shown(24), 'A' + 24);

  // Right held (the glide then sees it as "the other key" no more: held
  // Right alone ends the glide at once) moves one cell a pass.
  hold({pc::ScanRight});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 82);
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 84);
  EXPECT_EQ(left_column_shown(), 2);

  hold({pc::ScanEnd});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 240);
  EXPECT_EQ(left_column_shown(), 80);  // columns 81-160

  hold({pc::ScanDown});
  for (int i = 0; i < 30; ++i) view.HandleHeldKeys();
  EXPECT_EQ(view.Top(), 15);  // row 39 on the bottom line
  EXPECT_EQ(row_shown(24), 'A' + 39 % 26);
  EXPECT_EQ(row_shown(0), 'A' + 15);

  hold({pc::ScanPgUp});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Top(), 0);
  EXPECT_EQ(row_shown(0), 'A');
  EXPECT_EQ(row_shown(1), 'B');

  hold({pc::ScanHome});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 80);
}

// The glide after Left runs while Right (or no key) is held, and the
// other way round; it turns back at an edge. A held key that is not "the
// other key" ends it at once.
TEST_F(BinTextViewTest, GlidesBouncesAndEdges) {
  auto p = picture(25, 100);  // M = 120
  BinTextView view(*p);
  view.DrawFirstScreen();
  hold({pc::ScanRight});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 82);  // Right alone: one cell, no glide
  hold({pc::ScanLeft});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 80);
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 82);  // the bounce at the left edge
  // Both held: Left moves to 80 and glides 8 steps, turning at the edge
  // each time (82, 80, ... 80); then Right moves to 82 and glides 8 cells.
  hold({pc::ScanLeft, pc::ScanRight});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 98);
  EXPECT_EQ(left_column_shown(), 9);
  // Near the right edge: Left's glide goes left 8 cells (from 116 to 100),
  // Right's goes right and turns at M: 102 ... 116.
  hold({pc::ScanEnd});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 120);
  hold({pc::ScanRight});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 118);  // the bounce at the right edge
  hold({pc::ScanLeft, pc::ScanRight});
  view.HandleHeldKeys();
  EXPECT_EQ(view.Left(), 118 - 2 - 16 + 2 + 16);
}

TEST_F(BinTextViewTest, NarrowAndShortPicturesDoNotMove) {
  auto p = picture(10, 80);
  BinTextView view(*p);
  view.DrawFirstScreen();
  EXPECT_EQ(view.RightLimit(), 80);
  for (uint8_t key : {pc::ScanLeft, pc::ScanRight, pc::ScanHome, pc::ScanEnd, pc::ScanDown, pc::ScanPgDn,
                      pc::ScanUp, pc::ScanPgUp}) {
    hold({key});
    view.HandleHeldKeys();
    EXPECT_EQ(view.Left(), 80) << int(key);
    EXPECT_EQ(view.Top(), 0) << int(key);
  }
  // Rows beyond the picture show what the buffer holds (zeros).
  EXPECT_EQ(row_shown(9), 'A' + 9);
  EXPECT_EQ(row_shown(10), 0);
}

}  // namespace

// The player screen's texts and tables: note and effect names, the number
// places, the view cycle, the volume limits, the bar and spectrum shapes.
#include <gtest/gtest.h>

#include "music/player_texts.h"
#include "music/player_views.h"
#include "music/view_module.h"

namespace {

// Compares the player's small text and number functions with tables of expected results, without
// opening a screen or playing a module. The text tests cover notes, padded numbers and effect
// names; the view tests cover the page keys, the volume keys and the scaling of levels to screen
// cells. The tables favour the edges, where a wrong rounding or limit would show first.
TEST(PlayerTexts, NoteTexts) {
  const std::pair<uint8_t, const char*> cases[] = {
      {0x40, "C-4"}, {0x41, "C#4"}, {0x4B, "B-4"}, {0x06, "F#0"}, {0x79, "A-7"},
      {0xFE, "^^."}, {0xFF, "..."}, {0x2C, "??2"}, {0x3F, "??3"},
  };
  // The cast makes a failure print the byte as a number, not as a character.
  for (const auto& [note, text] : cases) EXPECT_EQ(NoteText(note), text) << int(note);
}

TEST(PlayerTexts, FivePlaceAndRightAlignedNumbers) {
  EXPECT_EQ(FivePlaceNumber(0), "00000");
  EXPECT_EQ(FivePlaceNumber(42), "00042");
  EXPECT_EQ(FivePlaceNumber(8363), "08363");
  EXPECT_EQ(FivePlaceNumber(99999), "99999");
  // The width is a minimum: a longer number pushes the columns after it along instead of losing
  // digits.
  EXPECT_EQ(FivePlaceNumber(123456), "123456");  // never cut
  EXPECT_EQ(RightAlignedNumber(1, 2), " 1");
  EXPECT_EQ(RightAlignedNumber(64, 2), "64");
  EXPECT_EQ(RightAlignedNumber(128, 2), "128");
  EXPECT_EQ(RightAlignedNumber(7, 4), "   7");
}

TEST(PlayerTexts, EffectTexts) {
  // Commands count letters from A = 1, so 20 is T and 26 is Z. 0 and numbers past 26 give an empty
  // text, not a null pointer.
  const std::pair<uint8_t, const char*> cases[] = {
      {0, ""},          {1, "A: Set speed"}, {3, "C: pattern break to"}, {12, "L: Portameto"},
      {13, "M: err?"},  {14, ""},            {15, "O: Set sample offset"}, {20, "T: set tempo"},
      {26, "Z: err?"},  {27, ""},            {255, ""},
  };
  for (const auto& [command, text] : cases) EXPECT_STREQ(EffectText(command), text) << int(command);
}

TEST(PlayerViews, PageKeysCycleOneToFour) {
  // view, after PgUp, after PgDn; a stored 5 goes to 1 and 4.
  const int cases[][3] = {{1, 2, 4}, {2, 3, 1}, {3, 4, 2}, {4, 1, 3}, {5, 1, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(NextPlayerView(c[0]), c[1]) << c[0];
    EXPECT_EQ(PreviousPlayerView(c[0]), c[2]) << c[0];
  }
}

TEST(PlayerViews, VolumeKeysStopAtTheirLimits) {
  EXPECT_EQ(AdjustPlayerVolume(20, '+'), 21);
  EXPECT_EQ(AdjustPlayerVolume(20, '-'), 19);
  EXPECT_EQ(AdjustPlayerVolume(64, '+'), 64);
  EXPECT_EQ(AdjustPlayerVolume(0, '-'), 0);
  EXPECT_EQ(AdjustPlayerVolume(63, '+'), 64);
  EXPECT_EQ(AdjustPlayerVolume(1, '-'), 0);
  // A key other than + and - leaves the volume as it was.
  EXPECT_EQ(AdjustPlayerVolume(20, '<'), 20);
}

TEST(PlayerViews, BarAndGridLevelsRoundToNearest) {
  EXPECT_EQ(ChannelBarLength(0), 0);
  // The full volume of 64 fills 44 cells, so a level is volume * 44 / 64: 32 gives 22.
  EXPECT_EQ(ChannelBarLength(64), 44);
  EXPECT_EQ(ChannelBarLength(32), 22);
  EXPECT_EQ(ChannelBarLength(1), 1);   // 0.69 rounds up
  EXPECT_EQ(ChannelBarLength(12), 8);  // 8.25: column 8 is the first lit
  EXPECT_EQ(NoteGridLevel(0), 0);
  EXPECT_EQ(NoteGridLevel(5), 0);      // 0.47
  EXPECT_EQ(NoteGridLevel(6), 1);      // 0.56
  // The grid has 6 steps, so a level is volume * 6 / 64.
  EXPECT_EQ(NoteGridLevel(64), 6);
}

TEST(PlayerViews, SpectrumColumnCellsFromTheBottom) {
  // Rows 5, 6, 7, 8 for heights at each cell's edges; ' ' above the top.
  struct Case {
    int height;
    uint8_t rows[4];
  };
  // A cell stands for 16 steps of height: 31 is a full cell, and the topmost lit one is 15 plus
  // the rest. Height 47 fills two cells and leaves 15, which gives 30 in row 6. Height 0 still
  // shows 15 at the bottom, and 64 has no fifth cell to start.
  const Case cases[] = {
      {0, {' ', ' ', ' ', 15}},  {15, {' ', ' ', ' ', 30}}, {16, {' ', ' ', 15, 31}},
      {31, {' ', ' ', 30, 31}},  {32, {' ', 15, 31, 31}},   {47, {' ', 30, 31, 31}},
      {48, {15, 31, 31, 31}},    {63, {30, 31, 31, 31}},    {64, {31, 31, 31, 31}},
  };
  for (const Case& c : cases) {
    // Not initialised, so SpectrumColumn has to write all four rows, blanks included.
    uint8_t rows[4];
    SpectrumColumn(c.height, rows);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(rows[r], c.rows[r]) << "height " << c.height << " row " << 5 + r;
  }
}

}  // namespace

// The characters that stand in for the glyphs of a program's own font.
#include "pc/display/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "pc/vga/rom_fonts.h"

namespace {

using pc::display::CharacterOfGlyph;

// A glyph of 16 rows from a picture of '#' and '.' rows (missing rows clear).
std::array<uint8_t, 16> glyph(std::initializer_list<const char*> rows) {
  // Rows not given stay clear. At most 16 may be given, as each one indexes g directly.
  std::array<uint8_t, 16> g{};
  int row = 0;
  for (const char* dots : rows) {
    // Each string must hold eight characters, since all eight are read. The leftmost dot is the
    // highest bit, so "..######" becomes 0x3F.
    for (int x = 0; x < 8; ++x)
      if (dots[x] == '#') g[row] |= uint8_t(0x80 >> x);
    ++row;
  }
  return g;
}

// A bar of n solid rows standing on the bottom edge, for n from 0 to 16. With n = 2 the loop fills
// rows 14 and 15; with 0 it never runs and the glyph stays blank.
std::array<uint8_t, 16> rows_from_bottom(int n) {
  std::array<uint8_t, 16> g{};
  for (int row = 16 - n; row < 16; ++row) g[row] = 0xFF;
  return g;
}

// The cases go from glyphs equal to the ROM's, through plain shapes and a near match, to one that
// matches nothing. From the level columns to the near 'A' the code passed last belongs to another
// character than the expected one, so the answer has to come from the dots.
TEST(TerminalGlyphs, TheProgramsOwnGlyphsShowAsTheUnicodeOfTheirShape) {
  // The ROM's own glyphs keep their characters.
  EXPECT_EQ(CharacterOfGlyph(&pc::vga::RomFont8x16[0x03 * 16], 16, 0x03), U'\u2665');
  // The font holds 16 bytes for each code, so the glyph of 0xB1 starts at byte 177 * 16 = 2832.
  EXPECT_EQ(CharacterOfGlyph(&pc::vga::RomFont8x16[0xB1 * 16], 16, 0xB1), U'\u2592');
  // A level column: solid rows from the bottom, in eighths.
  struct Case {
    int rows;
    char32_t character;
  };
  // Two rows make one eighth: 2 rows give U+2581 and 14 give U+2587, seven eighths. An odd count
  // lies between two blocks: 7 rows are three and a half eighths and are expected as four, the
  // same U+2584 as 8 rows.
  for (const Case c : {Case{0, U' '}, Case{2, U'\u2581'}, Case{7, U'\u2584'}, Case{8, U'\u2584'}, Case{14, U'\u2587'},
                       Case{16, U'\u2588'}}) {
    EXPECT_EQ(CharacterOfGlyph(rows_from_bottom(c.rows).data(), 16, 0x10), c.character) << c.rows;
  }
  const auto left_half = glyph({"####....", "####....", "####....", "####....", "####....", "####....", "####....",
                                "####....", "####....", "####....", "####....", "####....", "####....", "####....",
                                "####....", "####...."});
  EXPECT_EQ(CharacterOfGlyph(left_half.data(), 16, 0x05), U'\u258C');
  // Nearly the ROM's 'A' (one dot off): an A.
  std::array<uint8_t, 16> a{};
  std::copy(&pc::vga::RomFont8x16['A' * 16], &pc::vga::RomFont8x16['A' * 16] + 16, a.begin());
  // Flips the rightmost dot of the fourth row. XOR changes it whether it was set or clear, so the
  // copy differs from the ROM's glyph by exactly one dot.
  a[3] ^= 0x01;
  // Code 0x80 is not that of 'A', 0x41, so the letter has to be found by its dots.
  EXPECT_EQ(CharacterOfGlyph(a.data(), 16, 0x80), U'A');
  // Like nothing the ROM or Unicode has: the code's own character.
  const auto scattered = glyph({"#..#..#.", ".#..#..#", "#.#.....", "...##...", ".#....#.", "#..#..#.", "..#.#...",
                                "#......#", ".##..#..", "#...#..#", "..#....#", "#..#.#..", ".#......", "...#..##",
                                "#.#..#..", ".#..#..."});
  // U+263A is the character of code 0x01 in the PC's character set, so here the code alone
  // decides.
  EXPECT_EQ(CharacterOfGlyph(scattered.data(), 16, 0x01), U'\u263A');
}

// Shapes a program draws for its own screens: gauges, arrows cut out of a
// block, a spinner's frames.
TEST(TerminalGlyphs, DrawnShapesShowAsTheNearestUnicodeShape) {
  struct Case {
    const char* name;
    // Inside Case this member hides the function glyph; the initialisers below stand outside the
    // struct, so there the name still calls the function.
    std::array<uint8_t, 16> glyph;
    char32_t character;
  };
  // The 9-row column is four and a half eighths high and is expected as five, U+2585, though it is
  // only six dots wide. In the arrow halves the solid part is what surrounds the arrow, so the
  // triangle is the corner that stays filled: U+25E4 is the upper left. A braille character is
  // U+2800 plus one bit for each raised dot: the spinner at the right, U+2810, has bit 0x10, the
  // second dot down in the right column. The spinner pictures have 13 or 14 rows; the rest are
  // clear.
  const Case cases[] = {
      // A column two dots narrower than the cell, rising from the bottom.
      {"column of 2 rows", glyph({"........", "........", "........", "........", "........", "........", "........",
                                  "........", "........", "........", "........", "........", "........", "........",
                                  "..######", "..######"}),
       U'\u2581'},
      {"column of 9 rows", glyph({"........", "........", "........", "........", "........", "........", "........",
                                  "..######", "..######", "..######", "..######", "..######", "..######", "..######",
                                  "..######", "..######"}),
       U'\u2585'},
      {"column of 16 rows", glyph({"..######", "..######", "..######", "..######", "..######", "..######",
                                   "..######", "..######", "..######", "..######", "..######", "..######",
                                   "..######", "..######", "..######", "..######"}),
       U'\u2588'},
      // Bands across the middle, thin to thick.
      {"band of 2 rows", glyph({"........", "........", "........", "........", "........", "........", "........",
                                "########", "########"}),
       U'\u2500'},
      {"band of 4 rows", glyph({"........", "........", "........", "........", "........", "........", "########",
                                "########", "########", "########"}),
       U'\u2501'},
      {"band of 6 rows", glyph({"........", "........", "........", "........", "........", "########", "########",
                                "########", "########", "########", "########"}),
       U'\U0001FB0B'},
      {"band of 12 rows", glyph({"........", "........", "########", "########", "########", "########", "########",
                                 "########", "########", "########", "########", "########", "########", "########"}),
       U'\u2588'},
      {"upper right quadrant", glyph({"....####", "....####", "....####", "....####", "....####", "....####",
                                      "....####", "....####"}),
       U'\u259D'},
      // An up arrow cut out of a block in two cells, and a down arrow.
      {"up arrow, left half", glyph({"########", "########", "#######.", "######..", "#####...", "####....", "###.....",
                                     "##......", "#.......", "######..", "######..", "######..", "######..", "######..",
                                     "########", "########"}),
       U'\u25E4'},
      {"up arrow, right half", glyph({"########", "########", ".#######", "..######", "...#####", "....####",
                                      ".....###", "......##", ".......#", "..######", "..######", "..######",
                                      "..######", "..######", "########", "########"}),
       U'\u25E5'},
      {"down arrow, left half", glyph({"########", "########", "######..", "######..", "######..", "######..",
                                       "######..", "#.......", "##......", "###.....", "####....", "#####...",
                                       "######..", "#######.", "########", "########"}),
       U'\u25E3'},
      {"down arrow, right half", glyph({"########", "########", "..######", "..######", "..######", "..######",
                                        "..######", ".......#", "......##", ".....###", "....####", "...#####",
                                        "..######", ".#######", "########", "########"}),
       U'\u25E2'},
      // A spinner: a heavy dot running round a ring of light ones shows as
      // the braille dot of its place on the ring.
      {"spinner at the top", glyph({"........", "........", "...##...", "...##...", ".#...#..", "..#.....", "........",
                                    "#.....#.", "........", "........", ".#...#..", "........", "...#...."}),
       U'\u2801'},
      {"spinner at the right", glyph({"........", "........", "...#....", "........", ".#...#..", "......#.",
                                      "........", "#.....##", "......##", "........", ".#...#..", "........",
                                      "...#...."}),
       U'\u2810'},
      {"spinner at the bottom", glyph({"........", "........", "...#....", "........", ".#...#..", "........",
                                       "........", "#.....#.", "........", "........", ".#...#..", "......#.",
                                       "...##...", "...##..."}),
       U'\u2880'},
      {"spinner at the left", glyph({"........", "........", "...#....", "........", ".#...#..", "........",
                                     "........", "##....#.", "##......", "........", ".#...#..", "..#.....",
                                     "...#...."}),
       U'\u2804'},
      {"spinner at the top left", glyph({"........", "........", "...#....", "........", ".##..#..", ".##.....",
                                         "........", "#.....#.", ".#......", "........", ".#...#..", "........",
                                         "...#...."}),
       U'\u2802'},
  };
  // Code 0x01 is passed for every shape, and its own character U+263A is expected for none, so a
  // shape that falls back to its code fails its case.
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(CharacterOfGlyph(c.glyph.data(), 16, 0x01)), static_cast<uint32_t>(c.character))
        << c.name;
  }
}

}  // namespace

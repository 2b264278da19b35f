// The miniature of every character code, drawn through the set/reset path
// onto the VGA and read back from the planes; and the span writer against
// the one-pixel register sequence.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ansi/mini_cells.h"
#include "ansi/mini_glyph_table.h"
#include "ansi/planar_pixels.h"
#include "tests/ansi_views/planes.h"

namespace {

// The patterns as tabled: rows top to bottom, left then right pixel.
struct Listed {
  const char* pattern;
  std::vector<int> codes;
};

std::vector<int> range(int first, int last) {
  std::vector<int> codes;
  for (int c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const std::vector<Listed>& listed_patterns() {
  static const std::vector<Listed> table = {
      {"BB/BB/FF/BB", {22}},
      {"FB/FB/FB/FB", join({range(23, 25), {33, 49, 73, 108}, range(179, 182), {185, 221}})},
      {"BB/FF/BB/BB", {27, 29, 45, 196, 205}},
      {"BB/FB/FF/BB", {28}},
      {"BB/BB/BB/BB", {32, 255}},
      {"FF/BB/BB/BB", join({{34, 94, 126, 166, 167, 248, 252, 253}})},
      {"FB/FF/FF/BF", {36, 38, 48, 53, 56, 64, 79, 81, 83, 115}},
      {"FF/BF/BB/FF", {37}},
      {"BF/FB/BB/BB", {39, 96, 250}},
      {"FF/FB/FB/FF", {40, 67, 91, 123}},
      {"FF/BF/BF/FF", {41, 93, 125}},
      {"BB/FF/FF/BB", {42, 43, 254}},
      {"BB/BB/BB/FB", {44, 46}},
      {"BF/BF/FB/FB", {47}},
      {"FF/BF/FB/FF", join({{50, 66, 72, 77, 78}, range(85, 90)})},
      {"FB/FF/BF/FB", {51}},
      {"BF/FF/FF/BF", {52}},
      {"FB/FB/FF/FF", {54, 98, 104}},
      {"FF/BF/FB/FB", {55}},
      {"FF/FF/BF/BF", {57}},
      {"BB/FB/BB/FB", {58, 59}},
      {"BF/FB/FB/BF", {60}},
      {"FB/BF/BF/FB", {62}},
      {"FF/BF/BB/FB", {63}},
      {"BF/FF/FF/FF", {65}},
      {"FB/FF/FF/FB", {68}},
      {"FF/FF/FB/FF", {69, 82}},
      {"FF/FB/FF/FB", {70, 102, 159}},
      {"FF/FB/FF/FF", {71}},
      {"FF/FF/FB/FB", {80}},
      {"FF/BF/BF/BF", {84, 116}},
      {"FB/FB/BF/BF", {92}},
      {"BB/BB/BB/FF", {95}},
      {"BB/FF/BF/FF", {97}},
      {"BB/FF/FB/FF", {99}},
      {"BF/BF/FF/FF", {100}},
      {"BB/FF/FF/FF", join({{101, 103}, range(109, 113), range(117, 122)})},
      {"FB/BB/FB/FB", {105, 124}},
      {"BB/FF/FB/FB", {114, 194, 201, 203, 209, 210, 213, 214, 218}},
      {"BB/FF/FB/BB", {169}},
      {"BB/BF/FB/BF", {174}},
      {"BB/FB/BF/FB", {175}},
      {"BF/BB/FB/BB", {176}},
      {"BF/FB/BF/FB", {177}},
      {"FB/FF/BF/FF", {178}},
      {"BB/FB/FB/FB", {183, 184, 187, 191}},
      {"FB/FB/FB/BB", {188, 190, 217}},
      {"FB/FF/BB/BB", {192, 193, 200, 202, 207, 208, 211, 212}},
      {"FB/FF/FB/FB", {195, 197, 198, 199, 204, 206, 215, 216}},
      {"FF/FF/FF/FF", {219}},
      {"BB/BB/FF/FF", {220}},
      {"BF/BF/BF/BF", {222}},
      {"FF/FF/BB/BB", {223}},
      // The default pattern, with the codes the table lists for it.
      {"FB/BF/FB/FF", join({range(0, 21), {26, 30, 31, 35, 61}, range(74, 76), {106, 107}, range(127, 158),
                            range(160, 165), {168}, range(170, 173), {186, 189}, range(224, 247), {249, 251}})},
  };
  return table;
}

// The pattern as drawn on the screen: F where the pixel has the cell's
// foreground, B where it has the background.
std::string drawn_pattern(int x, int y, uint8_t fore, uint8_t back) {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    if (row) text += '/';
    for (int column = 0; column < 2; ++column) {
      const uint8_t colour = planes::PixelColour(x + column, y + row);
      text += colour == fore ? 'F' : colour == back ? 'B' : '?';
    }
  }
  return text;
}

TEST(MiniGlyphTable, EveryListedCodeDrawsItsPattern) {
  planes::SetGraphicsMode();
  int covered = 0;
  std::vector<bool> seen(256, false);
  for (const Listed& entry : listed_patterns()) {
    for (int code : entry.codes) {
      ASSERT_FALSE(seen[code]) << "code " << code << " listed twice";
      seen[code] = true;
      // Each code in a cell of its own, bright white on blue.
      const int x = 240 + 2 * (code % 80);
      const int y = 4 * (code / 80);
      const uint8_t cell[2] = {static_cast<uint8_t>(code), 0x1F};
      DrawMiniCells(x, y, cell, 1);
      EXPECT_EQ(drawn_pattern(x, y, 15, 1), entry.pattern) << "code " << code;
      ++covered;
    }
  }
  EXPECT_EQ(covered, 256);
}

TEST(MiniGlyphTable, ColoursComeFromTheLowSevenAttributeBits) {
  planes::SetGraphicsMode();
  struct Case {
    uint8_t attribute;
    uint8_t fore;
    uint8_t back;
  };
  // Bit 7 (blink or bright background) shows the dark background.
  for (const Case& c : {Case{0x1F, 15, 1}, Case{0x9F, 15, 1}, Case{0xF4, 4, 7}, Case{0x08, 8, 0}}) {
    const uint8_t cells[4] = {219, c.attribute, 32, c.attribute};
    DrawMiniCells(0, 0, cells, 2);
    EXPECT_EQ(drawn_pattern(0, 0, c.fore, c.back), "FF/FF/FF/FF") << int(c.attribute);
    EXPECT_EQ(drawn_pattern(2, 0, c.fore, c.back), c.fore == c.back ? "FF/FF/FF/FF" : "BB/BB/BB/BB")
        << int(c.attribute);
  }
}

TEST(MiniCells, BlankCellsAreSkippedWhenAsked) {
  planes::SetGraphicsMode();
  FillPixelSpan(0, 0, 16, 9);
  FillPixelSpan(0, 1, 16, 9);
  FillPixelSpan(0, 2, 16, 9);
  FillPixelSpan(0, 3, 16, 9);
  // Character 0, attribute 0, and a drawn cell between them.
  const uint8_t cells[6] = {0, 0x1F, 219, 0x0C, 65, 0};
  DrawMiniCells(1, 0, cells, 3, BlankCells::Skip);
  EXPECT_EQ(drawn_pattern(1, 0, 12, 9), "BB/BB/BB/BB");  // untouched (colour 9)
  EXPECT_EQ(drawn_pattern(3, 0, 12, 9), "FF/FF/FF/FF");
  EXPECT_EQ(drawn_pattern(5, 0, 12, 9), "BB/BB/BB/BB");
}

// The span writer leaves the planes as the one-pixel sequence does, at any
// alignment and with kept pixels, and leaves the registers as it found them.
TEST(PlanarPixels, SpansEqualOnePixelWrites) {
  planes::SetGraphicsMode();
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    const int x = static_cast<int>(random() % 600);
    const int count = 1 + static_cast<int>(random() % 40);
    std::vector<uint8_t> colours(count);
    for (uint8_t& c : colours) c = random() % 5 == 0 ? KeepPixel : static_cast<uint8_t>(random() % 16);
    // Row 10: pixel by pixel; row 20: one span; both over the same background.
    for (int y : {10, 20}) FillPixelSpan(0, y, 640, static_cast<uint8_t>(trial % 16));
    for (int i = 0; i < count; ++i) {
      if (colours[i] != KeepPixel) SetPlanarPixel(x + i, 10, colours[i]);
    }
    WritePixelSpan(x, 20, colours.data(), count);
    for (int px = 0; px < 640; ++px) {
      ASSERT_EQ(planes::PixelColour(px, 20), planes::PixelColour(px, 10)) << "trial " << trial << " x " << px;
    }
  }
  EXPECT_EQ(planes::GraphicsRegister(0x08), 0xFF);  // bit mask
  EXPECT_EQ(planes::GraphicsRegister(0x01), 0x00);  // enable set/reset
  EXPECT_EQ(planes::GraphicsRegister(0x03), 0x00);  // rotate/function
}

TEST(PlanarPixels, OffsetsWrapAt64K) {
  planes::SetGraphicsMode();
  // Pixel row 819 starts at 65520: its pixels from 128 on lie at 0 onwards.
  FillPixelSpan(0, 0, 640, 0);
  FillPixelSpan(128, 819, 8, 12);
  EXPECT_EQ(planes::PixelColour(0, 0), 12);
  EXPECT_EQ(planes::PixelColour(7, 0), 12);
  EXPECT_EQ(planes::PixelColour(8, 0), 0);
}

}  // namespace

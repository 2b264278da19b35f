// The palette themes against a few values of the theme table.
#include <gtest/gtest.h>

#include "shell/screenfx.h"

namespace {

TEST(PaletteThemes, SpotValuesAndTheDacMap) {
  struct Case {
    int theme, colour, r, g, b;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 42},   {0, 6, 42, 21, 0},   {0, 15, 63, 63, 63}, {1, 1, 19, 2, 51},   {2, 9, 31, 10, 31},
      {3, 10, 3, 31, 42}, {4, 14, 31, 63, 10}, {5, 4, 52, 31, 0},   {6, 15, 63, 31, 63}, {7, 1, 32, 28, 42},
      {7, 5, 55, 39, 33}, {7, 8, 45, 36, 63},  {7, 9, 45, 0, 48},   {7, 15, 63, 43, 63},
  };
  for (const Case& c : cases) {
    const uint8_t* rgb = PaletteThemes[c.theme][c.colour];
    EXPECT_EQ(rgb[0], c.r) << "theme " << c.theme << " colour " << c.colour;
    EXPECT_EQ(rgb[1], c.g) << "theme " << c.theme << " colour " << c.colour;
    EXPECT_EQ(rgb[2], c.b) << "theme " << c.theme << " colour " << c.colour;
  }
  EXPECT_EQ(ColourDacIndex[6], 20);
  EXPECT_EQ(ColourDacIndex[8], 56);
  EXPECT_EQ(ColourDacIndex[15], 63);
}

}  // namespace

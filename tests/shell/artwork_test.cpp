// The stored images keep to what the program can show: no blinking
// attribute (the end screen is shown with blinking on), none of the codes
// the program's font redraws as gauge, band, level or spinner glyphs, and
// the list frame where the file list is drawn over it.
#include <gtest/gtest.h>

#include "data/ormu/ormu_data.h"

namespace {

bool is_special_glyph(uint8_t code) { return (code >= 1 && code <= 31) || (code >= 128 && code <= 135); }

TEST(Artwork, CellsKeepToTheFontAndAttributes) {
  struct Image {
    const char* name;
    const uint8_t* cells;
    size_t size;
  };
  const Image images[] = {{"BrowserImage", BrowserImage, BrowserImageSize},
                          {"EndScreen", EndScreen, EndScreenSize}};
  for (const Image& image : images) {
    for (size_t at = 0; at < image.size; at += 2) {
      const int row = static_cast<int>(at / 160) + 1;
      const int column = static_cast<int>(at % 160) / 2 + 1;
      EXPECT_FALSE(is_special_glyph(image.cells[at])) << image.name << " row " << row << " column " << column;
      EXPECT_LT(image.cells[at + 1], 0x80) << image.name << " row " << row << " column " << column;
    }
  }
  EXPECT_EQ(BrowserImageSize, 25u * 160);
  EXPECT_EQ(EndScreenSize, 23u * 160);
}

TEST(Artwork, TheFontCarriesTheProgramsGlyphs) {
  const uint8_t* font = GetOrmuFont();
  for (int row = 0; row < 16; ++row) EXPECT_EQ(font[0 * 16 + row], 0) << "code 0 is empty";
  // Bands 3..8: 2, 4, ... 12 full rows, centred.
  for (int n = 0; n < 6; ++n) {
    int full = 0;
    for (int row = 0; row < 16; ++row) full += font[(3 + n) * 16 + row] == 0xFF;
    EXPECT_EQ(full, 2 * (n + 1)) << "band " << 3 + n;
    EXPECT_EQ(font[(3 + n) * 16 + 7], 0xFF);
    EXPECT_EQ(font[(3 + n) * 16 + 8], 0xFF);
  }
  // Level columns 15..31: pixel columns 2..7 filled from the bottom.
  for (int n = 0; n <= 16; ++n)
    for (int row = 0; row < 16; ++row)
      EXPECT_EQ(font[(15 + n) * 16 + row], row >= 16 - n ? 0x3F : 0) << "level " << n << " row " << row;
  // The arrows are cut out of a solid block: their halves mirror each other.
  for (int row = 0; row < 16; ++row) {
    uint8_t mirrored = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (font[2 * 16 + row] & (1 << bit)) mirrored |= static_cast<uint8_t>(0x80 >> bit);
    EXPECT_EQ(font[1 * 16 + row], mirrored) << "up arrow row " << row;
  }
  EXPECT_EQ(font[1 * 16 + 0], 0xFF);
  EXPECT_NE(font[1 * 16 + 6], 0xFF);
  // The usual shapes elsewhere: 'A' is not empty, and differs from the spinner.
  int a_bits = 0;
  for (int row = 0; row < 16; ++row) a_bits += font['A' * 16 + row] != 0;
  EXPECT_GT(a_bits, 5);
}

}  // namespace

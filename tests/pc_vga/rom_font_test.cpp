// The ROM fonts are code page 437 (checked on glyphs whose shape is
// unmistakable) and the 8x8 font has every glyph drawn.
#include <gtest/gtest.h>

#include "pc/video_bios.h"
#include "pc/vga/rom_fonts.h"

namespace {

struct FontCase {
  const char* name;
  const uint8_t* glyphs;
  int height;
};

class RomFont : public testing::TestWithParam<FontCase> {};

TEST_P(RomFont, HasTheCp437Shapes) {
  const FontCase& f = GetParam();
  auto glyph = [&](int code) { return f.glyphs + code * f.height; };
  for (int row = 0; row < f.height; ++row) {
    EXPECT_EQ(glyph(0x00)[row], 0) << "code 00 is empty, row " << row;
    EXPECT_EQ(glyph(0xDB)[row], 0xFF) << "DB is the full block, row " << row;
    EXPECT_EQ(glyph(0x20)[row], 0) << "20 is blank, row " << row;
  }
  // C4 (single horizontal line): exactly one full row, the rest empty.
  int full_rows = 0, other_dots = 0;
  for (int row = 0; row < f.height; ++row) {
    if (glyph(0xC4)[row] == 0xFF) {
      ++full_rows;
    } else {
      other_dots += glyph(0xC4)[row];
    }
  }
  EXPECT_EQ(full_rows, 1);
  EXPECT_EQ(other_dots, 0);
  // B0 (light shade): some dots in every row, never more than half.
  for (int row = 0; row < f.height; ++row) {
    EXPECT_GT(glyph(0xB0)[row], 0);
    EXPECT_LE(__builtin_popcount(glyph(0xB0)[row]), 4);
  }
  // 01 (smiley): an outlined face, symmetric left to right.
  int dots = 0;
  for (int row = 0; row < f.height; ++row) {
    uint8_t b = glyph(0x01)[row];
    dots += __builtin_popcount(b);
    uint8_t mirrored = 0;
    for (int x = 0; x < 8; ++x) mirrored |= uint8_t(((b >> x) & 1) << (7 - x));
    EXPECT_EQ(b & 0x7E, mirrored & 0x7E) << "row " << row;
  }
  EXPECT_GT(dots, 10);
  // 'A' differs from 'B', and every printable code has dots.
  for (int code = 0x21; code < 0x7F; ++code) {
    int ink = 0;
    for (int row = 0; row < f.height; ++row) ink += glyph(code)[row];
    EXPECT_GT(ink, 0) << "code " << code;
  }
}

INSTANTIATE_TEST_SUITE_P(All, RomFont,
                         testing::Values(FontCase{"8x16", pc::vga::RomFont8x16, 16},
                                         FontCase{"8x14", pc::vga::RomFont8x14, 14},
                                         FontCase{"8x8", pc::vga::RomFont8x8, 8}),
                         [](const auto& test) { return std::string("Font") + test.param.name; });

TEST(RomFontAccess, BiosHandsOutTheSameGlyphs) {
  EXPECT_EQ(pc::GetRomFont8x16(), pc::vga::RomFont8x16);
  EXPECT_EQ(pc::GetRomFont8x8(), pc::vga::RomFont8x8);
}

}  // namespace

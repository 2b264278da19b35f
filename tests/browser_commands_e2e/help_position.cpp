// HelpScanLineShown (see help_position.h).
#include "tests/browser_commands_e2e/help_position.h"

#include <cstdint>

#include "data/ormu/ormu_data.h"
#include "tests/ansi_e2e/png_pixels.h"

namespace {

constexpr int FirstHelpRow = 50;  // 0-based text buffer row of help row 1

// A frame line y of a display that starts at scan line p matches the help
// when, in every cell, the glyph's set pixels share one colour and its
// clear pixels another (colours are the palette's business, not checked).
bool line_matches(const PngPixels& png, int p, int y) {
  const int scan = p + y;
  const int help_row = scan / 16 - FirstHelpRow;  // 0-based
  const int glyph_line = scan % 16;
  const uint8_t* font = GetOrmuFont();
  for (int column = 0; column < 80; ++column) {
    uint32_t on = 0, off = 0;
    bool have_on = false, have_off = false;
    uint8_t bits = 0;
    if (help_row >= 0 && help_row < 52) {
      const uint8_t code = HelpText[help_row * 160 + column * 2];
      bits = font[code * 16 + glyph_line];
    }
    for (int x = 0; x < 8; ++x) {
      const uint32_t pixel = png.At(column * 8 + x, y);
      const bool set = (bits & (0x80 >> x)) != 0;
      uint32_t& colour = set ? on : off;
      bool& have = set ? have_on : have_off;
      if (have && colour != pixel) return false;
      colour = pixel;
      have = true;
    }
  }
  return true;
}

}  // namespace

int HelpScanLineShown(const std::string& png_bytes) {
  const PngPixels png = DecodePng(png_bytes);
  if (png.width != 640 || png.height != 400) return -1;
  for (int p = 800; p <= 1232; ++p) {
    bool all = true;
    for (int y = 0; y < 400 && all; ++y) all = line_matches(png, p, y);
    if (all) return p;
  }
  return -1;
}

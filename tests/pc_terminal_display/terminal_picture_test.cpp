#include "pc/display/terminal_picture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pc::display::DrawGraphicsFrame;
using pc::display::DrawTextScreen;
using pc::display::TerminalCell;
using pc::display::TerminalGrid;

TerminalGrid grid_of(int columns, int rows) {
  TerminalGrid grid;
  grid.Resize(columns, rows);
  return grid;
}

// Colour n is 0x0n0n0n... in its low byte: each cell's colours say which
// of the 16 they came from.
pc::vga::TextColours numbered_colours(bool blink) {
  pc::vga::TextColours colours;
  for (int i = 0; i < 16; ++i) colours.rgb[i] = 0x100000u * static_cast<uint32_t>(i) + static_cast<uint32_t>(i);
  colours.blink = blink;
  return colours;
}

TEST(TerminalPicture, TextCellsAreGlyphsInTheirScannedOutColours) {
  auto screen = std::make_unique<pc::vga::TextScreen>();
  screen->columns = 3;
  screen->rows = 2;
  const uint8_t cells[] = {0x00, 0x07, 0x01, 0x1F, 0xDB, 0x8C,   // row 1
                           0x1B, 0x70, 0x7F, 0x07, 'A', 0x0F};  // row 2
  std::copy(std::begin(cells), std::end(cells), screen->cells);

  for (bool blink : {true, false}) {
    TerminalGrid grid = grid_of(4, 3);
    DrawTextScreen(*screen, numbered_colours(blink), pc::display::RomCharacters(), grid);
    const pc::vga::TextColours colours = numbered_colours(blink);
    EXPECT_EQ(grid.At(0, 0), (TerminalCell{U' ', colours.rgb[7], colours.rgb[0], false}));  // code 0: a blank
    EXPECT_EQ(grid.At(1, 0), (TerminalCell{U'\u263A', colours.rgb[15], colours.rgb[1], false}));
    // Bit 7: blinking on a dark background, or a bright background.
    EXPECT_EQ(grid.At(2, 0), (TerminalCell{U'\u2588', colours.rgb[12], colours.rgb[blink ? 0 : 8], blink}));
    // Control codes and 7Fh show their pictures, never reach the terminal.
    EXPECT_EQ(grid.At(0, 1).glyph, U'\u2190');
    EXPECT_EQ(grid.At(1, 1).glyph, U'\u2302');
    // Beyond the screen: blank and black.
    EXPECT_EQ(grid.At(3, 0), (TerminalCell{U' ', 0, 0, false}));
    EXPECT_EQ(grid.At(0, 2), (TerminalCell{U' ', 0, 0, false}));
  }

  // A smaller terminal shows whole rows and columns from the top left.
  TerminalGrid small = grid_of(2, 1);
  DrawTextScreen(*screen, numbered_colours(true), pc::display::RomCharacters(), small);
  EXPECT_EQ(small.At(1, 0).glyph, U'\u263A');
}

TEST(TerminalPicture, GraphicsAreAveragedHalfBlocksOfA43Picture) {
  auto frame = std::make_unique<pc::Frame>();
  frame->width = 640;
  frame->height = 480;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint32_t colour = (x + y) % 2 ? 0xFFFFFF : 0x000000;  // a checkerboard: grey on average
      if (y < 10) colour = 0xAA0000;                          // one red dot row on top
      if (y >= 470) colour = 0x0000AA;                        // one blue one at the bottom
      frame->pixels[y * pc::MaxFrameWidth + x] = colour;
    }
  }
  // 80x24 cells hold 80x48 dots; the 4:3 picture is 64x48, centred.
  TerminalGrid grid = grid_of(80, 24);
  DrawGraphicsFrame(*frame, grid);
  EXPECT_EQ(grid.At(7, 0), (TerminalCell{U' ', 0, 0, false}));
  EXPECT_EQ(grid.At(72, 23), (TerminalCell{U' ', 0, 0, false}));
  EXPECT_EQ(grid.At(8, 0), (TerminalCell{U'\u2580', 0xAA0000, 0x808080, false}));
  EXPECT_EQ(grid.At(71, 12), (TerminalCell{U'\u2580', 0x808080, 0x808080, false}));
  EXPECT_EQ(grid.At(40, 23), (TerminalCell{U'\u2580', 0x808080, 0x0000AA, false}));

  // A wide, short terminal: the picture's height fills it.
  TerminalGrid wide = grid_of(200, 12);
  DrawGraphicsFrame(*frame, wide);
  EXPECT_EQ(wide.At(83, 0).glyph, U' ');
  EXPECT_EQ(wide.At(84, 0).glyph, U'\u2580');   // 32 dots wide from column 84
  EXPECT_EQ(wide.At(115, 11).glyph, U'\u2580');
  EXPECT_EQ(wide.At(116, 11).glyph, U' ');
}

}  // namespace

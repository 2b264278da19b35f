#include "pc/display/terminal_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::display::ColourDepth;
using pc::display::TerminalCell;
using pc::display::TerminalGrid;
using pc::display::UpdateTerminal;

TerminalGrid grid_of(int columns, int rows) {
  TerminalGrid grid;
  grid.Resize(columns, rows);
  return grid;
}

TEST(TerminalCells, OnlyChangedCellsAreSentAndNothingWhenNothingChanged) {
  TerminalGrid shown;  // unknown: everything is drawn
  TerminalGrid next = grid_of(4, 2);
  const std::string first = UpdateTerminal(shown, next, ColourDepth::TrueColour);
  EXPECT_EQ(first, "\x1b[1;1H\x1b[0;38;2;170;170;170;48;2;0;0;0m    \x1b[2;1H    ");
  EXPECT_EQ(UpdateTerminal(shown, next, ColourDepth::TrueColour), "");

  // Two changed runs on one row: a cursor move at the start of each, the
  // colours once while they stay the same, the glyphs in UTF-8.
  next.At(0, 1).glyph = U'\u2591';
  next.At(2, 1).glyph = U'x';
  next.At(3, 1).glyph = U'y';
  EXPECT_EQ(UpdateTerminal(shown, next, ColourDepth::TrueColour),
            "\x1b[2;1H\x1b[0;38;2;170;170;170;48;2;0;0;0m\u2591\x1b[2;3Hxy");

  // A colour change within a run, and blink.
  next.At(1, 0) = TerminalCell{U'A', 0xFFFFFF, 0x0000AA, true};
  next.At(2, 0) = TerminalCell{U'B', 0xFFFFFF, 0x0000AA, true};
  next.At(3, 0) = TerminalCell{U'C', 0x55FF55, 0x0000AA, false};
  EXPECT_EQ(UpdateTerminal(shown, next, ColourDepth::TrueColour),
            "\x1b[1;2H\x1b[0;5;38;2;255;255;255;48;2;0;0;170mAB\x1b[0;38;2;85;255;85;48;2;0;0;170mC");
  EXPECT_EQ(UpdateTerminal(shown, next, ColourDepth::TrueColour), "");
}

TEST(TerminalCells, ColoursFallBackToWhatTheTerminalShows) {
  EXPECT_EQ(pc::display::ColourDepthOf("truecolor", "xterm"), ColourDepth::TrueColour);
  EXPECT_EQ(pc::display::ColourDepthOf("24bit", nullptr), ColourDepth::TrueColour);
  EXPECT_EQ(pc::display::ColourDepthOf(nullptr, "xterm-256color"), ColourDepth::Palette256);
  EXPECT_EQ(pc::display::ColourDepthOf("", "screen-256color"), ColourDepth::Palette256);
  EXPECT_EQ(pc::display::ColourDepthOf(nullptr, "linux"), ColourDepth::Palette16);
  EXPECT_EQ(pc::display::ColourDepthOf(nullptr, nullptr), ColourDepth::Palette16);

  struct Case {
    uint32_t rgb;
    bool foreground;
    ColourDepth depth;
    const char* parameters;
  };
  const Case cases[] = {
      {0x123456, true, ColourDepth::TrueColour, "38;2;18;52;86"},
      {0x123456, false, ColourDepth::TrueColour, "48;2;18;52;86"},
      {0xFF0000, true, ColourDepth::Palette256, "38;5;196"},  // cube corner
      {0x000000, false, ColourDepth::Palette256, "48;5;16"},
      {0x808080, true, ColourDepth::Palette256, "38;5;244"},  // a grey of the ramp
      {0xAA0000, true, ColourDepth::Palette16, "31"},          // the PC's red
      {0x0000AA, false, ColourDepth::Palette16, "44"},
      {0x555555, true, ColourDepth::Palette16, "90"},          // bright black
      {0xFFFF55, false, ColourDepth::Palette16, "103"},
      {0xFFFFFF, true, ColourDepth::Palette16, "97"},
      {0xB0B0A0, true, ColourDepth::Palette16, "37"},          // nearest: light grey
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::display::ColourParameters(c.rgb, c.foreground, c.depth), c.parameters) << std::hex << c.rgb;
  }
}

}  // namespace

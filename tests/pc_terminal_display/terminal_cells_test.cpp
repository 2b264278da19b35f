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

  // A colour change within a run, and blink: only what changes is sent.
  next.At(1, 0) = TerminalCell{U'A', 0xFFFFFF, 0x0000AA, true};
  next.At(2, 0) = TerminalCell{U'B', 0xFFFFFF, 0x0000AA, true};
  next.At(3, 0) = TerminalCell{U'C', 0x55FF55, 0x0000AA, false};
  EXPECT_EQ(UpdateTerminal(shown, next, ColourDepth::TrueColour),
            "\x1b[1;2H\x1b[0;5;38;2;255;255;255;48;2;0;0;170mAB\x1b[25;38;2;85;255;85mC");
  EXPECT_EQ(UpdateTerminal(shown, next, ColourDepth::TrueColour), "");
}

// A picture of distinct rows moved up or down by a row or two.
TEST(TerminalCells, AScrolledPictureScrollsTheTerminalAndDrawsOnlyTheNewRows) {
  auto picture = [](int first_row) {
    TerminalGrid grid = grid_of(3, 6);
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 3; ++column) grid.At(column, row).glyph = U'a' + (first_row + row) % 26;
    return grid;
  };
  TerminalGrid shown;
  UpdateTerminal(shown, picture(0), ColourDepth::TrueColour);
  const std::string pen = "\x1b[0;38;2;170;170;170;48;2;0;0;0m";
  EXPECT_EQ(UpdateTerminal(shown, picture(1), ColourDepth::TrueColour), "\x1b[0m\x1b[1S\x1b[6;1H" + pen + "ggg");
  EXPECT_EQ(UpdateTerminal(shown, picture(3), ColourDepth::TrueColour),
            "\x1b[0m\x1b[2S\x1b[5;1H" + pen + "hhh\x1b[6;1Hiii");
  EXPECT_EQ(UpdateTerminal(shown, picture(2), ColourDepth::TrueColour), "\x1b[0m\x1b[1T\x1b[1;1H" + pen + "ccc");
  EXPECT_EQ(shown.cells, picture(2).cells);
  // A jump further than a few rows is drawn whole.
  const std::string jump = UpdateTerminal(shown, picture(12), ColourDepth::TrueColour);
  EXPECT_EQ(jump.find("\x1b[1;1H"), 0u);  // no scroll first
  EXPECT_EQ(jump.find('S'), std::string::npos);
  EXPECT_EQ(jump.find('T'), std::string::npos);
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

namespace {

using pc::display::TerminalCursor;
using pc::display::UpdateCursor;

TEST(TerminalCells, TheCursorIsSentOnlyWhenItMovesShowsOrHides) {
  TerminalCursor shown;  // unknown
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{}, false), "\x1b[?25l");
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{}, true), "");
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{4, 2}, false), "\x1b[3;5H\x1b[?25h");
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{4, 2}, false), "");
  // Cells sent moved the terminal's cursor: it goes back.
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{4, 2}, true), "\x1b[3;5H");
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{0, 0}, false), "\x1b[1;1H");
  EXPECT_EQ(UpdateCursor(shown, TerminalCursor{}, false), "\x1b[?25l");
}

}  // namespace

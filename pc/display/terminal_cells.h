// What the terminal display draws: a grid of cells, each a printable glyph
// with a foreground and background colour, and the escape sequences that
// turn the grid the terminal shows into a new one by sending only the
// cells that changed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc::display {

enum class ColourDepth : uint8_t { TrueColour, Palette256, Palette16 };

// The colours the terminal can show, from COLORTERM and TERM: 24-bit
// when COLORTERM says truecolor or 24bit, 256 when TERM names 256 colours,
// else the 16 ANSI colours.
ColourDepth ColourDepthOf(const char* colorterm, const char* term);

struct TerminalCell {
  char32_t glyph = U' ';  // always printable
  uint32_t foreground = 0xAAAAAA;
  uint32_t background = 0;
  bool blink = false;
  bool operator==(const TerminalCell&) const = default;
};

struct TerminalGrid {
  int columns = 0;
  int rows = 0;
  std::vector<TerminalCell> cells;
  void Resize(int new_columns, int new_rows) {
    columns = new_columns;
    rows = new_rows;
    cells.assign(static_cast<size_t>(columns) * rows, TerminalCell{});
  }
  TerminalCell& At(int column, int row) { return cells[static_cast<size_t>(row) * columns + column]; }
  const TerminalCell& At(int column, int row) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

// The bytes that make a terminal showing `shown` show `next` (of the same
// size; `shown` with no cells means "unknown": everything is drawn).
// Cursor moves are sent only where a run of changed cells starts; colours
// only where they change. `shown` becomes `next`.
std::string UpdateTerminal(TerminalGrid& shown, const TerminalGrid& next, ColourDepth depth);

// Where the terminal's cursor stands in for the PC's text cursor: a cell,
// or hidden (column -1). `known` false: the terminal's state is unknown.
struct TerminalCursor {
  int column = -1;
  int row = -1;
  bool known = false;
  bool operator==(const TerminalCursor&) const = default;
};

// The bytes that show the cursor at `next` (or hide it) on a terminal
// whose cursor shows `shown`; `drawn` says cells were just sent (they move
// the terminal's cursor, so a shown cursor is put back). `shown` becomes
// `next`.
std::string UpdateCursor(TerminalCursor& shown, TerminalCursor next, bool drawn);

// The SGR parameters of a colour at the depth ("38;2;r;g;b", "38;5;n",
// "31", "97"...), foreground or background.
std::string ColourParameters(uint32_t rgb, bool foreground, ColourDepth depth);

}  // namespace pc::display

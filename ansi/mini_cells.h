// Drawing a row of text cells as miniatures: each cell (character byte,
// attribute byte) becomes its MiniGlyph, two pixels wide and four high, in
// the cell's colours, through the set/reset pixel path.
#pragma once
#include <cstdint>

enum class BlankCells : uint8_t {
  Draw,  // every cell is drawn
  Skip,  // a cell with character 0 or attribute 0 is not drawn (stays as it is)
};

// `count` cells (2 bytes each) from `cells`, cell c at pixels x + 2c and
// x + 2c + 1 of pixel rows y to y + 3.
void DrawMiniCells(int x, int y, const uint8_t* cells, int count, BlankCells blanks = BlankCells::Draw);

// The most cells one row holds (a BIN row).
constexpr int MaxMiniCells = 320;

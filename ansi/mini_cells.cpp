/*
 * Builds the colours of a whole pixel row before drawing it, four rows in all, so WritePixelSpan
 * can join equal colours of neighbouring cells in one write.
 */
#include "ansi/mini_cells.h"

#include "ansi/mini_glyph_table.h"
#include "ansi/planar_pixels.h"

void DrawMiniCells(int x, int y, const uint8_t* cells, int count, BlankCells blanks) {
  // Keeps the colours buffer from overflowing: 320 cells fill its 640 entries.
  if (count > MaxMiniCells) count = MaxMiniCells;
  uint8_t colours[2 * MaxMiniCells];
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < count; ++c) {
      const uint8_t character = cells[2 * c];
      const uint8_t attribute = cells[2 * c + 1];
      if (blanks == BlankCells::Skip && (character == 0 || attribute == 0)) {
        // KeepPixel is FFh, which no 4-bit foreground or 3-bit background can equal.
        colours[2 * c] = colours[2 * c + 1] = KeepPixel;
        continue;
      }
      const MiniGlyph glyph = MiniGlyphTable[character];
      const uint8_t fore = MiniForeground(attribute);
      const uint8_t back = MiniBackground(attribute);
      colours[2 * c] = MiniGlyphPixel(glyph, 0, row) ? fore : back;
      colours[2 * c + 1] = MiniGlyphPixel(glyph, 1, row) ? fore : back;
    }
    WritePixelSpan(x, y + row, colours, 2 * count);
  }
}

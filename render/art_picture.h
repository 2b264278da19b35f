// ArtPicture: a whole text-mode picture as a loader makes it, before it is
// shown: cells (character, attribute) of any height, and the font, palette
// and colour mode the file asks for. The renderer turns it into pixels
// through the VGA's own text-mode scan-out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The tallest picture the renderer makes: 65535 pixel rows, the height most
// picture programs and thumbnailers still open, i.e. 4095 rows of 16-line
// characters. Loaders keep at most this many rows and drop the rest.
constexpr int MaxPicturePixelRows = 65535;
constexpr int MaxPictureRows = MaxPicturePixelRows / 16;
constexpr int MaxPictureColumns = 320;

struct ArtPicture {
  int Columns = 80;
  int Rows = 0;
  std::vector<uint8_t> Cells;  // Rows x Columns x (character, attribute)

  // The file's own font: FontGlyphs (256 or 512) glyphs of FontHeight rows,
  // one byte a row, high bit leftmost. FontHeight 0: the VGA's ROM font.
  int FontHeight = 0;
  int FontGlyphs = 256;
  std::vector<uint8_t> Font;

  // The file's own 16 colours as 6-bit DAC values, when it has them.
  bool HasPalette = false;
  uint8_t Palette[16][3] = {};

  // Bright backgrounds instead of blinking, when the file says which.
  bool IceKnown = false;
  bool Ice = false;

  uint8_t* Cell(int row, int column) { return &Cells[(static_cast<size_t>(row) * Columns + column) * 2]; }
  const uint8_t* Cell(int row, int column) const {
    return &Cells[(static_cast<size_t>(row) * Columns + column) * 2];
  }
  // Makes the picture `rows` tall, new rows blank (space, attribute 7).
  void Resize(int rows) {
    Cells.resize(static_cast<size_t>(rows) * Columns * 2);
    for (size_t i = static_cast<size_t>(Rows) * Columns * 2; i < Cells.size(); i += 2) {
      Cells[i] = ' ';
      Cells[i + 1] = 7;
    }
    Rows = rows;
  }
};

// CellCanvas: a cursor writing into an ArtPicture, for the stream formats
// (PCBoard, Avatar, TundraDraw): characters land at the cursor, which wraps
// after the last column; the picture grows downwards as the cursor goes,
// up to MaxPictureRows, below which characters are dropped.
#pragma once
#include <cstdint>

#include "render/art_picture.h"

class CellCanvas {
 public:
  explicit CellCanvas(ArtPicture& picture) : picture_(picture) {}

  int column = 0;  // 0-based
  int row = 0;
  uint8_t attribute = 7;

  void Put(uint8_t character) {
    if (column >= picture_.Columns) NewLine();
    if (row < MaxPictureRows) {
      if (row >= picture_.Rows) picture_.Resize(row + 1);
      uint8_t* cell = picture_.Cell(row, column);
      cell[0] = character;
      cell[1] = attribute;
    }
    ++column;
  }
  void NewLine() {
    column = 0;
    if (row < MaxPictureRows) ++row;
  }
  void CarriageReturn() { column = 0; }
  // Blank from the cursor to the end of its row in the current attribute.
  void ClearToEndOfLine() {
    if (row >= MaxPictureRows) return;
    if (row >= picture_.Rows) picture_.Resize(row + 1);
    for (int c = column; c < picture_.Columns; ++c) {
      picture_.Cell(row, c)[0] = ' ';
      picture_.Cell(row, c)[1] = attribute;
    }
  }
  // The whole picture cleared, cursor home.
  void Clear() {
    picture_.Cells.clear();
    picture_.Rows = 0;
    column = 0;
    row = 0;
  }
  void MoveTo(int new_row, int new_column) {
    row = new_row < 0 ? 0 : (new_row >= MaxPictureRows ? MaxPictureRows : new_row);
    column = new_column < 0 ? 0 : (new_column >= picture_.Columns ? picture_.Columns - 1 : new_column);
  }

 private:
  ArtPicture& picture_;
};

// BinPicture: a BIN file (a raw dump of character/attribute pairs, a fixed
// number of cells a row, no header) as the BIN viewer holds it: 102 rows of
// 320 cells, cleared before loading.
//
// Rows fill one after the other, each with width x 2 bytes of the file. From
// the row numbered 101 on, every further row lands on row 101 again (so it
// holds the last row read but is never counted). Loading stops at the end of
// the data or at the first 1Ah byte (the end-of-file mark in front of a
// SAUCE record), so a 1Ah inside the cell data ends the picture there. An
// incomplete last row is not counted: N is the number of complete rows,
// at most 101.
//
// A row wider than 320 cells keeps its first 320 cells and the rest of the
// row is read past, so the picture's rows stay in step and nothing is
// written beyond the buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ansi/byte_source.h"

constexpr int BinRows = 102;
constexpr int BinCountedRows = 101;
constexpr int BinMaxColumns = 320;
constexpr size_t BinRowBytes = 2 * BinMaxColumns;

struct BinPicture {
  uint8_t bytes[BinRows][BinRowBytes];
  int rows = 0;     // N
  int columns = 0;  // the cells a row shows: the width, at most 320
};
static_assert(sizeof(BinPicture::bytes) == 65280);

// Clears `picture` and loads it with rows of `width` cells (width > 0).
void LoadBinPicture(ByteSource& source, uint16_t width, BinPicture& picture);

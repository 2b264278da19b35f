// IDF (iCE Draw) pictures: a 12-byte header (4-byte ID, then X1, Y1, X2, Y2
// as little-endian words), run-length coded cells, the picture's own 8x16
// font (4096 bytes) and palette (48 bytes: red, green, blue 0..63 of colours
// 0..15).
//
// Cell data: a word 0001h starts a run (a count word and a cell word
// follow; the cell fills the next count cells); any other word is one cell.
// A cell word is the character in its low byte, the attribute in its high
// byte. Cells are numbered row by row, 80 a row; decoding stops once the
// cell number has reached 15919 (the cells of a run beyond it are dropped),
// and the font follows the last word taken.
//
// A file whose cell data runs out before cell 15919 (a picture shorter than
// the canvas) is decoded again with its last 4144 bytes kept for the font and
// the palette: the cell data then stops where they begin. Whatever is
// missing from a cut file is left as it was: the canvas blank, the font
// glyphs as given to the decoder, the palette the standard one.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ansi/byte_source.h"

constexpr int IdfColumns = 80;
constexpr int IdfCanvasRows = 203;
constexpr int IdfShownRows = 200;
constexpr int IdfCellLimit = 15919;
constexpr size_t IdfHeaderBytes = 12;
constexpr size_t IdfFontBytes = 4096;
constexpr size_t IdfPaletteBytes = 48;

struct IdfCanvas {
  uint16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  uint8_t ID[4] = {};
  // Column by column: cells[x][y] is the character, then the attribute.
  uint8_t cells[IdfColumns][IdfCanvasRows][2] = {};
  uint8_t palette[IdfPaletteBytes] = {};
};

// The default EGA/VGA text palette, in attribute colour order.
extern const uint8_t StandardTextPalette[IdfPaletteBytes];

struct IdfDecodeResult {
  int cells = 0;             // cells filled (at most 15919)
  bool palette_from_file = false;  // ID byte 3 is "3" or above and the palette was whole
  bool ran_out = false;            // the cell data ran into the end of the file
};

// Reads one IDF file of `file_size` bytes from `source` (rewound for a
// short picture) into `canvas`
// (cleared first) and `font` (256 glyphs of 16 bytes). The canvas palette is
// the file's when ID byte 3 is 33h or above and all 48 bytes were there,
// otherwise the standard palette.
IdfDecodeResult DecodeIdf(ByteSource& source, uint32_t file_size, IdfCanvas& canvas, uint8_t font[IdfFontBytes]);

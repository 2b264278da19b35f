// MiniGlyphTable: the 2 x 4-pixel miniature of every character code, as the
// VGA views draw a text cell (two pixels wide, four pixel rows high).
//
// Each pattern is one byte: bit 7 the left pixel of the top row, bit 6 its
// right pixel, then the next rows down, bit 0 the right pixel of the bottom
// row. A set bit is painted in the cell's foreground colour, a clear bit in
// its background colour.
#pragma once
#include <array>
#include <cstdint>

using MiniGlyph = uint8_t;

extern const std::array<MiniGlyph, 256> MiniGlyphTable;

// True when pixel (`column` 0..1, `row` 0..3) of `glyph` is foreground.
constexpr bool MiniGlyphPixel(MiniGlyph glyph, int column, int row) {
  return (glyph >> (7 - (row * 2 + column))) & 1;
}

// A cell's two colours: foreground = attribute bits 0-3, background = bits
// 4-6 (bit 7, blink or bright background, is ignored).
constexpr uint8_t MiniForeground(uint8_t attribute) { return attribute & 0x0F; }
constexpr uint8_t MiniBackground(uint8_t attribute) { return (attribute >> 4) & 0x07; }

// The CPU's windows onto video memory.
//
// Text window (segment B800h): 64 KB of CPU addresses; even offsets reach
// plane 0 (characters), odd offsets plane 1 (attributes), as the VGA's
// odd/even addressing does in text modes. Offsets are taken modulo 64 KB.
//
// Graphics window (segment A000h): 64 KB of CPU addresses, each byte one
// address in all four planes; writes pass through the graphics controller's
// write mode, set/reset, rotate/function, bit mask and the sequencer's map
// mask; reads load the four latches and answer through the read mode.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

uint8_t PeekText(uint32_t offset);
void PokeText(uint32_t offset, uint8_t value);
void WriteTextBlock(uint32_t offset, const void* data, size_t length);
void ReadTextBlock(uint32_t offset, void* data, size_t length);
void FillTextBlock(uint32_t offset, uint8_t value, size_t length);
// Copies `length` bytes of the text window from `source` to `destination`
// as if through a buffer, so the blocks may overlap (scrolling).
void MoveTextBlock(uint32_t destination, uint32_t source, size_t length);

uint8_t PeekGraphics(uint32_t offset);
void PokeGraphics(uint32_t offset, uint8_t value);
// PeekGraphics then PokeGraphics of `value` at `offset`: the latched write
// that keeps or combines the dots outside the bit mask.
void RewriteGraphics(uint32_t offset, uint8_t value);
// RewriteGraphics of values[i] at offsets[i], for i = 0, 1, ... in turn.
void RewriteGraphicsList(const uint32_t* offsets, const uint8_t* values, size_t count);
// As PeekGraphics of offset, offset + 1, ... into data[0], data[1], ...
void ReadGraphicsBlock(uint32_t offset, void* data, size_t length);
// As PokeGraphics of `value` at offset, offset + 1, ... (length bytes).
void FillGraphicsBlock(uint32_t offset, uint8_t value, size_t length);
// As PokeGraphics of data[0], data[1], ... at offset, offset + 1, ...,
// each after a PeekGraphics of its offset when `latched`.
void WriteGraphicsBlock(uint32_t offset, const void* data, size_t length, bool latched);
// Rectangles: `rows` rows of `length` bytes, row r at offset + r * pitch
// in the window and at data + r * data_pitch in memory, row after row as
// ReadGraphicsBlock and WriteGraphicsBlock of each.
void ReadGraphicsRows(uint32_t offset, size_t pitch, void* data, size_t data_pitch, size_t length, size_t rows);
void WriteGraphicsRows(uint32_t offset, size_t pitch, const void* data, size_t data_pitch, size_t length,
                       size_t rows, bool latched);
// As PeekGraphics then PokeGraphics of `value` at each offset in turn.
void RewriteGraphicsBlock(uint32_t offset, uint8_t value, size_t length);
// As PeekGraphics of source + i, then PokeGraphics of `value` at
// destination + i, for each i in turn (write mode 1 copies the latches).
void CopyGraphicsBlock(uint32_t destination, uint32_t source, uint8_t value, size_t length);

}  // namespace pc

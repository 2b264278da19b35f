// The CPU's reads and writes of video memory: address decoding by the
// graphics controller's memory map and the sequencer's memory mode
// (chain 4, odd/even, planar), then the graphics controller's write modes
// 0-3 (set/reset, rotate, logical function, bit mask, latches) and read
// modes 0-1 (read map select, colour compare).
//
// The text window's block transfers give exactly what the byte-by-byte
// loop over CpuRead/CpuWrite gives (planes, latches, change count). In the
// usual text-mode state (odd/even addressing, map mask 03h, a write
// pipeline that passes data through, read mode 0 from planes 0/1) they copy
// straight into planes 0 and 1; in every other state they take the exact
// path byte by byte. The graphics window's block operations do the same
// for the planar modes (cpu_graphics_blocks.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc::vga {

struct VgaCard;

enum class Window { Graphics, Text };  // segment A000h, segment B800h

// `offset` is taken modulo 64 KB. An address the memory map does not
// decode reads as FFh and ignores writes, as on the bus.
uint8_t CpuRead(VgaCard& card, Window window, uint32_t offset);
void CpuWrite(VgaCard& card, Window window, uint32_t offset, uint8_t value);

// Text window offsets offset, offset + 1, ... (each modulo 64 KB).
void CpuWriteTextBlock(VgaCard& card, uint32_t offset, const uint8_t* data, size_t length);
void CpuReadTextBlock(VgaCard& card, uint32_t offset, uint8_t* data, size_t length);
void CpuFillTextBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length);
// As CpuReadTextBlock of `source` into a buffer, then CpuWriteTextBlock of
// that buffer to `destination`: the blocks may overlap.
void CpuMoveTextBlock(VgaCard& card, uint32_t destination, uint32_t source, size_t length);

// CpuRead, then CpuWrite of `value`, at graphics window `offset`.
void CpuRewriteGraphics(VgaCard& card, uint32_t offset, uint8_t value);
// CpuRewriteGraphics of values[i] at offsets[i], for i = 0, 1, ... in turn.
void CpuRewriteGraphicsList(VgaCard& card, const uint32_t* offsets, const uint8_t* values, size_t count);

// Graphics window offsets offset, offset + 1, ... (each modulo 64 KB), as
// the loops of single accesses give them (planes, latches, change count):
// CpuRead of each offset into data[i];
void CpuReadGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t* data, size_t length);
// CpuWrite of `value` at each offset;
void CpuFillGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length);
// CpuWrite of data[i] at each offset, after a CpuRead of it when
// `latched`;
void CpuWriteGraphicsBlock(VgaCard& card, uint32_t offset, const uint8_t* data, size_t length, bool latched);
// Rows r = 0 .. rows - 1 of `length` bytes at offset + r * pitch, from or
// to data + r * data_pitch: CpuReadGraphicsBlock and CpuWriteGraphicsBlock
// of each row in turn;
void CpuReadGraphicsRows(VgaCard& card, uint32_t offset, size_t pitch, uint8_t* data, size_t data_pitch,
                         size_t length, size_t rows);
void CpuWriteGraphicsRows(VgaCard& card, uint32_t offset, size_t pitch, const uint8_t* data, size_t data_pitch,
                          size_t length, size_t rows, bool latched);
// CpuRead, then CpuWrite of `value`, at each offset in turn (a latched
// read-modify-write: the bit mask and function keep or combine the dots);
void CpuRewriteGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length);
// CpuRead of source + i, then CpuWrite of `value` at destination + i, for
// i = 0, 1, ... in turn (write mode 1: the latched copy of all planes).
void CpuCopyGraphicsBlock(VgaCard& card, uint32_t destination, uint32_t source, uint8_t value, size_t length);

}  // namespace pc::vga

// The memory windows of video_memory.h, passed through the VGA's CPU access
// path (pc/vga/cpu_access.h) as the bus does: blocks as the byte-by-byte
// loop gives them (in bulk in the usual text-mode state).
#include "pc/video_memory.h"

#include "pc/vga/card.h"
#include "pc/vga/cpu_access.h"

namespace pc {

using vga::Card;
using vga::CpuRead;
using vga::CpuWrite;
using vga::Window;

uint8_t PeekText(uint32_t offset) { return CpuRead(Card(), Window::Text, offset); }

// A cell takes two writes: row 1, column 2 of an 80-column page at offset 0 has its character at
// (80 + 2) * 2 = 164 and its attribute at 165.
void PokeText(uint32_t offset, uint8_t value) { CpuWrite(Card(), Window::Text, offset, value); }

void WriteTextBlock(uint32_t offset, const void* data, size_t length) {
  vga::CpuWriteTextBlock(Card(), offset, static_cast<const uint8_t*>(data), length);
}

void ReadTextBlock(uint32_t offset, void* data, size_t length) {
  vga::CpuReadTextBlock(Card(), offset, static_cast<uint8_t*>(data), length);
}

void FillTextBlock(uint32_t offset, uint8_t value, size_t length) {
  vga::CpuFillTextBlock(Card(), offset, value, length);
}

void MoveTextBlock(uint32_t destination, uint32_t source, size_t length) {
  vga::CpuMoveTextBlock(Card(), destination, source, length);
}

// The read also loads the latches, so a call whose result is dropped can still matter to the next
// write.
uint8_t PeekGraphics(uint32_t offset) { return CpuRead(Card(), Window::Graphics, offset); }

// Dots outside the bit mask come from the latches as the last read left them, not from the byte at
// `offset`. With mask 80h, a latch of 0Fh and FFh written in replace mode, a plane gets 80h | 0Fh
// = 8Fh.
void PokeGraphics(uint32_t offset, uint8_t value) { CpuWrite(Card(), Window::Graphics, offset, value); }

void RewriteGraphics(uint32_t offset, uint8_t value) {
  vga::CpuRewriteGraphics(Card(), offset, value);
}

// An offset listed twice is read again the second time, so the later value combines with the
// earlier result.
void RewriteGraphicsList(const uint32_t* offsets, const uint8_t* values, size_t count) {
  vga::CpuRewriteGraphicsList(Card(), offsets, values, count);
}

void ReadGraphicsBlock(uint32_t offset, void* data, size_t length) {
  vga::CpuReadGraphicsBlock(Card(), offset, static_cast<uint8_t*>(data), length);
}

void FillGraphicsBlock(uint32_t offset, uint8_t value, size_t length) {
  vga::CpuFillGraphicsBlock(Card(), offset, value, length);
}

void WriteGraphicsBlock(uint32_t offset, const void* data, size_t length, bool latched) {
  vga::CpuWriteGraphicsBlock(Card(), offset, static_cast<const uint8_t*>(data), length, latched);
}

void ReadGraphicsRows(uint32_t offset, size_t pitch, void* data, size_t data_pitch, size_t length, size_t rows) {
  vga::CpuReadGraphicsRows(Card(), offset, pitch, static_cast<uint8_t*>(data), data_pitch, length, rows);
}

// The pitches are independent: with pitch 80 and data_pitch 2, row 3 goes from data + 6 to offset
// + 240.
void WriteGraphicsRows(uint32_t offset, size_t pitch, const void* data, size_t data_pitch, size_t length,
                       size_t rows, bool latched) {
  vga::CpuWriteGraphicsRows(Card(), offset, pitch, static_cast<const uint8_t*>(data), data_pitch, length, rows,
                            latched);
}

void RewriteGraphicsBlock(uint32_t offset, uint8_t value, size_t length) {
  vga::CpuRewriteGraphicsBlock(Card(), offset, value, length);
}

// Not buffered as MoveTextBlock is: in write mode 1, with all planes open, destination = source +
// 1 repeats the first byte through the block. That mode ignores `value`; the others use it.
void CopyGraphicsBlock(uint32_t destination, uint32_t source, uint8_t value, size_t length) {
  vga::CpuCopyGraphicsBlock(Card(), destination, source, value, length);
}

}  // namespace pc

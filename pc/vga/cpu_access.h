// The CPU's reads and writes of video memory: address decoding by the
// graphics controller's memory map and the sequencer's memory mode
// (chain 4, odd/even, planar), then the graphics controller's write modes
// 0-3 (set/reset, rotate, logical function, bit mask, latches) and read
// modes 0-1 (read map select, colour compare).
#pragma once
#include <cstdint>

namespace pc::vga {

struct VgaCard;

enum class Window { Graphics, Text };  // segment A000h, segment B800h

// `offset` is taken modulo 64 KB. An address the memory map does not
// decode reads as FFh and ignores writes, as on the bus.
uint8_t CpuRead(VgaCard& card, Window window, uint32_t offset);
void CpuWrite(VgaCard& card, Window window, uint32_t offset, uint8_t value);

}  // namespace pc::vga

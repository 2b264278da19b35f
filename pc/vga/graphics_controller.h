// The graphics controller (ports 3CEh index, 3CFh data): the path of CPU
// reads and writes between the memory windows and the four planes (write
// modes, set/reset, rotate and logical function, bit mask, read modes and
// colour compare), and which CPU addresses the planes answer (memory map).
#pragma once
#include <cstdint>

namespace pc::vga {

struct GraphicsController {
  uint8_t index = 0;
  uint8_t set_reset = 0;          // 00h
  uint8_t enable_set_reset = 0;   // 01h
  uint8_t color_compare = 0;      // 02h
  uint8_t data_rotate = 0;        // 03h: bits 0-2 rotate count, 3-4 logical function
  uint8_t read_map_select = 0;    // 04h
  uint8_t graphics_mode = 0;      // 05h: bits 0-1 write mode, 3 read mode, 4 host odd/even
  uint8_t miscellaneous = 0;      // 06h: bit 0 graphics, 1 chain odd/even, 2-3 memory map
  uint8_t color_dont_care = 0x0F; // 07h
  uint8_t bit_mask = 0xFF;        // 08h

  uint8_t ReadData() const;
  // Whether the register written changed.
  bool WriteData(uint8_t value);

  friend bool operator==(const GraphicsController&, const GraphicsController&) = default;
};

enum class LogicalFunction { Replace, And, Or, Xor };
// Which CPU addresses reach video memory.
enum class MemoryMap { A0000_128K, A0000_64K, B0000_32K, B8000_32K };

inline int WriteMode(const GraphicsController& g) { return g.graphics_mode & 0x03; }
inline int ReadMode(const GraphicsController& g) { return (g.graphics_mode >> 3) & 0x01; }
inline bool HostOddEven(const GraphicsController& g) { return (g.graphics_mode & 0x10) != 0; }
inline int RotateCount(const GraphicsController& g) { return g.data_rotate & 0x07; }
inline LogicalFunction Function(const GraphicsController& g) {
  return LogicalFunction((g.data_rotate >> 3) & 0x03);
}
inline MemoryMap MemoryMapSelect(const GraphicsController& g) {
  return MemoryMap((g.miscellaneous >> 2) & 0x03);
}

}  // namespace pc::vga

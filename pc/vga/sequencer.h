// The sequencer (ports 3C4h index, 3C5h data): reset, dot clocking, which
// planes the CPU writes (map mask), where the two character maps of the
// font live in plane 2, and how CPU addresses reach the planes.
#pragma once
#include <cstdint>

namespace pc::vga {

struct Sequencer {
  uint8_t index = 0;
  uint8_t reset = 0x03;                 // 00h: bit 0 asynchronous, bit 1 synchronous (0 = in reset)
  uint8_t clocking_mode = 0;            // 01h: bit 0 8-dot characters, bit 5 screen off
  uint8_t map_mask = 0x0F;              // 02h: planes written by the CPU
  uint8_t character_map_select = 0;     // 03h: map A bits 5,3,2; map B bits 4,1,0
  uint8_t memory_mode = 0x02;           // 04h: bit 1 extended memory, bit 2 odd/even off, bit 3 chain 4

  uint8_t ReadData() const;
  // Whether the register written changed.
  bool WriteData(uint8_t value);

  friend bool operator==(const Sequencer&, const Sequencer&) = default;
};

// 8 or 9 dots per character clock (text modes).
inline int CharacterWidth(const Sequencer& s) { return (s.clocking_mode & 0x01) ? 8 : 9; }
inline bool ScreenOff(const Sequencer& s) { return (s.clocking_mode & 0x20) != 0; }
// CPU writes in odd/even mode: address bit 0 picks plane 0/1 (or 2/3).
inline bool OddEvenWrites(const Sequencer& s) { return (s.memory_mode & 0x04) == 0; }
inline bool Chain4(const Sequencer& s) { return (s.memory_mode & 0x08) != 0; }
// Offset in plane 2 of character map A (attribute bit 3 set) or B (clear).
// Maps 0-3 lie at 16 KB steps, maps 4-7 between them at 8 KB offsets.
uint32_t CharacterMapOffset(const Sequencer& s, bool map_a);

}  // namespace pc::vga

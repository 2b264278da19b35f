/*
 * Carries the CPU's data port accesses to the CRT controller's registers through one table of
 * member pointers, whose order is the register numbering. The index field must be set beforehand;
 * reads and writes use it without changing it. Writes also obey a lock bit held in one of the
 * registers.
 */
#include "pc/vga/crt_controller.h"

#include <cstddef>

namespace pc::vga {
namespace {

// Registers 00h-18h in index order.
constexpr uint8_t CrtController::* Registers[] = {
    &CrtController::horizontal_total,       &CrtController::horizontal_display_end,
    &CrtController::start_horizontal_blanking, &CrtController::end_horizontal_blanking,
    &CrtController::start_horizontal_retrace, &CrtController::end_horizontal_retrace,
    &CrtController::vertical_total,         &CrtController::overflow,
    &CrtController::preset_row_scan,        &CrtController::maximum_scan_line,
    &CrtController::cursor_start,           &CrtController::cursor_end,
    &CrtController::start_address_high,     &CrtController::start_address_low,
    &CrtController::cursor_location_high,   &CrtController::cursor_location_low,
    &CrtController::vertical_retrace_start, &CrtController::vertical_retrace_end,
    &CrtController::vertical_display_end,   &CrtController::offset,
    &CrtController::underline_location,     &CrtController::start_vertical_blanking,
    &CrtController::end_vertical_blanking,  &CrtController::mode_control,
    &CrtController::line_compare,
};
// Taken from the table (25 entries), so the bounds checks follow its size.
constexpr size_t RegisterCount = sizeof Registers / sizeof Registers[0];
constexpr uint8_t OverflowIndex = 0x07;
constexpr uint8_t OverflowLineCompareBit = 0x10;
constexpr uint8_t ProtectBit = 0x80;

}  // namespace

uint8_t CrtController::ReadData() const {
  // The index can hold any byte; 19h and above would run past the table.
  return index < RegisterCount ? this->*Registers[index] : 0xFF;
}

void CrtController::WriteData(uint8_t value) {
  if (index >= RegisterCount) return;
  // Bit 7 of the vertical retrace end locks the horizontal timing registers
  // and all of the overflow register except bit 8 of the line compare.
  if ((vertical_retrace_end & ProtectBit) && index <= OverflowIndex) {
    if (index == OverflowIndex) {
      // With overflow 1Fh, writing 00h while locked leaves 0Fh.
      overflow = uint8_t((overflow & ~OverflowLineCompareBit) | (value & OverflowLineCompareBit));
    }
    return;
  }
  // Register 11h lies above the locked range, so its lock bit can still be cleared here.
  this->*Registers[index] = value;
}

}  // namespace pc::vga

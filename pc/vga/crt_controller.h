// The CRT controller (ports 3D4h index, 3D5h data): frame timing, where the
// display starts in video memory, how far apart the rows are, the character
// cell height and the text cursor.
//
// Addresses it produces count character clocks. In word mode (text modes)
// each clock covers two bytes of plane address (character and attribute
// share one address in planes 0 and 1), in byte mode one byte.
#pragma once
#include <cstdint>

namespace pc::vga {

struct CrtController {
  uint8_t index = 0;
  uint8_t horizontal_total = 0;           // 00h
  uint8_t horizontal_display_end = 0;     // 01h: character clocks shown - 1
  uint8_t start_horizontal_blanking = 0;  // 02h
  uint8_t end_horizontal_blanking = 0;    // 03h
  uint8_t start_horizontal_retrace = 0;   // 04h
  uint8_t end_horizontal_retrace = 0;     // 05h
  uint8_t vertical_total = 0;             // 06h
  uint8_t overflow = 0;                   // 07h: bit 8/9 of the vertical values
  uint8_t preset_row_scan = 0;            // 08h: bits 0-4 first scan line, 5-6 byte panning
  uint8_t maximum_scan_line = 0;          // 09h: bits 0-4 cell height - 1, bit 6 line compare 9, bit 7 double scan
  uint8_t cursor_start = 0;               // 0Ah: bits 0-4 first line, bit 5 cursor off
  uint8_t cursor_end = 0;                 // 0Bh: bits 0-4 last line
  uint8_t start_address_high = 0;         // 0Ch
  uint8_t start_address_low = 0;          // 0Dh
  uint8_t cursor_location_high = 0;       // 0Eh
  uint8_t cursor_location_low = 0;        // 0Fh
  uint8_t vertical_retrace_start = 0;     // 10h
  uint8_t vertical_retrace_end = 0;       // 11h: bits 0-3 end, bit 7 protects 00h-07h
  uint8_t vertical_display_end = 0;       // 12h: scan lines shown - 1 (low 8 bits)
  uint8_t offset = 0;                     // 13h: row distance in character clocks / 2
  uint8_t underline_location = 0;         // 14h: bit 6 double-word mode
  uint8_t start_vertical_blanking = 0;    // 15h
  uint8_t end_vertical_blanking = 0;      // 16h
  uint8_t mode_control = 0;               // 17h: bit 6 byte mode, bit 7 timing enabled
  uint8_t line_compare = 0xFF;            // 18h: split screen line (low 8 bits)

  uint8_t ReadData() const;
  void WriteData(uint8_t value);

  friend bool operator==(const CrtController&, const CrtController&) = default;
};

inline uint16_t StartAddress(const CrtController& c) {
  return uint16_t(c.start_address_high << 8 | c.start_address_low);
}
inline uint16_t CursorLocation(const CrtController& c) {
  return uint16_t(c.cursor_location_high << 8 | c.cursor_location_low);
}
inline int PresetRowScan(const CrtController& c) { return c.preset_row_scan & 0x1F; }
inline int CharacterHeight(const CrtController& c) { return (c.maximum_scan_line & 0x1F) + 1; }
inline bool DoubleScan(const CrtController& c) { return (c.maximum_scan_line & 0x80) != 0; }
inline int DisplayedColumns(const CrtController& c) { return c.horizontal_display_end + 1; }
inline int DisplayedLines(const CrtController& c) {
  return (c.vertical_display_end | (c.overflow & 0x02) << 7 | (c.overflow & 0x40) << 3) + 1;
}
inline int TotalLines(const CrtController& c) {
  return (c.vertical_total | (c.overflow & 0x01) << 8 | (c.overflow & 0x20) << 4) + 2;
}
inline int RetraceStartLine(const CrtController& c) {
  return c.vertical_retrace_start | (c.overflow & 0x04) << 6 | (c.overflow & 0x80) << 2;
}
// The first line after the retrace: the 4-bit end value compared with the
// line counter's low bits.
inline int RetraceEndLine(const CrtController& c) {
  int start = RetraceStartLine(c);
  int length = ((c.vertical_retrace_end & 0x0F) - (start & 0x0F)) & 0x0F;
  return start + (length == 0 ? 16 : length);
}
inline int LineCompare(const CrtController& c) {
  return c.line_compare | (c.overflow & 0x10) << 4 | (c.maximum_scan_line & 0x40) << 3;
}
// Plane bytes per character clock: 1 in byte mode, 2 in word mode, 4 in
// double-word mode.
inline int AddressStep(const CrtController& c) {
  if (c.underline_location & 0x40) return 4;
  return (c.mode_control & 0x40) ? 1 : 2;
}
// Character clocks from one character row (text) or scan line (graphics)
// to the next.
inline uint32_t RowDistance(const CrtController& c) { return uint32_t(c.offset) * 2; }

}  // namespace pc::vga

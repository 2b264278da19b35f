// A small stand-in for the machine under the console: text memory, the BIOS
// cursor and data area, a key queue, the speaker and the status port. The
// console's sources are compiled against it, so each case sees exactly the
// cells, BIOS calls and port reads the console makes.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace fake {

struct Machine {
  uint8_t text[0x10000] = {};
  int columns = 80;
  int rows = 25;
  uint8_t cursor_row = 0;
  uint8_t cursor_column = 0;
  bool video_mode_set = false;
  bool ega_or_vga = true;  // answers the EGA information request
  std::deque<uint16_t> keys;
  std::string echoed;         // what reached the terminal
  std::vector<uint32_t> tones;  // speaker frequencies switched on (0 = off)
  uint64_t delayed_ms = 0;
  int bios_scrolls = 0;       // BIOS scroll calls (direct video off)
  int bios_char_writes = 0;   // BIOS write-character calls
  // Status port 3DAh: values answered in turn (then 0), and a log of the
  // port reads and interrupt switches in order ('r', 'c' cli, 's' sti, 'w'
  // a text write).
  std::deque<uint8_t> status_values;
  std::string events;
};

extern Machine machine;

// Fresh machine: blank screen of `attribute`, cursor home, console state
// forgotten.
void Reset(uint8_t attribute = 0x07, int columns = 80, int rows = 25);

// The screen row (1-based) as text, and one cell's character / attribute.
std::string RowText(int row);
uint8_t CharAt(int column, int row);
uint8_t AttrAt(int column, int row);
// Writes `text` straight into the screen at (column, row), 1-based.
void Fill(int column, int row, const std::string& text, uint8_t attribute = 0x07);

}  // namespace fake

/*
 * Carries out terminal output on the live text screen. Write passes the bytes and the device
 * itself to interpreter_, while the other methods do the screen work. Those that move the cursor
 * take it afresh from the BIOS, change a local copy and set it back, so a move made elsewhere
 * between calls is respected. Colours come from the shared text attribute, which the 'm' command
 * changes; the device itself keeps the position saved by 's'.
 */
#include "ansi/screen_ansi_device.h"

#include <algorithm>

#include "ansi/ansi_attributes.h"
#include "pc/console.h"
#include "pc/video_bios.h"

namespace {

constexpr uint32_t BellFrequencyHz = 440;
constexpr uint32_t BellDurationMs = 100;

// The device's cursor is the BIOS cursor of page 0 (0-based).
void set_cursor(int column, int row) {
  pc::SetCursorPosition(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
}

// The cursor, 0-based, on a screen of `columns` x `rows`.
struct Cursor {
  int columns = 80;
  int rows = 25;
  int column = 0;
  int row = 0;

  int right() const { return columns - 1; }
  int bottom() const { return rows - 1; }
};

Cursor read_position() {
  Cursor cursor;
  cursor.columns = pc::ScreenColumns();
  cursor.rows = pc::ScreenRows();
  uint8_t row = 0;
  uint8_t column = 0;
  pc::GetCursorPosition(row, column);
  // Pulls a cursor parked off the screen, such as row 25 of 25 rows, back to the last valid
  // position before cells are written there.
  cursor.column = std::clamp<int>(column, 0, cursor.right());
  cursor.row = std::clamp<int>(row, 0, cursor.bottom());
  return cursor;
}

void clear_window(const Cursor& screen, uint8_t attribute) {
  for (int row = 0; row < screen.rows; ++row) pc::BlankScreenCells(row, 0, screen.right(), attribute);
  set_cursor(0, 0);
}

// Move to a 1-based (column, row) of the window; positions outside it leave
// the cursor where it is.
void move_inside_window(const Cursor& screen, int column, int row) {
  if (column >= 1 && column <= screen.columns && row >= 1 && row <= screen.rows) {
    set_cursor(column - 1, row - 1);
  }
}

}  // namespace

void ScreenAnsiDevice::StoreChar(uint8_t c) {
  Cursor cursor = read_position();
  const uint8_t attribute = pc::GetTextAttr();
  pc::PutScreenCell(cursor.column, cursor.row, c, attribute);
  // Wraps at once after the last column, so 80 characters followed by CR LF on an 80-column screen
  // leave an empty row.
  if (cursor.column < cursor.right()) {
    ++cursor.column;
  } else if (cursor.row < cursor.bottom()) {
    cursor.column = 0;
    ++cursor.row;
  } else {
    // In the bottom right corner the text moves up instead, and the cursor stays in the bottom
    // row.
    pc::ScrollScreenRowsUp(0, cursor.bottom(), attribute);
    cursor.column = 0;
  }
  set_cursor(cursor.column, cursor.row);
}

void ScreenAnsiDevice::StoreRun(const uint8_t* chars, size_t count) {
  for (size_t i = 0; i < count; ++i) StoreChar(chars[i]);
}

void ScreenAnsiDevice::ControlByte(uint8_t c) {
  if (c == 7) {
    pc::SoundOn(BellFrequencyHz);
    // Output stands still for these 100 ms; the cursor is not touched.
    pc::Delay(BellDurationMs);
    pc::SoundOff();
    return;
  }
  Cursor cursor = read_position();
  switch (c) {
    case 8:  // BS
      // Only moves, erasing nothing: from column 0 it goes to the end of the row above, and at the
      // top left it stays.
      if (cursor.column > 0) {
        --cursor.column;
      } else if (cursor.row > 0) {
        cursor.column = cursor.right();
        --cursor.row;
      }
      break;
    case 10:  // LF
      if (cursor.row < cursor.bottom()) {
        ++cursor.row;
      } else {
        pc::ScrollScreenRowsUp(0, cursor.bottom(), pc::GetTextAttr());
      }
      break;
    case 12:  // FF
      clear_window(cursor, pc::GetTextAttr());
      // clear_window has homed the cursor; going on to the set_cursor below would put the old
      // position back.
      return;
    case 13:  // CR
      cursor.column = 0;
      break;
    default:
      return;
  }
  set_cursor(cursor.column, cursor.row);
}

void ScreenAnsiDevice::Command(uint8_t final, const AnsiParameters& parameters) {
  Cursor cursor = read_position();
  const int n = parameters.Get(0);
  // Values below 1 count as 1, and only the low byte is kept: 300 becomes 44, and 256 becomes 0,
  // which moves nothing.
  const int k = (n < 1 ? 1 : n) & 0xFF;
  switch (final) {
    case 'A':
      // Relative moves stop at the edge: 5 up from row 3 ends in row 0.
      set_cursor(cursor.column, std::max(cursor.row - k, 0));
      break;
    case 'B':
      set_cursor(cursor.column, std::min(cursor.row + k, cursor.bottom()));
      break;
    case 'C':
      set_cursor(std::min(cursor.column + k, cursor.right()), cursor.row);
      break;
    case 'D':
      set_cursor(std::max(cursor.column - k, 0), cursor.row);
      break;
    case 'H':
    case 'F': {
      const int second = parameters.Get(1);
      // The row comes first in the sequence, so 5;10 means column 10 of row 5. A position off the
      // screen is ignored, not clamped.
      move_inside_window(cursor, (second < 1 ? 1 : second) & 0xFF, k);
      break;
    }
    case 'J':
      if (n == 2) clear_window(cursor, pc::GetTextAttr());
      break;
    case 'K':
      // Blanks from the cursor to the row's end whatever the parameter, and leaves the cursor in
      // place.
      pc::BlankScreenCells(cursor.row, cursor.column, cursor.right(), pc::GetTextAttr());
      break;
    case 'm': {
      // Drops bit 7, so the normal attribute handed over never has blink or bright background set.
      const uint8_t normal = pc::GetNormalAttr() & 0x7F;
      pc::SetTextAttr(apply_attribute_sequence(pc::GetTextAttr(), parameters, normal, false));
      break;
    }
    case 's':
      // Kept 1-based, as move_inside_window expects, which lets 'u' take 0 as nothing saved.
      saved_column = cursor.column + 1;
      saved_row = cursor.row + 1;
      break;
    case 'u':
      if (saved_column > 0 && saved_row > 0) {
        move_inside_window(cursor, saved_column & 0xFF, saved_row & 0xFF);
      }
      break;
    default:  // 'h': no effect
      break;
  }
}

void ScreenAnsiDevice::Write(const uint8_t* data, size_t size) { interpreter_.Write(*this, data, size); }

/*
 * Writes, blanks and scrolls character cells for the console, by one of two routes chosen by the
 * caller's ScreenAccess. With direct_video on, cells go straight into text memory, as blocks when
 * check_snow is off and cell by cell through poke_cell when it is on. With it off, the same work
 * is done by BIOS calls, which write at the BIOS cursor. Nothing is stored here between calls: the
 * screen size is read from the BIOS data area each time.
 */
#include "pc/console/screen_access.h"

#include <algorithm>

#include "pc/ports.h"
#include "pc/video_bios.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace pc::console {
namespace {

// Two bytes a cell, counted from the start of text memory with no page offset: at 80 columns, row
// 1, column 2 is (80 + 2) * 2 = 164.
uint32_t cell_offset(int row, int column) {
  return static_cast<uint32_t>((row * screen_columns() + column) * 2);
}

// Waits out the current blanking interval, then, with interrupts held, for
// the display to be quiet, and makes the write in that window.
template <typename Write>
void write_video(const ScreenAccess& access, Write write) {
  if (!access.check_snow) {
    write();
    return;
  }
  while (InPort(InputStatusPort) & DisplayDisabledBit) {
  }
  DisableInterrupts();
  while (InPort(InputStatusPort) & (DisplayDisabledBit | VerticalRetraceBit)) {
  }
  write();
  EnableInterrupts();
}

void poke_cell(const ScreenAccess& access, uint32_t offset, uint8_t character,
               uint8_t attribute) {
  // Character and attribute share one write_video call, so a snow-checked cell waits once, not
  // twice.
  write_video(access, [&] {
    PokeText(offset, character);
    PokeText(offset + 1, attribute);
  });
}

// Copies `count` cells of row `from` to row `to`, starting at `column`.
void copy_row(const ScreenAccess& access, int from, int to, int column, int count) {
  const size_t bytes = static_cast<size_t>(count) * 2;
  if (!access.check_snow) {
    MoveTextBlock(cell_offset(to, column), cell_offset(from, column), bytes);
    return;
  }
  // Room for 256 cells; valid() in the scroll functions keeps `count` within that.
  uint8_t cells[2 * 256];
  ReadTextBlock(cell_offset(from, column), cells, bytes);
  const uint32_t target = cell_offset(to, column);
  for (int i = 0; i < count; ++i) {
    poke_cell(access, target + static_cast<uint32_t>(i) * 2, cells[2 * i], cells[2 * i + 1]);
  }
}

// Columns 0 to 255 pass, 0 to 256 do not: the width limit protects the row buffer in copy_row.
bool valid(const ScreenRect& rect) {
  return rect.left <= rect.right && rect.top <= rect.bottom && rect.left >= 0 && rect.top >= 0 &&
         rect.right - rect.left < 256;
}

}  // namespace

// At least 1, so a column count of 0 in the data area cannot give a right edge of -1.
int screen_columns() { return std::max<int>(1, GetBiosVideoData().columns); }
int screen_rows() { return GetBiosVideoData().rows_minus_one + 1; }

void put_cell(const ScreenAccess& access, int row, int column, uint8_t character,
              uint8_t attribute) {
  if (access.direct_video) {
    poke_cell(access, cell_offset(row, column), character, attribute);
    return;
  }
  // WriteCharAttr writes at the cursor and does not advance it, so the cursor must be set first
  // and stays on this cell.
  SetCursorPosition(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
  WriteCharAttr(character, attribute, 1);
}

void blank_cells(const ScreenAccess& access, int row, int first_column, int last_column,
                 uint8_t attribute) {
  // Also keeps a negative count from turning into a huge one in the 16-bit cast below.
  if (first_column > last_column) return;
  if (access.direct_video) {
    if (!access.check_snow) {
      uint8_t cells[2 * 256];
      const int count = std::min(last_column - first_column + 1, 256);
      for (int i = 0; i < count; ++i) {
        cells[2 * i] = ' ';
        cells[2 * i + 1] = attribute;
      }
      // Whatever lies past 256 cells is blanked by the next pieces.
      for (int column = first_column; column <= last_column; column += count) {
        const int piece = std::min(count, last_column - column + 1);
        WriteTextBlock(cell_offset(row, column), cells, static_cast<size_t>(piece) * 2);
      }
      return;
    }
    for (int column = first_column; column <= last_column; ++column) {
      poke_cell(access, cell_offset(row, column), ' ', attribute);
    }
    return;
  }
  uint8_t saved_row = 0;
  uint8_t saved_column = 0;
  // ClearToEndOfLine does not set the cursor again, so it has to be put back here.
  GetCursorPosition(saved_row, saved_column);
  SetCursorPosition(static_cast<uint8_t>(row), static_cast<uint8_t>(first_column));
  WriteCharAttr(' ', attribute, static_cast<uint16_t>(last_column - first_column + 1));
  SetCursorPosition(saved_row, saved_column);
}

void blank_rect(const ScreenAccess& access, const ScreenRect& rect, uint8_t attribute) {
  if (!valid(rect)) return;
  if (!access.direct_video) {
    // A line count of 0 makes the BIOS scroll blank the whole rectangle.
    ScrollWindowUp(0, attribute, static_cast<uint8_t>(rect.top), static_cast<uint8_t>(rect.left),
                   static_cast<uint8_t>(rect.bottom), static_cast<uint8_t>(rect.right));
    return;
  }
  for (int row = rect.top; row <= rect.bottom; ++row) {
    blank_cells(access, row, rect.left, rect.right, attribute);
  }
}

void scroll_rect_up(const ScreenAccess& access, const ScreenRect& rect, uint8_t attribute) {
  if (!valid(rect)) return;
  if (!access.direct_video) {
    ScrollWindowUp(1, attribute, static_cast<uint8_t>(rect.top), static_cast<uint8_t>(rect.left),
                   static_cast<uint8_t>(rect.bottom), static_cast<uint8_t>(rect.right));
    return;
  }
  const int count = rect.right - rect.left + 1;
  // Top to bottom, so each row is read before it is overwritten: for rows 2 to 5, 3 goes to 2, 4
  // to 3, 5 to 4, then 5 is blanked. A single row is only blanked.
  for (int row = rect.top; row < rect.bottom; ++row) {
    copy_row(access, row + 1, row, rect.left, count);
  }
  blank_cells(access, rect.bottom, rect.left, rect.right, attribute);
}

void scroll_rect_down(const ScreenAccess& access, const ScreenRect& rect, uint8_t attribute) {
  if (!valid(rect)) return;
  if (!access.direct_video) {
    ScrollWindowDown(1, attribute, static_cast<uint8_t>(rect.top),
                     static_cast<uint8_t>(rect.left), static_cast<uint8_t>(rect.bottom),
                     static_cast<uint8_t>(rect.right));
    return;
  }
  const int count = rect.right - rect.left + 1;
  // Bottom to top here, since the other order would copy the top row into every row below.
  for (int row = rect.bottom; row > rect.top; --row) {
    copy_row(access, row - 1, row, rect.left, count);
  }
  blank_cells(access, rect.top, rect.left, rect.right, attribute);
}

}  // namespace pc::console

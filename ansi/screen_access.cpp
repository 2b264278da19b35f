/*
 * Puts, scrolls and blanks text cells by one of two routes: straight into text memory when direct
 * video is on, otherwise through BIOS services. Direct writes go through write_text_memory, which
 * adds the snow wait when it is asked for; the block scroll tests the snow setting itself. The
 * caller reads the geometry once and passes it in, and positions are used unchecked, so they must
 * lie on that screen.
 */
#include "ansi/screen_access.h"

#include "pc/console.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

constexpr uint8_t Blank = ' ';

// Two bytes a cell: column 5 of row 2 on 80 columns is offset 330.
uint32_t cell_offset(const ScreenGeometry& screen, int column, int row) {
  return static_cast<uint32_t>((row * screen.columns + column) * 2);
}

// One write into text memory, snow-safe when snow checking is on.
template <typename Write>
void write_text_memory(Write write) {
  if (pc::GetCheckSnow()) {
    wait_for_snow_free_moment();
    write();
    // The snow wait returned with interrupts off, so they must come back on after the write.
    pc::EnableInterrupts();
  } else {
    write();
  }
}

}  // namespace

ScreenGeometry read_screen_geometry() {
  const pc::BiosVideoData data = pc::GetBiosVideoData();
  ScreenGeometry screen;
  // Sizes the cell buffers below can hold; anything else is not a text mode.
  screen.columns = data.columns >= 1 && data.columns <= 256 ? data.columns : 80;
  screen.rows = data.rows_minus_one + 1;
  return screen;
}

void read_cursor(int& column, int& row) {
  uint8_t r = 0;
  uint8_t c = 0;
  pc::GetCursorPosition(r, c);
  column = c;
  row = r;
}

void set_cursor(int column, int row) {
  pc::SetCursorPosition(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
}

void wait_for_snow_free_moment() {
  while (pc::InPort(pc::InputStatusPort) & pc::DisplayDisabledBit) {
  }
  // Interrupts go off before the second wait, so that none can fall between its end and the
  // caller's write.
  pc::DisableInterrupts();
  while (pc::InPort(pc::InputStatusPort) & (pc::DisplayDisabledBit | pc::VerticalRetraceBit)) {
  }
}

void put_cell(const ScreenGeometry& screen, int column, int row, uint8_t character, uint8_t attribute) {
  if (pc::GetDirectVideo()) {
    const uint32_t offset = cell_offset(screen, column, row);
    write_text_memory([&] {
      const uint8_t cell[2] = {character, attribute};
      pc::WriteTextBlock(offset, cell, 2);
    });
  } else {
    // The BIOS writes at its cursor, so the cursor has to move first and stays on this cell; the
    // direct route leaves it alone.
    set_cursor(column, row);
    pc::WriteCharAttr(character, attribute, 1);
  }
}

void scroll_rows_up(const ScreenGeometry& screen, int top, int bottom, uint8_t attribute) {
  const int last_column = screen.columns - 1;
  if (!pc::GetDirectVideo()) {
    pc::ScrollWindowUp(1, attribute, static_cast<uint8_t>(top), 0, static_cast<uint8_t>(bottom),
                       static_cast<uint8_t>(last_column));
    return;
  }
  const size_t row_bytes = static_cast<size_t>(screen.columns) * 2;
  if (!pc::GetCheckSnow()) {
    if (bottom > top) {
      // Rows 0 to 24 of 80 columns move as one block of 3840 bytes.
      pc::MoveTextBlock(cell_offset(screen, 0, top), cell_offset(screen, 0, top + 1),
                        row_bytes * static_cast<size_t>(bottom - top));
    }
  } else {
    // One row per snow-free moment.
    for (int r = top; r < bottom; ++r) {
      write_text_memory([&] {
        pc::MoveTextBlock(cell_offset(screen, 0, r), cell_offset(screen, 0, r + 1), row_bytes);
      });
    }
  }
  // With top equal to bottom nothing has moved, and this alone clears the row.
  blank_cells(screen, bottom, 0, last_column, attribute);
}

void blank_cells(const ScreenGeometry& screen, int row, int first_column, int last_column,
                 uint8_t attribute) {
  // An empty range must stop here: a negative count would turn into a huge size below.
  if (first_column > last_column) return;
  if (!pc::GetDirectVideo()) {
    // A scroll by 0 lines makes the BIOS blank the whole window, here part of one row.
    pc::ScrollWindowUp(0, attribute, static_cast<uint8_t>(row), static_cast<uint8_t>(first_column),
                       static_cast<uint8_t>(row), static_cast<uint8_t>(last_column));
    return;
  }
  // Room for 256 cells, the widest screen read_screen_geometry reports.
  uint8_t cells[2 * 256];
  const int count = last_column - first_column + 1;
  for (int i = 0; i < count; ++i) {
    cells[2 * i] = Blank;
    cells[2 * i + 1] = attribute;
  }
  write_text_memory([&] {
    pc::WriteTextBlock(cell_offset(screen, first_column, row), cells,
                       static_cast<size_t>(count) * 2);
  });
}

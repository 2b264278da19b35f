// The text-screen operations of ScreenAnsiDevice, in the order the device
// needs them of the platform: the cursor through the video BIOS (page 0),
// cells into text memory with the snow wait, the BIOS services when direct
// video is off. Rows and columns are 0-based screen positions here.
#pragma once
#include <cstdint>

struct ScreenGeometry {
  int columns = 80;  // from the BIOS data area
  int rows = 25;
};

ScreenGeometry read_screen_geometry();
void read_cursor(int& column, int& row);
void set_cursor(int column, int row);
// One cell at (column, row).
void put_cell(const ScreenGeometry& screen, int column, int row, uint8_t character, uint8_t attribute);
// Rows top..bottom (inclusive) move up one; the bottom row becomes blanks.
void scroll_rows_up(const ScreenGeometry& screen, int top, int bottom, uint8_t attribute);
// Cells from `first_column` to `last_column` of `row` become blanks.
void blank_cells(const ScreenGeometry& screen, int row, int first_column, int last_column,
                 uint8_t attribute);
// The CGA snow wait: until the display leaves the horizontal retrace, then,
// with interrupts held, until it is in neither retrace. Returns with
// interrupts disabled; the caller enables them after its write.
void wait_for_snow_free_moment();

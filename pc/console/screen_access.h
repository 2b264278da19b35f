// How the console reaches the text screen: cells, rows and scrolls of a
// rectangle, either straight in text video memory (direct video) or through
// the video BIOS. With snow checking on, every video-memory write waits for
// a quiet moment of the display as CGA cards needed, so the same code
// serves the old adapters and the VGA.
//
// Rows and columns are 0-based screen coordinates here; the geometry comes
// from the BIOS data area at each call, so mode changes are followed.
#pragma once
#include <cstdint>

namespace pc::console {

struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;   // inclusive
  int bottom = 0;  // inclusive
};

struct ScreenAccess {
  bool direct_video = true;
  bool check_snow = false;
};

int screen_columns();
int screen_rows();

void put_cell(const ScreenAccess& access, int row, int column, uint8_t character,
              uint8_t attribute);
// Blanks (space in `attribute`) from `first_column` to `last_column` of `row`.
void blank_cells(const ScreenAccess& access, int row, int first_column, int last_column,
                 uint8_t attribute);
void blank_rect(const ScreenAccess& access, const ScreenRect& rect, uint8_t attribute);
// Move the rows of `rect` up / down by one; the freed row becomes blanks.
void scroll_rect_up(const ScreenAccess& access, const ScreenRect& rect, uint8_t attribute);
void scroll_rect_down(const ScreenAccess& access, const ScreenRect& rect, uint8_t attribute);

}  // namespace pc::console

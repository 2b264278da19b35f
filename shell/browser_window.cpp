// Moving the browser's window over the list (see browser.h). The highlighted
// entry is top + row - 1; lists shorter than six entries start at entry 1.
#include "shell/browser.h"
#include "shell/filelist.h"

// Each function moves the highlight by changing the caller's top and row in place; the list itself
// is not touched. Single steps shift row until it meets the window's edge and only then shift top.
// Larger moves are clamped so that the highlight stays on an entry.
void MoveHome(uint8_t& top, uint8_t& row) {
  top = 1;
  row = 1;
}

void MoveUp(uint8_t& top, uint8_t& row) {
  if (top + row - 1 <= 1) return;
  if (row > 1)
    --row;
  else
    --top;
}

void MoveDown(uint8_t& top, uint8_t& row, uint8_t count) {
  if (top + row - 1 >= count) return;
  if (row <= ListRows - 1)
    ++row;
  else
    ++top;
}

void MovePageUp(uint8_t& top, uint8_t& row) {
  const int highlighted = top + row - 1;
  if (highlighted - ListRows < 1) {
    MoveHome(top, row);
  } else if (row > 1) {
    row = 1;
  } else {
    // Row is 1 and the highlight at least 7 here, so top cannot drop below 1.
    top = static_cast<uint8_t>(top - ListRows);
  }
}

void MoveEnd(uint8_t& top, uint8_t& row, uint8_t count) {
  if (count < ListRows) {
    top = 1;
    row = count > 0 ? count : 1;
  } else {
    row = ListRows;
    top = static_cast<uint8_t>(count - (ListRows - 1));
  }
}

void MovePageDown(uint8_t& top, uint8_t& row, uint8_t count) {
  if (top + ListRows <= count) {
    top = static_cast<uint8_t>(top + ListRows);
    // With 10 entries and top at 2, the new top of 8 is cut back to 5, so the window shows 5 to
    // 10.
    if (top >= count - (ListRows - 1)) top = static_cast<uint8_t>(count - (ListRows - 1));
  } else {
    MoveEnd(top, row, count);
  }
}

void KeepHighlightInList(uint8_t& top, uint8_t& row, uint8_t count) {
  if (top + row - 1 >= count) MoveEnd(top, row, count);
}

// Window movements of the browser keys, with the examples of the key table.
#include <gtest/gtest.h>

#include "shell/browser.h"

namespace {

// Both numbers count from 1: top is the list entry shown on the first of six rows, row is the
// highlighted row. The highlighted entry is top + row - 1, so {15, 6} is entry 20.
struct Window {
  uint8_t top, row;
  bool operator==(const Window&) const = default;
};

// The casts matter: a uint8_t would be printed as a character, making failure messages unreadable.
std::ostream& operator<<(std::ostream& os, const Window& w) {
  return os << "{top " << int(w.top) << ", row " << int(w.row) << "}";
}

enum class Move { Home, Up, Down, PageUp, PageDown, End, Keep };

// The window is passed by value and changed in that copy, so the table's own entry stays intact.
// Moves towards the start need no entry count.
Window apply(Move move, Window w, uint8_t count) {
  switch (move) {
    case Move::Home:
      MoveHome(w.top, w.row);
      break;
    case Move::Up:
      MoveUp(w.top, w.row);
      break;
    case Move::Down:
      MoveDown(w.top, w.row, count);
      break;
    case Move::PageUp:
      MovePageUp(w.top, w.row);
      break;
    case Move::PageDown:
      MovePageDown(w.top, w.row, count);
      break;
    case Move::End:
      MoveEnd(w.top, w.row, count);
      break;
    case Move::Keep:
      KeepHighlightInList(w.top, w.row, count);
      break;
  }
  return w;
}

// The last full window starts at count - 5. With 20 entries that is 15, so PgDn from 13 stops
// there instead of at 19 and keeps its row; pressed again, it can only move the bar to row 6. With
// fewer than six entries top stays 1 and the bar stops at the count. Keep reacts to the last entry
// too: {10, 3} of 12 is entry 12, so the window becomes {7, 6}.
TEST(BrowserWindow, Moves) {
  struct Case {
    const char* what;
    Move move;
    Window before;
    uint8_t count;
    Window after;
  };
  const Case cases[] = {
      {"PgUp from row 4 of a window at 13 goes to row 1", Move::PageUp, {13, 4}, 30, {13, 1}},
      {"a second PgUp shows 7-12", Move::PageUp, {13, 1}, 30, {7, 1}},
      {"PgUp near the top goes home", Move::PageUp, {2, 3}, 30, {1, 1}},
      {"PgDn with 20 entries from 13 shows 15-20", Move::PageDown, {13, 2}, 20, {15, 2}},
      {"PgDn one page", Move::PageDown, {1, 3}, 20, {7, 3}},
      {"PgDn past the end acts as End", Move::PageDown, {15, 2}, 20, {15, 6}},
      {"PgDn on a short list", Move::PageDown, {1, 1}, 4, {1, 4}},
      {"End", Move::End, {1, 1}, 20, {15, 6}},
      {"End on a short list", Move::End, {1, 1}, 3, {1, 3}},
      {"End on exactly six", Move::End, {1, 1}, 6, {1, 6}},
      {"Home", Move::Home, {15, 6}, 20, {1, 1}},
      {"Down moves the bar", Move::Down, {1, 5}, 20, {1, 6}},
      {"Down on row 6 scrolls", Move::Down, {1, 6}, 20, {2, 6}},
      {"Down on the last entry stays", Move::Down, {15, 6}, 20, {15, 6}},
      {"Up moves the bar", Move::Up, {3, 2}, 20, {3, 1}},
      {"Up on row 1 scrolls", Move::Up, {3, 1}, 20, {2, 1}},
      {"Up on the first entry stays", Move::Up, {1, 1}, 20, {1, 1}},
      {"a highlight past a shortened list goes to its end", Move::Keep, {15, 6}, 19, {14, 6}},
      {"a highlight on the last entry goes to End", Move::Keep, {10, 3}, 12, {7, 6}},
      {"a highlight inside the list stays", Move::Keep, {10, 3}, 20, {10, 3}},
      {"keeping on a list now shorter than six", Move::Keep, {1, 5}, 4, {1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(apply(c.move, c.before, c.count), c.after) << c.what;
}

}  // namespace

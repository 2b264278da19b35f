// Browsing a loaded ScrollbackBuffer on the text screen.
//
// The screen has R rows (25 or 50) and shows buffer lines T to T + R - 1;
// lines below 1 show as blank rows, so a picture shorter than the screen
// sits at the bottom. Every step moves the screen one row (the freed row is
// blank in attribute 7) and copies in the one line that came into view.
#pragma once

#include "ansi/scrollback_buffer.h"

class ScrollbackView {
 public:
  // `lines` is L (1..409); `rows` is R.
  ScrollbackView(const ScrollbackBuffer& buffer, int lines, int rows)
      : buffer_(buffer), lines_(lines), rows_(rows) {}

  // Lines 1, 2, ... come in at the bottom row, `delay` x 5 ms apart, up to
  // line L; in Read mode up to line 25; in View mode a key waiting once more
  // than 25 lines are in stops it (and stays waiting).
  void ScrollIn(int delay, bool read_mode);
  // Up, Down, PgUp, PgDn, Home, End until Esc or Enter (or, after any key,
  // when `end_after_key`: a read error left over from loading).
  void RunKeyLoop(bool end_after_key);

  bool StepUp();    // false at the top
  bool StepDown();  // false when line L is on the bottom row
  int Top() const { return top_; }

 private:
  void copy_line_to_row(int line, int row);

  const ScrollbackBuffer& buffer_;
  int lines_;
  int rows_;
  int top_ = 1;  // T
};

// The BIN viewer's text view on a loaded BinPicture: the window position
// and the key actions, apart from the file and the display set-up, so tests
// drive it directly.
//
// v is the picture row on the top screen row (0 .. N - 25); h is the left
// edge of the window in bytes plus 80, from 80 to M = columns x 2 - 80 in
// steps of 2 (one cell): the window shows bytes h - 80 .. h + 79 of each row.
#pragma once

#include "ansi/bin_picture.h"

class BinTextView {
 public:
  explicit BinTextView(const BinPicture& picture);

  // Rows 0..24 of the picture (from its left edge) into the screen.
  void DrawFirstScreen();
  // Until Esc is held: one pass over the held keys a vertical retrace.
  void RunKeyLoop();

  // One pass over the held keys, in the order Up, PgUp, Down, PgDn, Left,
  // Right, Home, End.
  void HandleHeldKeys();

  int Top() const { return v_; }
  int Left() const { return h_; }
  int RightLimit() const { return m_; }

 private:
  bool step_up();
  bool step_down();
  void set_left(int h);  // and redraw
  // After Left (direction -1) or Right (+1): up to 8 more cells while the
  // other key or no key is held, turning back at the edge.
  void glide(int direction);
  void redraw();
  void copy_row(int picture_row, int screen_row);

  const BinPicture& picture_;
  int v_ = 0;
  int h_ = 80;
  int m_;
};

// The text viewers' row moves: the top row of the console's window goes
// (the rows below move up) or a new one comes in (the rows below move
// down); the freed row is blank.
#pragma once

#include "pc/console.h"

inline void DeleteTopRow() {
  pc::GotoXY(1, 1);
  pc::DeleteLine();
}

inline void InsertTopRow() {
  pc::GotoXY(1, 1);
  pc::InsertLine();
}

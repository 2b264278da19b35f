// The host terminal the terminal display draws on: raw mode, the alternate
// screen and a hidden cursor while the display is open, and the terminal as
// it was on every way out: Leave, the exit handlers, a fatal signal (TERM,
// INT, QUIT, HUP when the link drops, SEGV, ABRT, BUS, FPE, ILL), and a
// suspend (TSTP: restored, stopped; CONT: raw mode again and a redraw).
// The signal handlers only write and set terminal attributes.
//
// Raw mode keeps the terminal's suspend character (Ctrl-Z suspends, as in
// any terminal program); Ctrl-C and Ctrl-\ reach the program as keys.
#pragma once
#include <string_view>

namespace pc::display::host_terminal {

// True when standard input and output are both terminals.
bool Available();
// Enters raw mode and the alternate screen; false (nothing changed) when
// the terminal is not available.
bool Enter();
// Restores the terminal as Enter found it (idempotent).
void Leave();
// Writes all of `bytes` to standard output.
void Write(std::string_view bytes);
// The terminal's size in cells (80x25 when it does not say).
void Size(int& columns, int& rows);
// True once after the size changed (SIGWINCH) or the program came back
// from a suspend (SIGCONT): everything must be drawn again.
bool TakeRedrawRequest();

}  // namespace pc::display::host_terminal

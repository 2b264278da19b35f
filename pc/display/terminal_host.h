// The host terminal the terminal display draws on: raw mode, the alternate
// screen and a hidden cursor while the display is open, and the terminal as
// it was on every way out: Leave, the exit handlers, a fatal signal (TERM,
// INT, QUIT, HUP when the link drops, SEGV, ABRT, BUS, FPE, ILL), and a
// suspend (TSTP: restored, stopped; CONT: raw mode again and a redraw).
// The signal handlers only write and set terminal attributes.
//
// Enter asks the terminal what it can do (pc/display/terminal_query.h);
// where it reports key releases, the flags that make it do so are pushed
// while the display is open and popped on every way out (and pushed again
// after a suspend).
//
// Raw mode keeps the terminal's suspend character (Ctrl-Z suspends, as in
// any terminal program); Ctrl-C and Ctrl-\ reach the program as keys.
#pragma once
#include <string>
#include <string_view>

#include "pc/display/terminal_query.h"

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
// What the terminal answered when Enter asked.
const TerminalFeatures& Features();
// The size of one cell in pixels (0 when the terminal does not say).
void CellPixels(int& width, int& height);
// The bytes typed while Enter waited for the answers.
std::string TakeTypedAhead();
// The letter that with Ctrl is the terminal's suspend character ('z'); 0
// when there is none.
char SuspendLetter();
// Suspends the program as the suspend character would (the terminal is
// restored first and raw again after).
void Suspend();
// True once after the program came back from a suspend.
bool TakeResumed();
// True once after the size changed (SIGWINCH) or the program came back
// from a suspend (SIGCONT): everything must be drawn again.
bool TakeRedrawRequest();

}  // namespace pc::display::host_terminal

// ViewAnsiText: one ANSI or ASCII file (or ANSiMation) in 80x25 or 80x50
// text mode.
//
// With scrollback the file is loaded through BufferAnsiDevice into a
// ScrollbackBuffer while a "Loading ANSI Screen.." box spins, then scrolls
// in line by line at the delay setting and is browsed with Up, Down, PgUp,
// PgDn, Home and End until Esc or Enter. Without scrollback (and for every
// ANSiMation) the file plays straight onto the screen through
// ScreenAnsiDevice, paced by the delay and the vertical retrace, and stays
// until a key is pressed.
//
// On return the display is in 80x25 text mode with palette theme 0 and the
// cursor hidden: the last picture stays on the screen in 80x25, otherwise
// the screen is cleared.
//
// Reads of the request: the line width (the low byte of TInfo1; 0 counts as
// 80), FileType 2 (ANSiMation: never scrollback) and the settings
// ScrollbackOff, DisplayMode (25, 50, 350 or 480; 0 counts as 25),
// ColourMode, ReadMode, Delay and Palette.
#pragma once
#include <cstdint>

#include "shell/view_request.h"

void ViewAnsiText(const ViewRequest& request);

// Free memory the scrollback needs before it is allocated.
constexpr uint32_t ScrollbackMemoryNeeded = 64000;

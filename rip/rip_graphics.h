// The viewer's graphics: registering the library's driver and fonts once at
// program start, and starting and ending the 640x350 16-colour mode for
// each view.
#pragma once

// Registers the EGA/VGA driver and the four stroked fonts (Gothic, Sans
// Serif, Small, Triplex) from the program's memory, so starting graphics
// never needs a file. Called once at start-up.
void RegisterGraphics();
// EGA driver, 640x350 mode. When the library refuses, the text screen shows
// "Graphics error:", the library's message and "Program aborted...", and
// the program ends with exit code 1. Otherwise the screen is cleared.
void StartRipGraphics();
// Graphics closed, then 80x25 colour text mode.
void EndRipGraphics();

// ViewAnsiThumbnail: an ANSI picture as a miniature in the VGA graphics
// modes, two by four pixels a character cell (MiniGlyphTable), 80 columns
// at pixel 240, four pixel rows a text line, so 88 lines show at 640x350
// and 120 at 640x480.
//
// The file is loaded through BufferAnsiDevice (80 wide) behind the spinning
// "Loading ANSI Screen.." box; the first screen is drawn, then (in View
// mode) the picture scrolls on its own until a key is held or its end is
// reached. Held keys scroll it (Up, Down, PgUp, PgDn, Home) until Esc or
// Enter. Scrolling draws one new text line and moves the display start by
// 320 bytes (one text line) a frame; video memory and the start address
// wrap at 64 KB. The view's own keyboard handler keeps the KeyStateTable
// meanwhile.
//
// On return: 80x25 text mode, palette theme 0, the BIOS keyboard handler.
#pragma once
#include <cstdint>
#include <string_view>

// `display_mode` is 350 or 480; `palette_theme` 0..6.
void ViewAnsiThumbnail(std::string_view file_name, int16_t display_mode, bool read_mode, int palette_theme);

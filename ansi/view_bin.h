// ViewBin: a BIN file of `width` cells a row (80 and up; wider than 320 is
// cut to its first 320 cells, see bin_picture.h).
//
// Text display modes (25, 50): an 80 x 25 window onto the picture at the
// top of the screen, scrolled by held keys once a frame: Up, Down, PgUp,
// PgDn a row (25 rows) at a time, Left and Right a cell with a short glide
// after the key and a bounce at the edges, Home and End to the sides; Esc
// leaves. The view's own keyboard handler keeps the KeyStateTable
// meanwhile. iCE colour (colour mode 1) turns the blink bit into bright
// backgrounds.
//
// VGA display modes (350, 480): the whole picture once as a miniature
// (MiniGlyphTable), cell i of row r at pixel (1 + 2i, 4r); cells with
// character 0 or attribute 0 stay black; any key ends it.
//
// On return: 80x25 text mode, palette theme 0, the cursor shown.
#pragma once
#include <cstdint>
#include <string_view>

void ViewBin(std::string_view file_name, uint16_t width, uint8_t colour_mode);

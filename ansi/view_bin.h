// ViewBin: a BIN file, a raw dump of character/attribute pairs of a fixed
// width.
//
// The width comes from the request's FileType, which holds half the width
// when it is 80 or more; a smaller value counts as missing and the user is
// asked (" SAUCE Stamp Invalid " / " Enter BIN Width: "), the answer taken as
// it stands. A width that stays below 80 shows nothing. In every case the
// viewer ends with the "Reading Directory" notice.
//
// The picture (the second ViewBin) is `width` cells a row, 80 and up; a
// width above 320 is cut to its first 320 cells (see bin_picture.h).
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

#include "shell/view_request.h"

void ViewBin(const ViewRequest& request);
// The picture of `file_name`, with the display mode and palette theme of
// `settings`.
void ViewBin(std::string_view file_name, uint16_t width, uint8_t colour_mode, const ConfigData& settings);

// The width of the picture from the record's FileType, or 0 when the
// record's value is too small to be half a width.
uint16_t BinWidthFromRecord(uint16_t file_type);

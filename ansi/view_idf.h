// ViewIdf: an iCE Draw picture in 80x25 text mode with 8-pixel-wide cells,
// in the picture's own font (into plane 2) and palette (into the DAC).
//
// The first screen scrolls in from the bottom a row at a time, the delay
// setting apart; in View mode the picture then scrolls on to its row 175
// (200 rows in all) unless a key is pressed. The keys Home, Up, PgUp, End,
// Down and PgDn move it; only Esc leaves.
//
// The entry shows the "Loading .IDF file" / "Please Wait.." notice first.
// Reads of the request: the settings Delay and ReadMode.
//
// On return: BIOS text mode 3 (ROM font, default palette), white on black.
#pragma once
#include <cstdint>
#include <string_view>

#include "ansi/idf_picture.h"
#include "shell/view_request.h"

// The font of the last IDF file shown.
extern uint8_t IdfFont[IdfFontBytes];

void ViewIdf(const ViewRequest& request);
// The picture alone, with the delay and read mode of `settings`.
void ViewIdf(std::string_view file_name, const ConfigData& settings);

// The wait between rows: Delay x 4.5 ms, rounded to the nearest whole
// number, halves to even.
uint32_t IdfRowDelayMs(int delay);

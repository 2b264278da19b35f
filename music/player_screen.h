// Writing the player's texts without touching what is already right: a
// pass that changes nothing on the screen moves no cursor and writes no
// port, so the virtual PC sees a loop that only polls (and lets it sleep).
#pragma once
#include <cstdint>
#include <string_view>

// `text` at column, row in `colour` on black, through the console's
// cursor-addressed output, unless the cells already hold it.
void PutPlayerText(int column, int row, uint8_t colour, std::string_view text);
// Blanks (colour 7 on black) from `column` to the end of the row, as the
// console's clear to end of line does, unless they are blank already.
void ClearPlayerLine(int column, int row);

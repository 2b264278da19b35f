// The screen as terminal cells: text modes cell for cell, graphics modes in
// half blocks (two pixels a cell, the upper one as the foreground of "▀",
// the lower one as its background).
#pragma once
#include "pc/display/terminal_cells.h"
#include "pc/display/terminal_glyphs.h"
#include "pc/frame.h"
#include "pc/vga/vga.h"

namespace pc::display {

// The text screen from its top-left corner, cropped to the grid (whole
// rows and columns); grid cells beyond the screen are blank. Attribute bit
// 7 blinks when `colours.blink` says so, else it brightens the background.
// `characters` show the codes (map A for attribute bit 3, else map B).
void DrawTextScreen(const vga::TextScreen& screen, const vga::TextColours& colours,
                    const GlyphCharacters& characters, TerminalGrid& grid);
// The characters of the ROM font: code page 437, 00h as a blank.
const GlyphCharacters& RomCharacters();

// A graphics frame as a 4:3 picture of square half-block pixels (a
// terminal cell is about twice as high as it is wide), as large as the grid
// holds and centred, each pixel the average of the frame's pixels under it.
void DrawGraphicsFrame(const Frame& frame, TerminalGrid& grid);

}  // namespace pc::display

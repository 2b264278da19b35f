// Video BIOS (interrupt 10h) and the video part of the BIOS data area.
//
// Each procedure is one BIOS function and programs the VGA registers the way
// a real VGA BIOS does, through the VGA's ports and memory windows (so a
// program that pokes the registers itself sees the same machine); the
// comment names the function. Rows and columns are 0-based here, as the
// BIOS counts them; the console (console.h) is 1-based.
#pragma once
#include <cstdint>

namespace pc {

// AH=00h. Modes 01h (40x25 colour text), 03h (80x25 colour text, 9-dot
// cells, 8x16 ROM font), 10h (640x350x16 planar, 8x14 characters) and 12h
// (640x480x16 planar, 8x16 characters). Loads the ROM font and the default palette (attribute
// palette 00h-05h, 14h, 07h, 38h-3Fh; DAC entries 0-63 the EGA colours),
// clears the screen (unless bit 7 of the mode is set), puts the cursor home
// with the shape 06h-07h. Other modes change nothing.
void SetVideoMode(uint8_t mode);
// AH=0Fh: the current mode number (as stored in the data area).
uint8_t GetVideoMode();

// AH=01h: CH = start scan line (bit 5 hides the cursor), CL = end line.
// The lines are those of an 8-line cell, as CGA programs give them; in
// taller cells the BIOS moves them (cursor emulation): 06h-07h and 07h-08h
// become the underline 0Dh-0Eh of a 16-line cell, 00h-07h a full block.
// Start after end shows no cursor. The data area keeps the values given.
void SetCursorShape(uint8_t start_line, uint8_t end_line);
// AH=02h / 03h on page 0.
void SetCursorPosition(uint8_t row, uint8_t column);
void GetCursorPosition(uint8_t& row, uint8_t& column);

// AH=08h: character (low byte) and attribute (high byte) at the cursor. In
// graphics modes the character whose glyph matches the cell's dots (any
// colour but 0 counts), attribute 0.
uint16_t ReadCharAttr();
// AH=09h: `count` copies at the cursor, running on into the next rows; the
// cursor does not move. In graphics modes `attribute` is the colour (bit 7:
// XOR onto the picture) and the rest of each cell becomes colour 0.
void WriteCharAttr(uint8_t character, uint8_t attribute, uint16_t count);
// AH=0Eh: teletype output at the cursor, advancing, wrapping and scrolling;
// BEL, BS, CR and LF act as controls. `colour` is the foreground used in
// graphics modes.
void WriteTeletype(uint8_t character, uint8_t colour);
// AH=06h / 07h: scroll the window (inclusive corners) up / down by `lines`
// (0 or more than its height clears it), filling with blanks of `attribute`
// (in graphics modes: with colour `attribute`).
void ScrollWindowUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                    uint8_t bottom, uint8_t right);
void ScrollWindowDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                      uint8_t bottom, uint8_t right);

// AX=1000h: attribute controller palette register `index` (0-15) takes
// `value` (a 6-bit colour); the screen stays on.
void SetPaletteRegister(uint8_t index, uint8_t value);

// AX=1003h: true = bit 7 of the attribute blinks, false = bright background.
void SetBlinkEnabled(bool blink);

// AX=1100h: load `count` glyphs of `bytes_per_char` rows, starting at
// character `first`, into character block `block` (plane 2, 32-byte slots),
// the same memory a program reaches by opening plane 2 at A000h. The screen
// geometry stays as it is.
void LoadUserFont(const uint8_t* glyphs, uint8_t bytes_per_char, uint8_t block,
                  uint16_t count, uint16_t first);
// AX=1112h: load the ROM 8x8 font into `block` and recalculate the screen
// (80x50 after mode 03h).
void LoadRomFont8x8(uint8_t block);
// AX=1114h: load the ROM 8x16 font into `block` and recalculate.
void LoadRomFont8x16(uint8_t block);

// AH=12h BL=10h: EGA information. A VGA answers BH = 0 (colour), BL = 3
// (256 KB); with no EGA/VGA the registers come back unchanged (BH = FFh,
// BL = 10h). The virtual PC has no EGA/VGA when the environment holds
// VPC_ADAPTER=cga (to try programs' fallbacks); otherwise it is a VGA.
struct EgaInformation {
  uint8_t bh = 0xFF;  // 0 colour, 1 mono
  uint8_t bl = 0x10;  // memory code 0..3
  uint8_t ch = 0;     // feature bits
  uint8_t cl = 0;     // switch settings
};
EgaInformation GetEgaInformation();

// The video fields of the BIOS data area (segment 40h).
struct BiosVideoData {
  uint8_t video_mode;           // 0449h
  uint16_t columns;             // 044Ah
  uint16_t page_size;           // 044Ch
  uint16_t page_start;          // 044Eh
  uint8_t cursor_column;        // 0450h, page 0
  uint8_t cursor_row;           // 0451h, page 0
  uint8_t cursor_end_line;      // 0460h
  uint8_t cursor_start_line;    // 0461h
  uint16_t crtc_port;           // 0463h (3D4h)
  uint8_t rows_minus_one;       // 0484h
  uint16_t character_height;    // 0485h
};
BiosVideoData GetBiosVideoData();

// The ROM fonts (code page 437), 256 glyphs each.
const uint8_t* GetRomFont8x16();  // 16 bytes a glyph
const uint8_t* GetRomFont8x8();   // 8 bytes a glyph

}  // namespace pc

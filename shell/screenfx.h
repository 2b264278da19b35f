// The browser's video operations: palette themes in the VGA DAC, the
// program's font, the 640-pixel-wide text mode, saving and restoring the
// visible page, and the glides that move the display start one scan line a
// frame through a text buffer taller than the screen.
//
// The text buffer holds 80-cell rows of 160 bytes; with 16 scan lines a row,
// scan line p of the buffer lies in row p / 16. The opening glide writes the
// browser's image to rows 50-74 and slides from the console screen (rows
// 1-25) down to it; the closing glide slides from the browser's image up to
// the end screen. Each ScrollToScanLine is one display frame.
#pragma once
#include <cstdint>

// DAC entries of the 16 text colours (the EGA-compatible text-mode map).
extern const uint8_t ColourDacIndex[16];

// Palette themes 0..7: 6-bit red, green, blue of colours 0..15. Theme 0
// also sets colour 0; the others leave it alone. 7 is the browser's theme.
constexpr int PaletteThemeCount = 8;
constexpr int BrowserTheme = 7;
extern const uint8_t PaletteThemes[PaletteThemeCount][16][3];

void SetColourRgb(uint8_t colour, uint8_t red, uint8_t green, uint8_t blue);
// Other theme numbers change nothing.
void ApplyPaletteTheme(int theme);
// Colours 1..15 to black.
void BlackOutColours();

// 2: the program's font into character block 0. Anything else: text mode 3
// again (BIOS font and palette, cleared screen).
void SelectFont(int which);

// Rows 1-25 of the text buffer and the cursor position; one save area.
void SaveScreen();
void RestoreScreen();

// Hidden cursor, 8-dot cells at 25 MHz, 16 scan lines a row: 640x400 text.
void SetupWideTextMode();
// Mode 3, then the first 16000 bytes (100 rows) of the text buffer zeroed.
void ClearTextBuffer();
// 4000 bytes of the text buffer from `offset` zeroed.
void ClearPage(uint16_t offset);
// The 4000 bytes of the browser's image into the text buffer at `offset`.
void DrawBrowserImage(uint16_t offset);

// Start the display at scan line `scan_line` of the text buffer; waits for
// the retrace, so each call is one frame.
void ScrollToScanLine(uint16_t scan_line);
// Keyboard typematic delay and rate codes.
void SetKeyboardRepeat(uint8_t delay_code, uint8_t rate_code);
// 160 bytes (80 cells) into 1-based text buffer row `row`; rows outside
// 1..409 are ignored.
void WriteScreenLine(int16_t row, const uint8_t* row_text);

// A glide: start at scan line `start` with velocity 0, moving `direction`
// (+1 down, -1 up). Every frame shows the position first, then updates it
// by velocity / 7 (truncated toward zero):
//   accelerate (velocity += direction) until the position passes first_bound,
//   coast until it passes second_bound,
//   brake (velocity -= direction) until it passes last_bound or stops.
// "Passes" means >= for a downward glide and <= for an upward one.
struct GlidePlan {
  int start;
  int direction;
  int first_bound;
  int second_bound;
  int last_bound;
};
using ShowScanLine = void (*)(uint16_t scan_line);
using GlideHook = void (*)();
// `between_phases` (may be null) runs between accelerating and coasting;
// `show` is ScrollToScanLine on the screen. Returns the final position.
int GlideScroll(const GlidePlan& plan, GlideHook between_phases = nullptr,
                ShowScanLine show = ScrollToScanLine);

constexpr GlidePlan OpeningGlide{25, +1, 400, 416, 816};
constexpr GlidePlan ClosingGlide{816, -1, 416, 400, 0};

// The glide from the console screen into the browser's image at start-up,
// and from the browser's image onto the end screen at exit.
void OpeningScroll();
void ClosingScroll();

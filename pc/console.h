// The text console: the classic DOS console library the programs were
// written against, on top of the video BIOS and the keyboard BIOS.
//
// Coordinates are 1-based and relative to the current window. Output goes
// straight into text video memory (direct video, the default) or through the
// BIOS; it wraps at the window's right edge and scrolls the window. Before
// the program first sets a video mode, what it writes is also echoed to the
// host's standard output, so usage texts reach the terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Text attribute for subsequent output: colour bits 0-3 (+ blink 7),
// background bits 4-6.
uint8_t GetTextAttr();
void SetTextAttr(uint8_t attribute);
void SetTextColour(uint8_t colour);      // 0..15, +128 for blink
void SetTextBackground(uint8_t colour);  // 0..7
// The attribute at the cursor when the program started, and going back to it.
uint8_t GetNormalAttr();
void SetNormalVideo();

// Text mode through the BIOS (mode 03h: 80x25); resets window and attribute
// to normal and clears the screen.
void SetConsoleTextMode(uint8_t mode);

// Window (inclusive corners, 1-based screen coordinates).
void SetWindow(int left, int top, int right, int bottom);
void GotoXY(int column, int row);
int WhereX();
int WhereY();

// CP437 output at the cursor; CR, LF, BS and BEL act as controls.
void ConsoleWrite(std::string_view text);
void ConsoleWriteChar(char character);
void ConsoleWriteLine(std::string_view text);  // text, then CR LF

void ClearScreen();       // the window, with the current attribute; cursor home
void ClearToEndOfLine();  // from the cursor to the window's right edge
void InsertLine();        // at the cursor row; rows below move down
void DeleteLine();        // at the cursor row; rows below move up

// Keys: a character, or 0 followed by the scan code for extended keys.
char ReadKey();
bool KeyPressed();
// Echoed line input of at most `max_length` characters (printable characters
// shown in the current colour, Backspace removes, Enter ends).
std::string ReadConsoleLine(size_t max_length);

void Delay(uint32_t ms);
void SoundOn(uint32_t frequency_hz);  // the PC speaker
void SoundOff();

// Direct video (default on) and snow checking (default off).
void SetDirectVideo(bool on);
bool GetDirectVideo();
void SetCheckSnow(bool on);
bool GetCheckSnow();

// The whole screen, the console's way: for output devices that keep their
// own cursor (through the BIOS) on the whole screen. 0-based columns and
// rows; cells go through direct video (snow-checked when that is on) or the
// BIOS, as the switches above say. The size comes from the BIOS data area.
int ScreenColumns();
int ScreenRows();
void PutScreenCell(int column, int row, uint8_t character, uint8_t attribute);
// Blanks (space in `attribute`) from `first_column` to `last_column` of `row`.
void BlankScreenCells(int row, int first_column, int last_column, uint8_t attribute);
// Rows `top` to `bottom` (inclusive, full width) move up one; the bottom
// row becomes blanks.
void ScrollScreenRowsUp(int top, int bottom, uint8_t attribute);

}  // namespace pc

// The terminal the program was started from.
//
// Until the program first sets a video mode, what the console writes is also
// written to standard output (EchoToTerminal, called by the console), so a
// usage text reaches the terminal. When a program that did set a mode ends,
// its text screen from row 1 to the cursor's row is copied to standard
// output (WriteScreenToTerminal), as the screen would stay behind at a DOS
// prompt. Both in UTF-8; the copy has ANSI colours only when standard
// output is a terminal.
#pragma once
#include <cstdint>
#include <string_view>

namespace pc::detail {

// A cursor position on the screen, 0-based; -1 when not known.
struct EchoSpot {
  int row = -1;
  int column = -1;
};

// CP437 text as the console writes it: CR is dropped, LF ends the line, BEL
// is dropped (the speaker sounds it), BS moves back; other bytes show their
// glyphs. `start` and `end` are the cursor before and after the console
// wrote it: when the program moved the cursor between two writes, to
// column 1 or to another row, the copy starts a new line, so text written
// over a line on the screen is not run into it. Does nothing once a video
// mode was set.
void EchoToTerminal(std::string_view cp437_text, EchoSpot start = {}, EchoSpot end = {});

// A screen cell's character as Unicode, as the ROM font shows it: 00h is a
// blank like a space (the text dumps, `until` and the terminal copy).
char32_t ScreenGlyph(uint8_t code);

void WriteScreenToTerminal();

}  // namespace pc::detail

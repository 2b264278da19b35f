/*
 * Turns CP437 console output into UTF-8 on standard output, by two separate routes. Until a video
 * mode is set, each console write is echoed as it comes, and two static variables carry the cursor
 * and line state from call to call. The other route reads the visible text screen and prints it
 * down to the cursor's row. Both build the whole output in one string, then write and flush it.
 */
#include "pc/console/terminal.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/cp437.h"
#include "common/utf8.h"
#include "pc/runtime/machine_internal.h"
#include "pc/video_bios.h"
#include "pc/vga/vga.h"

namespace pc::detail {
namespace {

// CGA colour order (blue = 1, red = 4) to ANSI order (red = 1, blue = 4).
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Attribute 1Fh gives fg 7 with the bright bit and bg 1, so the sequence reads 0;97;44. The
// leading 0 resets what an earlier sequence set.
void append_sgr(std::string& out, uint8_t attribute) {
  int fg = attribute & 7, bg = (attribute >> 4) & 7;
  out += "\x1b[0;";
  out += std::to_string((attribute & 0x08 ? 90 : 30) + AnsiColour[fg]);
  out += ';';
  // Bit 7 shown as a bright background: a terminal copy should not blink.
  out += std::to_string((attribute & 0x80 ? 100 : 40) + AnsiColour[bg]);
  out += 'm';
}

bool is_blank_cell(uint8_t character) { return character == ' ' || character == 0; }

}  // namespace

char32_t ScreenGlyph(uint8_t code) { return code == 0 ? U' ' : cp437::ToUnicode(code); }

void EchoToTerminal(std::string_view cp437_text, EchoSpot start, EchoSpot end) {
  if (VideoModeWasSet()) return;
  // Where the last write left the cursor, and whether the terminal's line
  // holds text.
  static EchoSpot last_end;
  static bool line_open = false;
  std::string out;
  // A row of -1 on either side means an unknown position, which counts as no move.
  const bool moved = start.row >= 0 && last_end.row >= 0 &&
                     (start.row != last_end.row || start.column != last_end.column);
  if (moved && line_open && (start.column == 0 || start.row != last_end.row)) {
    out += '\n';
    line_open = false;
  }
  last_end = end;
  for (char c : cp437_text) {
    uint8_t code = static_cast<uint8_t>(c);
    switch (code) {
      case '\r':
      case 0x07:
        break;
      case '\n':
        out += '\n';
        line_open = false;
        break;
      case 0x08:
        out += '\b';
        break;
      default:
        utf8::Append(out, ScreenGlyph(code));
        line_open = true;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void WriteScreenToTerminal() {
  static vga::TextScreen screen;
  if (!vga::ReadVisibleText(screen)) return;
  const bool colours = isatty(STDOUT_FILENO) != 0;
  // Rows below the cursor are left out, and the clamp keeps the loop inside the rows just read.
  int last_row = GetBiosVideoData().cursor_row;
  if (last_row >= screen.rows) last_row = screen.rows - 1;
  std::string out;
  for (int row = 0; row <= last_row; ++row) {
    const uint8_t* cells = screen.cells + 2 * screen.columns * row;
    // Trailing blanks go, except (in colour) blanks on a coloured background.
    int end = screen.columns;
    while (end > 0 && is_blank_cell(cells[2 * (end - 1)]) &&
           (!colours || (cells[2 * (end - 1) + 1] & 0x70) == 0)) {
      --end;
    }
    // No attribute equals -1, so each row's first cell sends its colours again after the reset
    // that ended the row before.
    int current_attribute = -1;
    for (int column = 0; column < end; ++column) {
      uint8_t attribute = cells[2 * column + 1];
      if (colours && attribute != current_attribute) {
        append_sgr(out, attribute);
        current_attribute = attribute;
      }
      utf8::Append(out, ScreenGlyph(cells[2 * column]));
    }
    if (colours && current_attribute >= 0) out += "\x1b[0m";
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace pc::detail

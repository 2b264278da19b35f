/*
 * Fills a terminal grid from either kind of screen. Text goes straight across, one code and
 * attribute pair to a cell, through a glyph map and a colour table. Graphics first go into a
 * buffer of averaged dots, two dot rows to a grid row, which are then paired into cells. Both
 * paths write the whole grid, so nothing of an earlier picture stays.
 */
#include "pc/display/terminal_picture.h"

#include <algorithm>
#include <vector>

#include "common/cp437.h"

namespace pc::display {
namespace {

// The average colour of the frame's pixels in [x0, x1) x [y0, y1).
uint32_t average(const Frame& frame, int x0, int x1, int y0, int y1) {
  // Neighbouring bounds coincide when the frame has fewer pixels than the picture has dots: 320
  // pixels over 400 dots give dot 0 the range [0, 0), widened here to [0, 1). This also keeps `n`
  // above zero.
  x1 = std::max(x1, x0 + 1);
  y1 = std::max(y1, y0 + 1);
  uint32_t r = 0, g = 0, b = 0;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* row = &frame.pixels[y * MaxFrameWidth];
    for (int x = x0; x < x1; ++x) {
      r += row[x] >> 16 & 0xFF;
      g += row[x] >> 8 & 0xFF;
      b += row[x] & 0xFF;
    }
  }
  const uint32_t n = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
  // Adding n / 2 rounds to the nearest value: a sum of 7 over 4 pixels gives 2, not 1.
  return ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n);
}

}  // namespace

const GlyphCharacters& RomCharacters() {
  static const GlyphCharacters characters = [] {
    GlyphCharacters c{};
    for (int code = 0; code < 256; ++code) {
      // Both maps get the same character, so with this set attribute bit 3 changes only the
      // colour.
      c.map_a[code] = c.map_b[code] = code == 0 ? U' ' : cp437::ToUnicode(static_cast<uint8_t>(code));
    }
    return c;
  }();
  return characters;
}

void DrawTextScreen(const vga::TextScreen& screen, const vga::TextColours& colours,
                    const GlyphCharacters& characters, TerminalGrid& grid) {
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      TerminalCell& cell = grid.At(column, row);
      if (row >= screen.rows || column >= screen.columns) {
        cell = TerminalCell{U' ', 0, 0, false};
        continue;
      }
      // The step from row to row is the screen's width, not the grid's: in 80 columns, row 1,
      // column 2 starts at byte 164.
      const uint8_t* pair = &screen.cells[2 * (row * screen.columns + column)];
      const uint8_t attribute = pair[1];
      cell.glyph = (attribute & 0x08 ? characters.map_a : characters.map_b)[pair[0]];
      cell.foreground = colours.rgb[attribute & 0x0F];
      // Attribute 9Fh gives background 1 and blinks when blinking is on, else background 9 and
      // steady.
      cell.background = colours.rgb[colours.blink ? (attribute >> 4 & 7) : (attribute >> 4)];
      cell.blink = colours.blink && (attribute & 0x80) != 0;
    }
  }
}

void DrawGraphicsFrame(const Frame& frame, TerminalGrid& grid) {
  const int dots_high = 2 * grid.rows;
  // On an 80 x 25 grid there are 50 dot rows, so the picture is 66 x 50 dots and starts at column
  // 7.
  int width = std::min(grid.columns, dots_high * 4 / 3);
  int height = std::min(dots_high, grid.columns * 3 / 4);
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int left = (grid.columns - width) / 2;
  const int top = (dots_high - height) / 2;
  for (TerminalCell& cell : grid.cells) cell = TerminalCell{U' ', 0, 0, false};
  if (frame.width <= 0 || frame.height <= 0) return;
  std::vector<uint32_t> dots(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Each range ends where the next begins, so shrinking skips no frame row.
    const int y0 = y * frame.height / height, y1 = (y + 1) * frame.height / height;
    for (int x = 0; x < width; ++x) {
      dots[static_cast<size_t>(y) * width + x] =
          average(frame, x * frame.width / width, (x + 1) * frame.width / width, y0, y1);
    }
  }
  // Dots above and below the picture are black, also where a cell lies half outside it. `x` needs
  // no check, as the loop below stays under `width`.
  auto dot = [&](int x, int y) -> uint32_t {
    y -= top;
    return y >= 0 && y < height ? dots[static_cast<size_t>(y) * width + x] : 0;
  };
  for (int row = 0; row < grid.rows; ++row) {
    for (int x = 0; x < width; ++x) {
      TerminalCell& cell = grid.At(left + x, row);
      cell.glyph = U'\u2580';
      cell.foreground = dot(x, 2 * row);
      cell.background = dot(x, 2 * row + 1);
    }
  }
}

}  // namespace pc::display

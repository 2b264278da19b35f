// Video BIOS character output: AH=06h/07h scroll, AH=08h read, AH=09h write
// and AH=0Eh teletype, in the text mode (cells of planes 0/1 through the
// B800h window) and in the 16-colour graphics modes (glyphs drawn into the
// planes through the A000h window and the graphics controller).
#include <algorithm>

#include "pc/bios/video_bios_internal.h"
#include "pc/runtime/machine_internal.h"
#include "pc/speaker.h"
#include "pc/vga/vga.h"
#include "pc/video_memory.h"

namespace pc {
namespace bios {
namespace {

constexpr uint32_t BeepHz = 896;
constexpr uint64_t BeepUs = 250000;

uint32_t cell_offset(int row, int column) {
  const BiosVideoData& d = Video().data;
  return d.page_start + uint32_t(row * d.columns + column) * 2;
}

int character_height() { return Video().data.character_height; }

// Graphics: byte offset of the first scan line of a character cell.
uint32_t glyph_offset(int row, int column) {
  return uint32_t(row * character_height() * ScreenColumns() + column);
}

// One write of the set/reset colour to the dots of `mask` at `offset`; the
// read before it loads the latches, so the other dots keep their colour.
void write_masked(uint32_t offset, uint8_t colour, uint8_t mask) {
  WriteGraphics(0x00, colour);
  WriteGraphics(0x08, mask);
  RewriteGraphics(offset, 0xFF);
}

// Draws one character cell in the 16-colour modes: glyph dots in `colour`,
// the rest in colour 0; with bit 7 of `colour` the glyph is XORed onto the
// picture instead. The registers are set once per glyph, and each line is
// one write.
void draw_glyph(int row, int column, uint8_t character, uint8_t colour) {
  const int height = character_height();
  if (height <= 0) return;
  const uint8_t* glyph = Video().graphics_font + character * height;
  uint8_t map_mask = ReadSequencer(0x02);
  WriteSequencer(0x02, 0x0F);
  WriteGraphics(0x05, 0x00);
  uint32_t offset = glyph_offset(row, column);
  const uint32_t stride = uint32_t(ScreenColumns());
  if (colour & 0x80) {
    // Every plane from set/reset, exclusive-or, the glyph's dots the bit
    // mask.
    WriteGraphics(0x01, 0x0F);
    WriteGraphics(0x03, 0x18);
    WriteGraphics(0x00, colour & 0x0F);
    for (int line = 0; line < height; ++line, offset += stride) {
      WriteGraphics(0x08, glyph[line]);
      RewriteGraphics(offset, 0xFF);
    }
  } else {
    // The planes of the colour take the glyph's bits as they are, the
    // others 0 from set/reset: the whole line at once, no read needed.
    WriteGraphics(0x01, uint8_t(~colour & 0x0F));
    WriteGraphics(0x00, 0x00);
    WriteGraphics(0x03, 0x00);
    WriteGraphics(0x08, 0xFF);
    for (int line = 0; line + 1 < height; ++line, offset += stride) PokeGraphics(offset, glyph[line]);
    // The last line as two latched writes (the background, then the dots),
    // which leave the latches as the driver always has.
    WriteGraphics(0x01, 0x0F);
    write_masked(offset, 0x00, uint8_t(~glyph[height - 1]));
    write_masked(offset, colour & 0x0F, glyph[height - 1]);
  }
  WriteGraphics(0x00, 0x00);
  WriteGraphics(0x01, 0x00);
  WriteGraphics(0x03, 0x00);
  WriteGraphics(0x08, 0xFF);
  WriteSequencer(0x02, map_mask);
}

// Graphics: which glyph the cell shows (any colour but 0 counts as a dot),
// or 0 when none matches.
uint8_t match_glyph(int row, int column) {
  int height = character_height();
  uint8_t cell[32] = {};
  uint8_t read_mode = ReadGraphics(0x05);
  WriteGraphics(0x05, uint8_t(read_mode | 0x08));  // colour compare against 0
  WriteGraphics(0x02, 0x00);
  WriteGraphics(0x07, 0x0F);
  uint32_t offset = glyph_offset(row, column);
  for (int line = 0; line < height; ++line, offset += uint32_t(ScreenColumns())) {
    cell[line] = uint8_t(~PeekGraphics(offset));
  }
  WriteGraphics(0x05, read_mode);
  const uint8_t* font = Video().graphics_font;
  for (int code = 0; code < 256; ++code) {
    if (std::equal(cell, cell + height, font + code * height)) return uint8_t(code);
  }
  return 0;
}

// Graphics: copy whole character rows with write mode 1 (latches), then fill
// with `colour` through write mode 2.
void copy_graphics_row(int from_row, int to_row, int left, int right) {
  int height = character_height();
  int stride = ScreenColumns();
  for (int line = 0; line < height; ++line) {
    uint32_t from = glyph_offset(from_row, 0) + uint32_t(line * stride);
    uint32_t to = glyph_offset(to_row, 0) + uint32_t(line * stride);
    CopyGraphicsBlock(to + uint32_t(left), from + uint32_t(left), 0, size_t(right - left + 1));
  }
}

void fill_graphics_row(int row, int left, int right, uint8_t colour) {
  int height = character_height();
  int stride = ScreenColumns();
  for (int line = 0; line < height; ++line) {
    uint32_t start = glyph_offset(row, 0) + uint32_t(line * stride);
    FillGraphicsBlock(start + uint32_t(left), colour, size_t(right - left + 1));
  }
}

void scroll(int lines, uint8_t attribute, int top, int left, int bottom, int right, bool up) {
  bottom = std::min(bottom, ScreenRows() - 1);
  right = std::min(right, ScreenColumns() - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  bool graphics = Video().graphics;
  uint8_t map_mask = 0;
  if (graphics) {
    map_mask = ReadSequencer(0x02);
    WriteSequencer(0x02, 0x0F);
    WriteGraphics(0x05, 0x01);
  }
  const bool whole_rows = graphics && up && left == 0 && right == ScreenColumns() - 1;
  if (whole_rows && height > lines) {
    // Full-width rows follow each other in memory: one latched copy in the
    // order the row by row copy takes.
    const uint32_t row_bytes = uint32_t(character_height() * ScreenColumns());
    CopyGraphicsBlock(glyph_offset(top, 0), glyph_offset(top + lines, 0), 0, size_t(height - lines) * row_bytes);
  }
  for (int i = 0; i < (whole_rows ? 0 : height - lines); ++i) {
    int to = up ? top + i : bottom - i;
    int from = up ? to + lines : to - lines;
    if (graphics) {
      copy_graphics_row(from, to, left, right);
    } else {
      for (int c = left; c <= right; ++c) {
        PokeText(cell_offset(to, c), PeekText(cell_offset(from, c)));
        PokeText(cell_offset(to, c) + 1, PeekText(cell_offset(from, c) + 1));
      }
    }
  }
  if (graphics) WriteGraphics(0x05, 0x02);
  for (int i = 0; i < lines; ++i) {
    int row = up ? bottom - i : top + i;
    if (graphics) {
      fill_graphics_row(row, left, right, attribute);
    } else {
      for (int c = left; c <= right; ++c) {
        PokeText(cell_offset(row, c), ' ');
        PokeText(cell_offset(row, c) + 1, attribute);
      }
    }
  }
  if (graphics) {
    WriteGraphics(0x05, 0x00);
    WriteSequencer(0x02, map_mask);
  }
}

void beep() {
  SpeakerOn(BeepHz);
  detail::WaitUntilUs(detail::NowUs() + BeepUs);
  SpeakerOff();
}

}  // namespace
}  // namespace bios

using bios::Video;

uint16_t ReadCharAttr() {
  const BiosVideoData& d = Video().data;
  if (Video().graphics) return bios::match_glyph(d.cursor_row, d.cursor_column);
  uint32_t offset = bios::cell_offset(d.cursor_row, d.cursor_column);
  return uint16_t(PeekText(offset) | PeekText(offset + 1) << 8);
}

void WriteCharAttr(uint8_t character, uint8_t attribute, uint16_t count) {
  ++Video().write_char_calls;
  const BiosVideoData& d = Video().data;
  int cells = bios::ScreenRows() * bios::ScreenColumns();
  int start = d.cursor_row * bios::ScreenColumns() + d.cursor_column;
  for (int i = 0; i < count && start + i < cells; ++i) {
    int row = (start + i) / bios::ScreenColumns();
    int column = (start + i) % bios::ScreenColumns();
    if (Video().graphics) {
      bios::draw_glyph(row, column, character, attribute);
    } else {
      PokeText(bios::cell_offset(row, column), character);
      PokeText(bios::cell_offset(row, column) + 1, attribute);
    }
  }
}

void WriteTeletype(uint8_t character, uint8_t colour) {
  BiosVideoData& d = Video().data;
  int row = d.cursor_row;
  int column = d.cursor_column;
  switch (character) {
    case 0x07:
      bios::beep();
      return;
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0D:
      column = 0;
      break;
    case 0x0A:
      ++row;
      break;
    default:
      if (Video().graphics) {
        bios::draw_glyph(row, column, character, colour);
      } else {
        PokeText(bios::cell_offset(row, column), character);
      }
      if (++column >= bios::ScreenColumns()) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row >= bios::ScreenRows()) {
    row = bios::ScreenRows() - 1;
    // New lines take the attribute of the cell at the cursor (text) or
    // colour 0 (graphics).
    uint8_t fill = Video().graphics ? 0 : PeekText(bios::cell_offset(row, column) + 1);
    bios::scroll(1, fill, 0, 0, row, bios::ScreenColumns() - 1, true);
  }
  SetCursorPosition(uint8_t(row), uint8_t(column));
}

void ScrollWindowUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
  ++Video().scroll_calls;
  bios::scroll(lines, attribute, top, left, bottom, right, true);
}

void ScrollWindowDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                      uint8_t right) {
  ++Video().scroll_calls;
  bios::scroll(lines, attribute, top, left, bottom, right, false);
}

}  // namespace pc

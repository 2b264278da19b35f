// Text-mode scan-out. For each character row the cells are looked up once
// (glyph, foreground and background RGB after blink); each scan line then
// expands one glyph byte per cell into 8 dots through a mask table, plus
// the 9th dot in 9-dot modes (a copy of the 8th for the line-drawing codes
// C0h-DFh when line graphics are on, else background).
#include <algorithm>
#include <cstring>

#include "pc/vga/card.h"
#include "pc/vga/scan_out.h"
#include "pc/vga/scan_out_internal.h"

namespace pc::vga {
namespace {

using Lanes = uint32_t __attribute__((vector_size(16)));

// For each glyph byte, 8 lanes of all-ones (dot set) or zero, left dot first.
struct DotMasks {
  Lanes halves[256][2];
  DotMasks() {
    for (int bits = 0; bits < 256; ++bits) {
      for (int dot = 0; dot < 8; ++dot) {
        halves[bits][dot / 4][dot % 4] = (bits & (0x80 >> dot)) ? 0xFFFFFFFFu : 0u;
      }
    }
  }
};
const DotMasks Masks;

constexpr int MaxColumns = MaxFrameWidth / 8;

struct CellRow {
  const uint8_t* glyph[MaxColumns];  // the character's 32-byte slot in plane 2
  Lanes background[MaxColumns];      // the background in every lane
  Lanes difference[MaxColumns];      // foreground ^ background in every lane
  uint32_t foreground[MaxColumns];
  uint8_t ninth_mask[MaxColumns];    // 01h: the 9th dot repeats the 8th, else 00h
};

void plan_row(const VgaCard& card, const ColourTable& colours, uint32_t clock, int columns,
              bool blink_hidden, CellRow& row) {
  const Sequencer& s = card.sequencer;
  uint32_t map_a = CharacterMapOffset(s, true);
  uint32_t map_b = CharacterMapOffset(s, false);
  bool blink = BlinkEnabled(card.attribute);
  bool line_graphics = LineGraphics(card.attribute);
  uint32_t step = uint32_t(AddressStep(card.crtc));
  const uint8_t* font = card.ram.planes[2];
  for (int c = 0; c < columns; ++c) {
    uint32_t address = FetchAddress(clock + uint32_t(c), step);
    uint8_t character = card.ram.planes[0][address];
    uint8_t attribute = card.ram.planes[1][address];
    uint32_t map = (attribute & 0x08) ? map_a : map_b;
    row.glyph[c] = font + map + uint32_t(character) * 32;
    int background = attribute >> 4;
    int foreground = attribute & 0x0F;
    if (blink) {
      background &= 0x07;
      if ((attribute & 0x80) && blink_hidden) foreground = background;
    }
    uint32_t fg = colours.rgb[foreground];
    uint32_t bg = colours.rgb[background];
    row.foreground[c] = fg;
    row.background[c] = Lanes{bg, bg, bg, bg};
    row.difference[c] = Lanes{fg ^ bg, fg ^ bg, fg ^ bg, fg ^ bg};
    row.ninth_mask[c] = (line_graphics && character >= 0xC0 && character <= 0xDF) ? 0x01 : 0x00;
  }
}

inline void put_dots(uint32_t* out, uint8_t bits, Lanes background, Lanes difference) {
  Lanes left = background ^ (Masks.halves[bits][0] & difference);
  Lanes right = background ^ (Masks.halves[bits][1] & difference);
  std::memcpy(out, &left, sizeof left);
  std::memcpy(out + 4, &right, sizeof right);
}

void draw_scan_line(const CellRow& row, int columns, int dots, int row_scan, uint32_t* out) {
  if (dots == 8) {
    for (int c = 0; c < columns; ++c, out += 8) {
      put_dots(out, row.glyph[c][row_scan], row.background[c], row.difference[c]);
    }
    return;
  }
  for (int c = 0; c < columns; ++c, out += 9) {
    uint8_t bits = row.glyph[c][row_scan];
    put_dots(out, bits, row.background[c], row.difference[c]);
    uint32_t ninth = (bits & row.ninth_mask[c]) ? 0xFFFFFFFFu : 0u;
    out[8] = row.background[c][0] ^ (row.difference[c][0] & ninth);
  }
}

// Whether character row `index` (at `clock`) must be drawn again, given
// the cache of the last scan-out; the cache takes the row's cells.
bool row_changed(const VgaCard& card, uint32_t clock, int columns, int index, bool cursor_on,
                 bool blink_hidden, TextRowCache& cache) {
  if (index >= TextRowCache::MaxRows) return true;
  const uint32_t step = uint32_t(AddressStep(card.crtc));
  uint8_t* saved = cache.cells[index];
  bool changed = !cache.valid || index >= cache.rows;
  bool blinking = false;
  for (int c = 0; c < columns; ++c) {
    const uint32_t address = FetchAddress(clock + uint32_t(c), step);
    const uint8_t character = card.ram.planes[0][address];
    const uint8_t attribute = card.ram.planes[1][address];
    changed |= saved[2 * c] != character || saved[2 * c + 1] != attribute;
    blinking |= (attribute & 0x80) != 0;
    saved[2 * c] = character;
    saved[2 * c + 1] = attribute;
  }
  if (blink_hidden != cache.blink_hidden && blinking && BlinkEnabled(card.attribute)) changed = true;
  // The cursor, shown or not, here or elsewhere in the row.
  const uint32_t column_now = (CursorLocation(card.crtc) - clock) & 0xFFFF;
  const uint32_t column_then = (cache.cursor_location - clock) & 0xFFFF;
  const bool cursor_now = cursor_on && column_now < uint32_t(columns);
  const bool cursor_then = cache.cursor_on && column_then < uint32_t(columns);
  if (cursor_now != cursor_then || (cursor_now && column_now != column_then)) changed = true;
  return changed;
}

}  // namespace

void ScanOutText(const VgaCard& card, Frame& frame, uint64_t frame_number, TextRowCache* cache) {
  const CrtController& crtc = card.crtc;
  ColourTable colours = MakeColourTable(card);
  int dots = CharacterWidth(card.sequencer);
  int columns = frame.width / dots;
  int last_row_scan = CharacterHeight(crtc) - 1;
  int repeat = DoubleScan(crtc) ? 2 : 1;
  uint32_t row_distance = RowDistance(crtc);
  bool blink_hidden = !BlinkPhaseOn(frame_number);

  bool cursor_on = !(crtc.cursor_start & 0x20) && CursorPhaseOn(frame_number);
  int cursor_first = crtc.cursor_start & 0x1F;
  int cursor_last = crtc.cursor_end & 0x1F;
  uint32_t cursor = CursorLocation(crtc);

  static CellRow row;  // large; scan-out runs on the machine's one thread
  uint32_t clock = StartAddress(crtc);
  int row_scan = PresetRowScan(crtc);
  int line_compare = LineCompare(crtc);
  int row_index = 0;
  bool draw = true;
  FrameLines drawn;
  // Plans the character row at `clock` (the next row of the frame), or
  // finds that its pixels can stay.
  auto begin_row = [&] {
    draw = cache == nullptr ||
           row_changed(card, clock, columns, row_index, cursor_on, blink_hidden, *cache);
    ++row_index;
    if (draw) plan_row(card, colours, clock, columns, blink_hidden, row);
  };
  // On to the next scan line: the next row of cells after a row's last.
  auto next_scan_line = [&] {
    if (row_scan == last_row_scan) {
      row_scan = 0;
      clock += row_distance;
      begin_row();
    } else {
      row_scan = (row_scan + 1) & 0x1F;
    }
  };
  begin_row();
  for (int y = 0; y < frame.height; y += repeat) {
    if (y == line_compare + 1) {  // split screen: the rest shows memory from 0
      clock = 0;
      row_scan = 0;
      begin_row();
    }
    if (!draw) {
      next_scan_line();
      continue;
    }
    uint32_t* out = frame.pixels + y * MaxFrameWidth;
    drawn.Add(y, std::min(frame.height, y + repeat) - y);
    draw_scan_line(row, columns, dots, row_scan, out);
    if (cursor_on && row_scan >= cursor_first && row_scan <= cursor_last) {
      uint32_t column = (cursor - clock) & 0xFFFF;
      if (column < uint32_t(columns)) {
        uint32_t* cell = out + column * dots;
        for (int x = 0; x < dots; ++x) cell[x] = row.foreground[column];
      }
    }
    if (repeat == 2 && y + 1 < frame.height) {
      std::memcpy(out + MaxFrameWidth, out, sizeof(uint32_t) * frame.width);
    }
    next_scan_line();
  }
  if (cache) {
    cache->valid = true;
    cache->rows = row_index;
    cache->cursor_on = cursor_on;
    cache->blink_hidden = blink_hidden;
    cache->cursor_location = uint16_t(cursor);
    cache->drawn = drawn;
  }
}

}  // namespace pc::vga

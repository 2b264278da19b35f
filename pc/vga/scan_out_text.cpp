// Text-mode scan-out. For each character row the cells are looked up once
// (glyph, foreground and background colour after blink); each scan line then
// expands one glyph byte per cell into 8 dots through a mask table, plus
// the 9th dot in 9-dot modes (a copy of the 8th for the line-drawing codes
// C0h-DFh when line graphics are on, else background). One walk over rows
// and scan lines serves both pixel kinds: RGB dots into a Frame, colour
// numbers four bits a dot into a PaletteFrame.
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

// For each glyph byte, 8 nibbles of 0xF (dot set) or 0, the left dot in
// the most significant nibble.
struct NibbleMasks {
  uint32_t of[256];
  NibbleMasks() {
    for (int bits = 0; bits < 256; ++bits) {
      uint32_t mask = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (bits & (1 << bit)) mask |= 0xFu << (4 * bit);
      }
      of[bits] = mask;
    }
  }
};
const NibbleMasks Nibbles;

constexpr int MaxColumns = MaxFrameWidth / 8;

// The cells of one character row as the display fetches them.
struct CellRow {
  const uint8_t* glyph[MaxColumns];  // the character's 32-byte slot in plane 2
  uint8_t foreground[MaxColumns];    // dot colour 0-15, after blink
  uint8_t background[MaxColumns];
  uint8_t ninth_mask[MaxColumns];    // 01h: the 9th dot repeats the 8th, else 00h
};

// The row's cells; each cell's colours go to the pixel kind `out` as they
// are found, for the form it draws with.
template <typename Dots>
void plan_row(const VgaCard& card, uint32_t clock, int columns, bool blink_hidden, CellRow& row, Dots& out) {
  const Sequencer& s = card.sequencer;
  uint32_t map_a = CharacterMapOffset(s, true);
  uint32_t map_b = CharacterMapOffset(s, false);
  bool blink = BlinkEnabled(card.attribute);
  bool line_graphics = LineGraphics(card.attribute);
  uint32_t step = uint32_t(AddressStep(card.crtc));
  const uint8_t* font = card.ram.planes[2];
  out.StartPlan();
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
    row.foreground[c] = uint8_t(foreground);
    row.background[c] = uint8_t(background);
    row.ninth_mask[c] = (line_graphics && character >= 0xC0 && character <= 0xDF) ? 0x01 : 0x00;
    out.PlanCell(c, row.foreground[c], row.background[c]);
  }
  out.EndPlan();
}

// RGB dots into a Frame, 16 bytes of lanes at a time.
class RgbDots {
 public:
  RgbDots(const VgaCard& card, Frame& frame) : frame_(frame), colours_(MakeColourTable(card)) {}

  void StartPlan() {}
  void PlanCell(int c, uint8_t foreground, uint8_t background) {
    uint32_t fg = colours_.rgb[foreground];
    uint32_t bg = colours_.rgb[background];
    foreground_[c] = fg;
    background_[c] = Lanes{bg, bg, bg, bg};
    difference_[c] = Lanes{fg ^ bg, fg ^ bg, fg ^ bg, fg ^ bg};
  }
  void EndPlan() {}

  // Scan line `row_scan` of the row at frame line `y`; the cursor's cell
  // (-1: none on this line) is all foreground.
  void Draw(const CellRow& row, int columns, int dots, int row_scan, int y, int cursor_column) {
    uint32_t* out = frame_.pixels + y * MaxFrameWidth;
    if (dots == 8) {
      for (int c = 0; c < columns; ++c) put_eight(out + 8 * c, row.glyph[c][row_scan], c);
    } else {
      for (int c = 0; c < columns; ++c) {
        uint8_t bits = row.glyph[c][row_scan];
        put_eight(out + 9 * c, bits, c);
        uint32_t ninth = (bits & row.ninth_mask[c]) ? 0xFFFFFFFFu : 0u;
        out[9 * c + 8] = background_[c][0] ^ (difference_[c][0] & ninth);
      }
    }
    if (cursor_column >= 0) std::fill_n(out + cursor_column * dots, dots, foreground_[cursor_column]);
  }

  // Line `y` again on the line below (double scanning).
  void Repeat(int y) {
    uint32_t* out = frame_.pixels + y * MaxFrameWidth;
    std::memcpy(out + MaxFrameWidth, out, sizeof(uint32_t) * size_t(frame_.width));
  }

 private:
  void put_eight(uint32_t* out, uint8_t bits, int c) const {
    Lanes left = background_[c] ^ (Masks.halves[bits][0] & difference_[c]);
    Lanes right = background_[c] ^ (Masks.halves[bits][1] & difference_[c]);
    std::memcpy(out, &left, sizeof left);
    std::memcpy(out + 4, &right, sizeof right);
  }

  Frame& frame_;
  ColourTable colours_;
  Lanes background_[MaxColumns];  // the background in every lane
  Lanes difference_[MaxColumns];  // foreground ^ background in every lane
  uint32_t foreground_[MaxColumns];
};

// Colour numbers four bits a dot into a PaletteFrame: a cell's 8 or 9 dots
// are one word of nibbles, background ^ (glyph mask & difference).
class PaletteDots {
 public:
  PaletteDots(const VgaCard& card, PaletteFrame& frame) : frame_(frame), colours_(MakeColourTable(card)) {
    FindColourNumbers(frame, colours_, number_);
  }

  void StartPlan() { unnumbered_ = 0; }
  void PlanCell(int c, uint8_t foreground, uint8_t background) {
    const uint16_t fg_number = number_[foreground];
    const uint16_t bg_number = number_[background];
    unnumbered_ |= fg_number | bg_number;
    // A colour not numbered yet is not shown on the lines drawn so far
    // (Draw numbers what a line shows first): any number will do.
    const uint64_t fg = fg_number & 0x0F, bg = bg_number & 0x0F;
    background_[c] = bg * NineNibbles;
    difference_[c] = (fg ^ bg) * NineNibbles;
  }
  void EndPlan() { unnumbered_ &= Unnumbered; }

  void Draw(const CellRow& row, int columns, int dots, int row_scan, int y, int cursor_column) {
    if (unnumbered_) {
      number_line(row, columns, dots, row_scan, cursor_column);
      StartPlan();
      for (int c = 0; c < columns; ++c) PlanCell(c, row.foreground[c], row.background[c]);
      EndPlan();
    }
    uint8_t* out = frame_.Row(y);
    if (dots == 8) {
      for (int c = 0; c < columns; ++c, out += 4) {
        uint32_t word = uint32_t(background_[c]) ^ (Nibbles.of[row.glyph[c][row_scan]] & uint32_t(difference_[c]));
        word = byteswap32(word);
        std::memcpy(out, &word, 4);
      }
    } else {
      // Two cells are 18 dots, 9 bytes.
      int c = 0;
      for (; c + 2 <= columns; c += 2, out += 9) {
        uint64_t left = nine_dots(row, c, row_scan);
        uint64_t right = nine_dots(row, c + 1, row_scan);
        uint64_t word = byteswap64(left << 28 | right >> 8);
        std::memcpy(out, &word, 8);
        out[8] = uint8_t(right);
      }
      if (c < columns) {
        uint64_t last = nine_dots(row, c, row_scan);
        uint32_t word = byteswap32(uint32_t(last >> 4));
        std::memcpy(out, &word, 4);
        out[4] = uint8_t((last & 0x0F) << 4);
      }
    }
    if (cursor_column >= 0) {
      uint8_t* line = frame_.Row(y);
      const uint8_t number = uint8_t(background_[cursor_column] ^ difference_[cursor_column]) & 0x0F;
      for (int x = cursor_column * dots, end = x + dots; x < end; ++x) {
        uint8_t& pair = line[x / 2];
        pair = (x % 2) ? uint8_t((pair & 0xF0) | number) : uint8_t((pair & 0x0F) | number << 4);
      }
    }
  }

  void Repeat(int y) { std::memcpy(frame_.Row(y + 1), frame_.Row(y), (size_t(frame_.width) + 1) / 2); }

 private:
  static constexpr uint64_t NineNibbles = 0x111111111ull;

  static uint32_t byteswap32(uint32_t v) { return __builtin_bswap32(v); }
  static uint64_t byteswap64(uint64_t v) { return __builtin_bswap64(v); }

  // The 9 nibbles of cell `c` on `row_scan`, the left dot highest.
  uint64_t nine_dots(const CellRow& row, int c, int row_scan) const {
    uint8_t bits = row.glyph[c][row_scan];
    uint64_t mask = uint64_t(Nibbles.of[bits]) << 4 | ((bits & row.ninth_mask[c]) ? 0x0Fu : 0u);
    return background_[c] ^ (mask & difference_[c]);
  }

  void number(uint8_t colour) {
    if (number_[colour] == Unnumbered) number_[colour] = NumberColour(frame_, colours_.rgb[colour]);
  }

  // Numbers the colours this line shows for the first time, in the order
  // of their first dots.
  void number_line(const CellRow& row, int columns, int dots, int row_scan, int cursor_column) {
    for (int c = 0; c < columns; ++c) {
      const uint8_t fg = row.foreground[c], bg = row.background[c];
      if (number_[fg] != Unnumbered && number_[bg] != Unnumbered) continue;
      if (c == cursor_column) {
        number(fg);
        continue;
      }
      const uint8_t bits = row.glyph[c][row_scan];
      const bool shows_fg = bits != 0;
      const bool shows_bg = dots == 8 ? bits != 0xFF : !(bits == 0xFF && row.ninth_mask[c]);
      if (bits & 0x80) {
        number(fg);
        if (shows_bg) number(bg);
      } else {
        number(bg);
        if (shows_fg) number(fg);
      }
    }
  }

  PaletteFrame& frame_;
  ColourTable colours_;
  uint16_t number_[16];  // of each dot colour, or Unnumbered
  uint16_t unnumbered_ = 0;  // Unnumbered when the row has such colours
  uint64_t background_[MaxColumns];  // the background's number in 9 nibbles
  uint64_t difference_[MaxColumns];  // foreground ^ background in 9 nibbles
};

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

// The walk over character rows and scan lines: start address, preset row
// scan, cell height, double scanning, the split screen, the cursor.
template <typename Dots>
void scan_out_text(const VgaCard& card, Dots& out, int width, int height, uint64_t frame_number,
                   TextRowCache* cache) {
  const CrtController& crtc = card.crtc;
  int dots = CharacterWidth(card.sequencer);
  int columns = width / dots;
  int last_row_scan = CharacterHeight(crtc) - 1;
  int repeat = DoubleScan(crtc) ? 2 : 1;
  uint32_t row_distance = RowDistance(crtc);
  bool blink_hidden = !BlinkPhaseOn(frame_number);

  bool cursor_on = !(crtc.cursor_start & 0x20) && CursorPhaseOn(frame_number);
  int cursor_first = crtc.cursor_start & 0x1F;
  int cursor_last = crtc.cursor_end & 0x1F;
  uint32_t cursor = CursorLocation(crtc);

  CellRow row;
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
    if (draw) {
      plan_row(card, clock, columns, blink_hidden, row, out);
    }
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
  for (int y = 0; y < height; y += repeat) {
    if (y == line_compare + 1) {  // split screen: the rest shows memory from 0
      clock = 0;
      row_scan = 0;
      begin_row();
    }
    if (!draw) {
      next_scan_line();
      continue;
    }
    drawn.Add(y, std::min(height, y + repeat) - y);
    int cursor_column = -1;
    if (cursor_on && row_scan >= cursor_first && row_scan <= cursor_last) {
      uint32_t column = (cursor - clock) & 0xFFFF;
      if (column < uint32_t(columns)) cursor_column = int(column);
    }
    out.Draw(row, columns, dots, row_scan, y, cursor_column);
    if (repeat == 2 && y + 1 < height) out.Repeat(y);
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

}  // namespace

void ScanOutText(const VgaCard& card, Frame& frame, uint64_t frame_number, TextRowCache* cache) {
  RgbDots out(card, frame);
  scan_out_text(card, out, frame.width, frame.height, frame_number, cache);
}

void ScanOutText(const VgaCard& card, PaletteFrame& frame, uint64_t frame_number) {
  PaletteDots out(card, frame);
  scan_out_text(card, out, frame.width, frame.height, frame_number, nullptr);
}

}  // namespace pc::vga

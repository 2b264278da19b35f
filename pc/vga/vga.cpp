// The card itself and the services of vga.h that are not port I/O.
#include "pc/vga/vga.h"

#include <algorithm>

#include "pc/runtime/core_clients.h"
#include "pc/vga/card.h"
#include "pc/vga/scan_out.h"
#include "pc/vga/scan_out_internal.h"

namespace pc::vga {

void Reset() {
  VgaCard& card = Card();
  card.general = GeneralRegisters();
  card.sequencer = Sequencer();
  card.crtc = CrtController();
  card.graphics = GraphicsController();
  card.attribute = AttributeController();
  card.dac = Dac();
  // The planes have no initialiser of their own, so they are cleared here as one run of bytes
  // across all four.
  std::fill(&card.ram.planes[0][0], &card.ram.planes[0][0] + sizeof card.ram.planes, uint8_t(0));
  std::fill(card.ram.latches, card.ram.latches + 4, uint8_t(0));
  ++card.change_count;
  // The rate is derived from the sync polarity in the general registers, so this has to follow
  // their reset.
  pc::detail::SetFrameRateHz(GetRefreshHz());
  pc::detail::ConnectVideoWork(GetWorkCount);
}

namespace {

// Every register of the card, for telling whether any changed.
struct RegisterFile {
  GeneralRegisters general;
  Sequencer sequencer;
  CrtController crtc;
  GraphicsController graphics;
  AttributeController attribute;
  Dac dac;

  explicit RegisterFile(const VgaCard& card)
      : general(card.general), sequencer(card.sequencer), crtc(card.crtc), graphics(card.graphics),
        attribute(card.attribute), dac(card.dac) {}
  // The comparison covers index fields such as the sequencer's too, so merely selecting another
  // register makes two files differ.
  friend bool operator==(const RegisterFile&, const RegisterFile&) = default;
};

}  // namespace

void ScanOutFrame(Frame& frame, uint64_t frame_number) { ScanOut(Card(), frame, frame_number); }
void ScanOutFrame(PaletteFrame& frame, uint64_t frame_number) { ScanOut(Card(), frame, frame_number); }

// Keeps what the last call drew from (registers, font plane, target frame) in statics, and lets
// the row cache stand only while all of it still matches. A caller that alternates between two
// frames therefore gets a full redraw each time.
FrameLines ScanOutFrameUpdate(Frame& frame, uint64_t frame_number) {
  const VgaCard& card = Card();
  static TextRowCache* cache = new TextRowCache();
  static RegisterFile* drawn_registers = new RegisterFile(card);
  static uint8_t* drawn_font = new uint8_t[PlaneSize]();
  static const Frame* drawn_frame = nullptr;
  // The cursor's place is not compared here: the rows it left and entered
  // are drawn again by the row cache.
  RegisterFile registers(card);
  // Taking over the old cursor location makes these two registers compare equal; the real values
  // are still saved below and used by the scan-out.
  registers.crtc.cursor_location_high = drawn_registers->crtc.cursor_location_high;
  registers.crtc.cursor_location_low = drawn_registers->crtc.cursor_location_low;
  const bool same_registers = registers == *drawn_registers;
  const bool same_font = std::equal(drawn_font, drawn_font + PlaneSize, card.ram.planes[2]);
  // Rows left undrawn keep the pixels already in the frame, so one mismatch here must invalidate
  // the whole cache. The test has to come before the saved state is overwritten.
  cache->valid = cache->valid && drawn_frame == &frame && same_registers && same_font;
  *drawn_registers = RegisterFile(card);
  // The copy can be skipped when the fonts match, because the saved bytes are then already the
  // same.
  if (!same_font) std::copy_n(card.ram.planes[2], PlaneSize, drawn_font);
  drawn_frame = &frame;
  ScanOut(card, frame, frame_number, cache);
  return cache->drawn;
}

uint64_t GetChangeCount() { return Card().change_count; }


uint64_t GetWorkCount() {
  const VgaCard& card = Card();
  static RegisterFile* seen = new RegisterFile(card);
  static uint64_t seen_writes = card.register_writes;
  static uint64_t register_changes = 0;
  // Without a register write since the last call the registers need not be copied and compared,
  // which keeps frequent polling cheap.
  if (card.register_writes != seen_writes) {
    seen_writes = card.register_writes;
    RegisterFile now(card);
    if (!(now == *seen)) {
      *seen = now;
      // However many registers differ, one call adds at most one.
      ++register_changes;
    }
  }
  // Memory changes are counted as they happen: a byte changes only when a
  // different value is written.
  return card.change_count - card.register_changes + register_changes;
}

// The sync polarity tells the monitor the line count: 480 lines run at
// 60 Hz, 400 and 350 at 70 Hz.
int GetRefreshHz() { return SyncPolarity(Card().general) == 3 ? 60 : 70; }

// In graphics modes it returns before touching `screen`, so the caller's old contents remain.
bool ReadVisibleText(TextScreen& screen) {
  const VgaCard& card = Card();
  if (GraphicsMode(card.attribute)) return false;
  const CrtController& c = card.crtc;
  int line_height = CharacterHeight(c) * (DoubleScan(c) ? 2 : 1);
  // The limits of 132 and 60 are those of the cells array. Rows are packed at the actual column
  // count, so row r starts at byte 2 * columns * r.
  screen.columns = std::min(DisplayedColumns(c), 132);
  screen.rows = std::min(DisplayedLines(c) / line_height, 60);
  uint32_t step = uint32_t(AddressStep(c));
  uint8_t* out = screen.cells;
  const int cursor_first = c.cursor_start & 0x1F, cursor_last = c.cursor_end & 0x1F;
  // A range that starts after its end, or below the last line of the cell, lights no scan line, so
  // the cursor counts as off.
  const bool cursor_shown = !(c.cursor_start & 0x20) && cursor_first <= cursor_last &&
                            cursor_first < CharacterHeight(c);
  screen.cursor_column = screen.cursor_row = -1;
  for (int row = 0; row < screen.rows; ++row) {
    uint32_t clock = StartAddress(c) + uint32_t(row) * RowDistance(c);
    // Distance from the row's first cell, modulo 64K: with the row at 50h, a cursor at 55h gives
    // column 5, while one at 0Fh wraps to FFBFh and fails the column test.
    const uint32_t cursor_column = (uint32_t(CursorLocation(c)) - clock) & 0xFFFF;
    if (cursor_shown && cursor_column < uint32_t(screen.columns)) {
      screen.cursor_column = int(cursor_column);
      screen.cursor_row = row;
    }
    for (int column = 0; column < screen.columns; ++column) {
      uint32_t address = FetchAddress(clock + uint32_t(column), step);
      *out++ = card.ram.planes[0][address];
      *out++ = card.ram.planes[1][address];
    }
  }
  return true;
}

void ReadTextColours(TextColours& colours) {
  const VgaCard& card = Card();
  for (int colour = 0; colour < 16; ++colour) colours.rgb[colour] = RgbOf(card.dac, DacIndexOf(card.attribute, colour));
  colours.blink = BlinkEnabled(card.attribute);
}

void ReadTextGlyphs(TextGlyphs& glyphs) {
  const VgaCard& card = Card();
  glyphs.height = CharacterHeight(card.crtc);
  const uint8_t* font = card.ram.planes[2];
  // Each map is 256 * 32 = 2000h bytes. The highest one, map 7, starts at E000h and so ends
  // exactly at the end of the plane.
  std::copy(font + CharacterMapOffset(card.sequencer, true), font + CharacterMapOffset(card.sequencer, true) + 256 * 32,
            glyphs.map_a);
  std::copy(font + CharacterMapOffset(card.sequencer, false),
            font + CharacterMapOffset(card.sequencer, false) + 256 * 32, glyphs.map_b);
}

}  // namespace pc::vga

// The video BIOS: modes and the data area, cursor shape and position,
// teletype, scrolling, character read/write, adapter information.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pc/settings/machine_settings.h"
#include "pc/vga/card.h"
#include "pc/vga/rom_fonts.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using vga_test::InCrtc;

// The rows follow from picture and cell height: 400 / 16 = 25, 350 / 14 = 25, 480 / 16 = 30. A
// page is rounded up from what it shows: 80 * 25 * 2 = 4000 bytes of text in 0x1000, and 80 * 350
// = 28000 bytes a plane in 0x8000.
TEST(VideoModes, EachModeSetsItsGeometryAndDataArea) {
  const struct {
    uint8_t mode;
    int width, height, rows, character_height, page_size;
    bool text;
  } modes[] = {
      {0x03, 720, 400, 25, 16, 0x1000, true},
      {0x10, 640, 350, 25, 14, 0x8000, false},
      {0x12, 640, 480, 30, 16, 0xA000, false},
  };
  for (const auto& m : modes) {
    pc::SetVideoMode(m.mode);
    pc::BiosVideoData d = pc::GetBiosVideoData();
    EXPECT_EQ(pc::GetVideoMode(), m.mode);
    EXPECT_EQ(d.video_mode, m.mode);
    EXPECT_EQ(d.columns, 80);
    EXPECT_EQ(d.rows_minus_one, m.rows - 1);
    EXPECT_EQ(d.character_height, m.character_height);
    EXPECT_EQ(d.page_size, m.page_size);
    EXPECT_EQ(d.crtc_port, 0x3D4);
    const pc::Frame& frame = vga_test::ScanOut();
    EXPECT_EQ(frame.width, m.width) << int(m.mode);
    EXPECT_EQ(frame.height, m.height) << int(m.mode);
    pc::vga::TextScreen screen;
    EXPECT_EQ(pc::vga::ReadVisibleText(screen), m.text);
  }
}

// Bit 7 of the mode number asks to keep the memory: 0x83 sets mode 3 without clearing, and the
// mode read back has lost that bit.
TEST(VideoModes, TextModeClearsToGreySpacesUnlessBit7) {
  pc::SetVideoMode(0x03);
  pc::PokeText(0, 'K');
  pc::PokeText(1, 0x1E);
  pc::SetVideoMode(0x83);
  EXPECT_EQ(pc::PeekText(0), 'K');
  EXPECT_EQ(pc::PeekText(1), 0x1E);
  EXPECT_EQ(pc::GetVideoMode(), 0x03);
  pc::SetVideoMode(0x03);
  EXPECT_EQ(pc::PeekText(0), ' ');
  EXPECT_EQ(pc::PeekText(1), 0x07);
  // The last byte of the 32 KB text window, an attribute since its offset is odd: the clear covers
  // the whole window, not just the visible page.
  EXPECT_EQ(pc::PeekText(0x7FFF), 0x07);
}

TEST(VideoModes, UnknownModesChangeNothing) {
  pc::SetVideoMode(0x03);
  pc::SetVideoMode(0x13);
  EXPECT_EQ(pc::GetVideoMode(), 0x03);
  EXPECT_EQ(vga_test::ScanOut().width, 720);
}

// Shapes given for 8-line cells are stretched to the 16 lines of mode 3, but only in the CRTC; the
// data area keeps the numbers the caller passed.
TEST(Cursor, ShapesAreEmulatedForTallCells) {
  pc::SetVideoMode(0x03);
  const struct {
    uint8_t start, end;
    int crtc_start, crtc_end;
  } cases[] = {
      {0x06, 0x07, 0x0D, 0x0E},  // the standard underline
      {0x07, 0x08, 0x0D, 0x0E},  // two lines: an underline at the bottom
      {0x00, 0x07, 0x00, 0x0F},  // full block
      {0x04, 0x07, 0x08, 0x0F},  // half block
      {0x00, 0x02, 0x00, 0x02},  // near the top: as given
      {0x08, 0x00, 0x08, 0x00},  // start after end: no cursor on a VGA
      {0x20, 0x00, 0x20, 0x00},  // bit 5: hidden
      {0x0D, 0x0E, 0x0D, 0x0E},  // already in cell lines
  };
  for (const auto& c : cases) {
    pc::SetCursorShape(c.start, c.end);
    // The mask 0x3F keeps bit 5, which hides the cursor; the end register's 0x1F drops the skew
    // bits above the line number.
    EXPECT_EQ(InCrtc(0x0A) & 0x3F, c.crtc_start) << int(c.start) << "-" << int(c.end);
    EXPECT_EQ(InCrtc(0x0B) & 0x1F, c.crtc_end) << int(c.start) << "-" << int(c.end);
    EXPECT_EQ(pc::GetBiosVideoData().cursor_start_line, c.start);
    EXPECT_EQ(pc::GetBiosVideoData().cursor_end_line, c.end);
  }
  pc::LoadRomFont8x8(0);
  pc::SetCursorShape(0x06, 0x07);
  EXPECT_EQ(InCrtc(0x0A) & 0x1F, 0x06);
  EXPECT_EQ(InCrtc(0x0B) & 0x1F, 0x07);
}

TEST(Cursor, PositionKeepsTheCrtcInStep) {
  pc::SetVideoMode(0x03);
  pc::SetCursorPosition(12, 34);
  uint8_t row = 0, column = 0;
  pc::GetCursorPosition(row, column);
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 34);
  // The CRTC counts cells, not bytes, with the high byte in register 0x0E: 12 * 80 + 34 = 994 =
  // 0x3E2, so 0x03 and 0xE2.
  EXPECT_EQ(InCrtc(0x0E) << 8 | InCrtc(0x0F), 12 * 80 + 34);
}

// Reads the character bytes only. The stride is fixed at 160 bytes, so rows are found correctly
// only in 80-column modes; a smaller column count just cuts the row short.
std::string row_text(int row, int columns = 80) {
  std::string text;
  for (int c = 0; c < columns; ++c) text += char(pc::PeekText(uint32_t(row * 160 + c * 2)));
  return text;
}

TEST(Teletype, ControlsWrapAndScroll) {
  pc::SetVideoMode(0x03);
  // The backspace moves without erasing, so X replaces b; the return leads Y over a, giving YX.
  // The line feed keeps the column, so Z lands in column 1 of row 1.
  for (const char* c = "ab\bX\rY\nZ"; *c != 0; ++c) pc::WriteTeletype(uint8_t(*c), 0);
  EXPECT_EQ(row_text(0, 3), "YX ");
  EXPECT_EQ(row_text(1, 3), " Z ");
  // Wrapping at column 80; at the bottom the screen scrolls, the new row
  // in the attribute of the cell at the cursor.
  pc::SetCursorPosition(24, 78);
  // The 2 is written to this cell, but its odd attribute must not spread: the row scrolled in is
  // expected in the 0x07 of column 0, where the cursor stands after the wrap.
  pc::PokeText(24 * 160 + 79 * 2 + 1, 0x5F);
  for (const char* c = "123"; *c != 0; ++c) pc::WriteTeletype(uint8_t(*c), 0);
  uint8_t row = 0, column = 0;
  pc::GetCursorPosition(row, column);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row_text(23).substr(78), "12");
  EXPECT_EQ(row_text(24, 2), "3 ");
  EXPECT_EQ(pc::PeekText(24 * 160 + 1), 0x07);
  EXPECT_EQ(row_text(0, 3), " Z ") << "everything moved up a row";
}

TEST(Scroll, WindowsMoveUpAndDownAndClear) {
  pc::SetVideoMode(0x03);
  // Each row gets its own letter, A for row 0 to Y for row 24, so a letter tells which row it was
  // moved from.
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) vga_test::PutCell(r, c, uint8_t('A' + r), 0x07);
  }
  // The window is rows 5 to 9 and columns 10 to 19, both ends included. Two lines up, row 5 shows
  // the H of row 7 and row 7 the J of row 9, while rows 8 and 9 are blanked in 0x4F. The F in
  // columns 9 and 20 shows that the sides stay put.
  pc::ScrollWindowUp(2, 0x4F, 5, 10, 9, 19);
  EXPECT_EQ(row_text(5).substr(9, 12), "FHHHHHHHHHHF");
  EXPECT_EQ(row_text(7).substr(10, 10), "JJJJJJJJJJ");
  EXPECT_EQ(row_text(8).substr(10, 10), "          ");
  EXPECT_EQ(pc::PeekText(8 * 160 + 10 * 2 + 1), 0x4F);
  EXPECT_EQ(pc::PeekText(10 * 160 + 10 * 2), 'K') << "below the window: untouched";
  pc::ScrollWindowDown(1, 0x07, 0, 0, 24, 79);
  EXPECT_EQ(row_text(0, 1), " ");
  EXPECT_EQ(row_text(1, 1), "A");
  // Zero lines means clear the whole window, not leave it alone.
  pc::ScrollWindowUp(0, 0x1E, 0, 0, 24, 79);
  EXPECT_EQ(row_text(12), std::string(80, ' '));
  EXPECT_EQ(pc::PeekText(12 * 160 + 1), 0x1E);
}

TEST(Characters, WriteAndReadAtTheCursorInTextAndGraphics) {
  pc::SetVideoMode(0x03);
  pc::SetCursorPosition(2, 78);
  pc::WriteCharAttr('W', 0x2A, 3);  // runs on into the next row
  // The attribute is the high byte and the character the low one: 0x2A and 0x57, which is W.
  EXPECT_EQ(pc::ReadCharAttr(), 0x2A57);
  EXPECT_EQ(pc::PeekText(3 * 160), 'W');
  uint8_t row = 0, column = 0;
  pc::GetCursorPosition(row, column);
  EXPECT_EQ(column, 78) << "the cursor stays";

  // Graphics memory holds dots instead of codes, so reading a character here means matching the
  // cell's dots against the font.
  pc::SetVideoMode(0x12);
  pc::SetCursorPosition(5, 7);
  pc::WriteCharAttr('g', 0x0C, 1);
  EXPECT_EQ(pc::ReadCharAttr() & 0xFF, 'g');
  pc::WriteTeletype('q', 0x0A);  // over the 'g'; the cursor moves on
  EXPECT_EQ(pc::ReadCharAttr() & 0xFF, 0) << "an empty cell matches no glyph but 0";
  pc::SetCursorPosition(5, 7);
  EXPECT_EQ(pc::ReadCharAttr() & 0xFF, 'q');
}

TEST(Characters, GraphicsTeletypeDrawsInItsColourAndScrolls) {
  pc::SetVideoMode(0x10);
  pc::SetCursorPosition(24, 0);
  pc::WriteTeletype(0xDB, 0x0E);
  const pc::Frame& frame = vga_test::ScanOut();
  EXPECT_EQ(vga_test::Dot(frame, 3, 24 * 14 + 5), vga_test::DefaultRgb(14));
  pc::WriteTeletype('\n', 0);
  const pc::Frame& scrolled = vga_test::ScanOut();
  EXPECT_EQ(vga_test::Dot(scrolled, 3, 23 * 14 + 5), vga_test::DefaultRgb(14));
  EXPECT_EQ(vga_test::Dot(scrolled, 3, 24 * 14 + 5), vga_test::DefaultRgb(0));
}

// Over a random picture, a glyph in a colour replaces its whole cell (dots
// in the colour, the rest 0) and one with bit 7 exclusive-ors its dots
// onto the picture; nothing outside the cell changes, and the latches hold
// the last line as the driver read it (after clearing the background, or
// before the exclusive-or).
TEST(Characters, GraphicsGlyphsReplaceTheirCellOrXorOntoIt) {
  pc::SetVideoMode(0x10);
  pc::vga::VideoRam& ram = pc::vga::Card().ram;
  uint32_t seed = 99;
  // 28000 bytes a plane are the whole picture, 350 lines of 80 bytes. The fixed seed gives the
  // same picture in every run.
  for (int p = 0; p < 4; ++p) {
    for (uint32_t a = 0; a < 28000; ++a) ram.planes[p][a] = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  }
  // The cells include the last column, the last row and the top left corner. 0x8C and 0x87 have
  // bit 7 set: the first flips dots in planes 2 and 3, the second in planes 0 to 2.
  const struct {
    int row, column;
    uint8_t character, colour;
  } cases[] = {{3, 5, 'A', 0x0E}, {3, 6, 0xDB, 0x09}, {10, 79, 'g', 0x8C}, {24, 0, 0xB1, 0x87}, {0, 0, ' ', 0x0F}};
  for (const auto& c : cases) {
    // Taken anew for each case, because every glyph is drawn onto what the earlier ones left.
    pc::vga::VideoRam before = ram;
    pc::SetCursorPosition(uint8_t(c.row), uint8_t(c.column));
    pc::WriteCharAttr(c.character, c.colour, 1);
    const uint32_t first = uint32_t(c.row * 14 * 80 + c.column);
    for (int p = 0; p < 4; ++p) {
      const bool in_colour = (c.colour >> p & 1) != 0;
      for (uint32_t a = 0; a < 28000; ++a) {
        // A cell is one byte wide, so its bytes lie 80 apart: row 3, column 5 starts at 3 * 14 *
        // 80 + 5 = 3365 and ends at 4405. The test against first comes before the subtraction,
        // which would wrap for smaller addresses.
        const bool in_cell = a >= first && (a - first) % 80 == 0 && (a - first) / 80 < 14;
        uint8_t expected = before.planes[p][a];
        if (in_cell) {
          const uint8_t bits = pc::vga::RomFont8x14[c.character * 14 + (a - first) / 80];
          // A plane whose colour bit is clear is zeroed by a replacing glyph but left as it was by
          // an exclusive-or.
          expected = (c.colour & 0x80) ? uint8_t(expected ^ (in_colour ? bits : 0)) : (in_colour ? bits : 0);
        }
        ASSERT_EQ(ram.planes[p][a], expected) << "character " << int(c.character) << " plane " << p << " at " << a;
      }
      const uint32_t last = first + 13 * 80;
      const uint8_t last_bits = pc::vga::RomFont8x14[c.character * 14 + 13];
      const uint8_t latch = (c.colour & 0x80) ? before.planes[p][last] : uint8_t(before.planes[p][last] & last_bits);
      EXPECT_EQ(ram.latches[p], latch) << "character " << int(c.character) << " plane " << p;
    }
  }
}

// A changed variable takes effect through ReloadSettings, so each change is followed by one. The
// variable is removed and the settings reloaded at the end, so that later tests find a VGA again.
TEST(AdapterInformation, VgaUnlessTheEnvironmentSaysCga) {
  unsetenv("VPC_ADAPTER");
  pc::detail::ReloadSettings();
  pc::EgaInformation vga = pc::GetEgaInformation();
  EXPECT_EQ(vga.bh, 0);
  EXPECT_EQ(vga.bl, 3);
  setenv("VPC_ADAPTER", "cga", 1);
  pc::detail::ReloadSettings();
  pc::EgaInformation none = pc::GetEgaInformation();
  unsetenv("VPC_ADAPTER");
  pc::detail::ReloadSettings();
  EXPECT_EQ(none.bh, 0xFF);
  EXPECT_EQ(none.bl, 0x10);
}

TEST(Blink, TheBiosSwitchesTheAttributeModeBit) {
  pc::SetVideoMode(0x03);
  // Index 0x10 is the mode control register, written as 0x30 to keep the display on. The index
  // write leaves the flip-flop waiting for a value, so it is reset again before anyone else uses
  // port 0x3C0.
  auto mode_control = [] {
    pc::vga::ResetAttributeFlipFlop();
    pc::vga::WritePort(0x3C0, 0x30);
    uint8_t value = pc::vga::ReadPort(0x3C1);
    pc::vga::ResetAttributeFlipFlop();
    return value;
  };
  // Bit 3 is blinking: 0x0C with it, 0x04 without.
  EXPECT_EQ(mode_control(), 0x0C);
  pc::SetBlinkEnabled(false);
  EXPECT_EQ(mode_control(), 0x04);
  pc::SetBlinkEnabled(true);
  EXPECT_EQ(mode_control(), 0x0C);
}

}  // namespace

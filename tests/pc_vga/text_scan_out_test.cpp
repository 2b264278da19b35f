// Text-mode scan-out: fonts in plane 2 however they were loaded, blink and
// bright backgrounds, the cursor, the 9th dot of line graphics, 80x50.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pc/vga/rom_fonts.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using vga_test::DefaultRgb;
using vga_test::Dot;
using vga_test::OutCrtc;
using vga_test::OutGraphics;
using vga_test::OutSequencer;
using vga_test::PutCell;

// A font unlike the ROM's: every glyph row of the ROM font inverted.
std::vector<uint8_t> inverted_font() {
  std::vector<uint8_t> font(256 * 16);
  for (size_t i = 0; i < font.size(); ++i) font[i] = uint8_t(~pc::vga::RomFont8x16[i]);
  return font;
}

void hide_cursor() { OutCrtc(0x0A, 0x20); }

// Some text in all colours, in the wide text mode of the browser and the
// IDF viewer.
void draw_sample_screen() {
  pc::SetVideoMode(0x03);
  OutSequencer(0x00, 0x01);
  OutSequencer(0x01, 0x03);
  pc::vga::WritePort(0x3C2, 0x63);
  OutSequencer(0x00, 0x03);
  OutCrtc(0x09, 0x4F);
  hide_cursor();
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) PutCell(row, column, uint8_t(row * 80 + column), uint8_t(row * 3 + column));
  }
}

// The IDF viewer's way: plane 2 opened at A000h, 16 bytes of each glyph to
// A000h:32 x code, then text mode addressing back.
void load_font_through_plane2(const std::vector<uint8_t>& font) {
  OutSequencer(0x02, 0x04);
  OutSequencer(0x04, 0x06);
  OutGraphics(0x01, 0x00);
  OutGraphics(0x05, 0x00);
  OutGraphics(0x06, 0x04);
  OutGraphics(0x08, 0xFF);
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < 16; ++row) pc::PokeGraphics(uint32_t(32 * code + row), font[size_t(code * 16 + row)]);
  }
  OutGraphics(0x05, 0x10);
  OutGraphics(0x06, 0x0E);
  OutSequencer(0x02, 0x03);
  OutSequencer(0x04, 0x03);
}

TEST(FontInPlane2, LoadedThroughA000OrTheBiosLooksTheSame) {
  auto rom = std::make_unique<pc::Frame>();
  auto through_plane2 = std::make_unique<pc::Frame>();
  std::vector<uint8_t> font = inverted_font();

  draw_sample_screen();
  *rom = vga_test::ScanOut();
  load_font_through_plane2(font);
  *through_plane2 = vga_test::ScanOut();
  EXPECT_FALSE(vga_test::SameFrames(*rom, *through_plane2)) << "the new font shows";
  // Text written after the font load lands in planes 0/1 again.
  PutCell(0, 0, 'Q', 0x1F);
  PutCell(0, 0, 0, 0);
  *through_plane2 = vga_test::ScanOut();

  draw_sample_screen();
  pc::LoadUserFont(font.data(), 16, 0, 256, 0);
  EXPECT_TRUE(vga_test::SameFrames(*through_plane2, vga_test::ScanOut()));
  // And the picture is the inverted font's: cell (0,1) is code 1 in
  // colours 1 on 0; its first scan line is all ink where the ROM has none.
  const pc::Frame& frame = vga_test::ScanOut();
  for (int x = 8; x < 16; ++x) {
    bool rom_ink = pc::vga::RomFont8x16[1 * 16] & (0x80 >> (x - 8));
    EXPECT_EQ(Dot(frame, x, 0), DefaultRgb(rom_ink ? 0 : 1)) << x;
  }
}

TEST(FontInPlane2, CharacterMapSelectPicksTheBlock) {
  draw_sample_screen();
  auto rom = std::make_unique<pc::Frame>(vga_test::ScanOut());
  std::vector<uint8_t> font = inverted_font();
  pc::LoadUserFont(font.data(), 16, 1, 256, 0);  // block 1: not shown yet
  EXPECT_TRUE(vga_test::SameFrames(*rom, vga_test::ScanOut()));
  OutSequencer(0x03, 0x05);  // maps A and B = block 1
  auto block1 = std::make_unique<pc::Frame>(vga_test::ScanOut());
  OutSequencer(0x03, 0x00);
  pc::LoadUserFont(font.data(), 16, 0, 256, 0);
  EXPECT_TRUE(vga_test::SameFrames(*block1, vga_test::ScanOut()));
}

// Cell (0,0): 'A' (glyph rows 2.. have ink), attribute `attribute`.
struct CellDots {
  uint32_t ink, paper;
};
CellDots cell_dots(const pc::Frame& frame) {
  // Row 5 of 'A' in the ROM font: ink at the dots where its bits are set.
  uint8_t bits = pc::vga::RomFont8x16['A' * 16 + 5];
  CellDots dots{0, 0};
  for (int x = 0; x < 8; ++x) {
    if (bits & (0x80 >> x)) {
      dots.ink = Dot(frame, x, 5);
    } else {
      dots.paper = Dot(frame, x, 5);
    }
  }
  return dots;
}

TEST(Blink, BlinkingTextOrBrightBackgrounds) {
  pc::SetVideoMode(0x03);
  hide_cursor();
  PutCell(0, 0, 'A', 0xC1);  // blink bit, background 4, foreground 1
  const struct {
    bool blink;
    uint64_t frame;
    int ink, paper;
  } cases[] = {
      {true, 0, 1, 4},    // shown phase
      {true, 15, 1, 4},
      {true, 16, 4, 4},   // hidden phase: the text takes the background
      {true, 31, 4, 4},
      {true, 32, 1, 4},
      {false, 0, 1, 12},  // bright background, no blinking
      {false, 16, 1, 12},
  };
  for (const auto& c : cases) {
    pc::SetBlinkEnabled(c.blink);
    CellDots dots = cell_dots(vga_test::ScanOut(c.frame));
    EXPECT_EQ(dots.ink, DefaultRgb(c.ink)) << "blink " << c.blink << " frame " << c.frame;
    EXPECT_EQ(dots.paper, DefaultRgb(c.paper)) << "blink " << c.blink << " frame " << c.frame;
  }
  // Without the blink bit nothing blinks.
  pc::SetBlinkEnabled(true);
  PutCell(0, 0, 'A', 0x41);
  EXPECT_EQ(cell_dots(vga_test::ScanOut(16)).ink, DefaultRgb(1));
}

TEST(Cursor, UnderlineAtTheCursorCellBlinking) {
  pc::SetVideoMode(0x03);
  PutCell(3, 10, ' ', 0x0E);
  pc::SetCursorPosition(3, 10);
  auto line_colour = [](const pc::Frame& frame, int line) { return Dot(frame, 10 * 9 + 4, 3 * 16 + line); };
  const pc::Frame& on = vga_test::ScanOut(0);
  EXPECT_EQ(line_colour(on, 12), DefaultRgb(0));
  EXPECT_EQ(line_colour(on, 13), DefaultRgb(14));  // in the cell's foreground
  EXPECT_EQ(line_colour(on, 14), DefaultRgb(14));
  EXPECT_EQ(line_colour(on, 15), DefaultRgb(0));
  EXPECT_EQ(line_colour(vga_test::ScanOut(8), 13), DefaultRgb(0)) << "off phase";
  EXPECT_EQ(line_colour(vga_test::ScanOut(16), 13), DefaultRgb(14));
  pc::SetCursorShape(0x20, 0x00);
  EXPECT_EQ(line_colour(vga_test::ScanOut(0), 13), DefaultRgb(0)) << "hidden";
}

TEST(NineDotCells, LineGraphicsRepeatTheEighthDot) {
  pc::SetVideoMode(0x03);
  hide_cursor();
  PutCell(0, 0, 0xC4, 0x07);  // horizontal line: joins its neighbour
  PutCell(0, 1, 0xC4, 0x07);
  PutCell(0, 2, 0xDB, 0x07);  // full block: C0h-DFh too
  PutCell(0, 3, 0xB1, 0x07);  // shade: outside C0h-DFh, 9th dot blank
  int line_row = 0;
  while (!(pc::vga::RomFont8x16[0xC4 * 16 + line_row])) ++line_row;
  const pc::Frame& frame = vga_test::ScanOut();
  ASSERT_EQ(frame.width, 720);
  EXPECT_EQ(Dot(frame, 8, line_row), DefaultRgb(7));
  EXPECT_EQ(Dot(frame, 2 * 9 + 8, 0), DefaultRgb(7));
  EXPECT_EQ(Dot(frame, 3 * 9 + 8, 0), DefaultRgb(0));
  // Line graphics off (attribute mode control bit 2): the gap appears.
  vga_test::OutAttribute(0x10, 0x08);
  EXPECT_EQ(Dot(vga_test::ScanOut(), 8, line_row), DefaultRgb(0));
}

TEST(TextRows, The8x8FontGives50RowsOnTheSame400Lines) {
  pc::SetVideoMode(0x03);
  pc::LoadRomFont8x8(0);
  PutCell(49, 79, 'Z', 0x0A);
  pc::vga::TextScreen screen;
  ASSERT_TRUE(pc::vga::ReadVisibleText(screen));
  EXPECT_EQ(screen.columns, 80);
  EXPECT_EQ(screen.rows, 50);
  EXPECT_EQ(screen.cells[(49 * 80 + 79) * 2], 'Z');
  EXPECT_EQ(screen.cells[(49 * 80 + 79) * 2 + 1], 0x0A);
  const pc::Frame& frame = vga_test::ScanOut();
  EXPECT_EQ(frame.height, 400);
  // The 'Z' cell's rows show the 8x8 glyph.
  for (int line = 0; line < 8; ++line) {
    uint8_t bits = pc::vga::RomFont8x8['Z' * 8 + line];
    for (int x = 0; x < 8; ++x) {
      bool ink = bits & (0x80 >> x);
      ASSERT_EQ(Dot(frame, 79 * 9 + x, 49 * 8 + line), DefaultRgb(ink ? 10 : 0)) << line << "," << x;
    }
  }
  pc::LoadRomFont8x16(0);
  ASSERT_TRUE(pc::vga::ReadVisibleText(screen));
  EXPECT_EQ(screen.rows, 25);
}

TEST(Palette, WhileTheCpuOwnsThePaletteTheScreenShowsTheOverscanColour) {
  pc::SetVideoMode(0x03);
  PutCell(0, 0, 0xDB, 0x0F);
  pc::vga::ResetAttributeFlipFlop();
  pc::vga::WritePort(0x3C0, 0x11);  // overscan register, palette source off
  pc::vga::WritePort(0x3C0, 0x01);
  EXPECT_EQ(Dot(vga_test::ScanOut(), 0, 0), DefaultRgb(1));
  pc::vga::WritePort(0x3C0, 0x20);
  EXPECT_EQ(Dot(vga_test::ScanOut(), 0, 0), DefaultRgb(15));
}

}  // namespace

// The screen effects on the virtual PC's VGA: the display start that
// ScrollToScanLine programs, the DAC entries of the palette themes, the
// save area and WriteScreenLine's bounds.
#include "shell/screenfx.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

uint8_t read_crtc(uint8_t index) {
  pc::OutPort(0x3D4, index);
  return pc::InPort(0x3D5);
}

void read_dac(uint8_t entry, uint8_t rgb[3]) {
  pc::OutPort(0x3C7, entry);
  for (int i = 0; i < 3; ++i) rgb[i] = pc::InPort(0x3C9);
}

TEST(ScrollToScanLine, StartAddressAndPresetRowScan) {
  pc::SetVideoMode(3);
  struct Case {
    uint16_t scan_line;
    uint16_t start;
    uint8_t preset;
  };
  const Case cases[] = {{800, 4000, 0}, {785, 3920, 1}, {0, 0, 0}, {25, 80, 9}, {816, 4080, 0}};
  for (const Case& c : cases) {
    ScrollToScanLine(c.scan_line);
    EXPECT_EQ(read_crtc(0x0C) << 8 | read_crtc(0x0D), c.start) << c.scan_line;
    EXPECT_EQ(read_crtc(0x08) & 0x1F, c.preset) << c.scan_line;
  }
}

TEST(ApplyPaletteTheme, WritesTheMappedDacEntries) {
  pc::SetVideoMode(3);
  uint8_t rgb[3];
  SetColourRgb(0, 9, 9, 9);
  ApplyPaletteTheme(BrowserTheme);
  read_dac(0, rgb);
  EXPECT_EQ(rgb[0], 9) << "theme 7 leaves colour 0 alone";
  read_dac(20, rgb);  // colour 6
  EXPECT_EQ(rgb[0], 42);
  EXPECT_EQ(rgb[1], 33);
  EXPECT_EQ(rgb[2], 0);
  read_dac(63, rgb);  // colour 15
  EXPECT_EQ(rgb[1], 43);
  ApplyPaletteTheme(0);
  read_dac(0, rgb);
  EXPECT_EQ(rgb[0], 0) << "theme 0 sets colour 0 to black";
  ApplyPaletteTheme(8);  // no such theme: nothing changes
  read_dac(1, rgb);
  EXPECT_EQ(rgb[2], 42);
  BlackOutColours();
  read_dac(63, rgb);
  EXPECT_EQ(rgb[0] | rgb[1] | rgb[2], 0);
  read_dac(6, rgb);  // not a text colour's entry: untouched
  EXPECT_NE(rgb[0] | rgb[1] | rgb[2], 0);
}

TEST(SaveScreen, TheSecondSaveWins) {
  pc::SetVideoMode(3);
  pc::FillTextBlock(0, 'a', 4000);
  SaveScreen();
  pc::FillTextBlock(0, 'b', 4000);
  SaveScreen();
  pc::FillTextBlock(0, 'c', 4000);
  RestoreScreen();
  EXPECT_EQ(pc::PeekText(0), 'b');
  EXPECT_EQ(pc::PeekText(3999), 'b');
}

TEST(WriteScreenLine, RowsOutside1To409AreIgnored) {
  pc::SetVideoMode(3);
  ClearTextBuffer();
  uint8_t row[160];
  std::memset(row, 'x', sizeof row);
  WriteScreenLine(0, row);
  WriteScreenLine(410, row);
  WriteScreenLine(-3, row);
  for (uint32_t offset = 0; offset < 16000; ++offset) ASSERT_EQ(pc::PeekText(offset), 0) << offset;
  for (uint32_t offset = 409 * 160; offset < 0x10000; ++offset)
    ASSERT_NE(pc::PeekText(offset), 'x') << offset;
  WriteScreenLine(409, row);
  EXPECT_EQ(pc::PeekText(408 * 160), 'x');
  EXPECT_EQ(pc::PeekText(408 * 160 + 159), 'x');
  WriteScreenLine(1, row);
  EXPECT_EQ(pc::PeekText(0), 'x');
}

}  // namespace

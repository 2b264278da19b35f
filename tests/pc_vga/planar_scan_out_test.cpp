// Planar scan-out: dots from the four planes through the palette, and the
// display start address (whole scan lines, wrapping at 64 KB), as the
// miniature view scrolls with it.
#include <gtest/gtest.h>

#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using vga_test::DefaultRgb;
using vga_test::Dot;
using vga_test::OutCrtc;
using vga_test::OutGraphics;

// Paints scan line `line` (80 bytes) in `colour` with write mode 2.
void paint_line(uint32_t line, uint8_t colour) {
  OutGraphics(0x05, 0x02);
  for (uint32_t x = 0; x < 80; ++x) pc::PokeGraphics(line * 80 + x, colour);
  OutGraphics(0x05, 0x00);
}

void set_start(uint16_t start) {
  OutCrtc(0x0C, uint8_t(start >> 8));
  OutCrtc(0x0D, uint8_t(start));
}

TEST(PlanarScanOut, StartAddressSelectsTheTopScanLine) {
  const struct {
    uint8_t mode;
    int height;
  } modes[] = {{0x10, 350}, {0x12, 480}};
  for (const auto& m : modes) {
    pc::SetVideoMode(m.mode);
    paint_line(4, 0x0B);
    paint_line(5, 0x06);
    const pc::Frame& at_zero = vga_test::ScanOut();
    ASSERT_EQ(at_zero.height, m.height);
    EXPECT_EQ(Dot(at_zero, 17, 4), DefaultRgb(11));
    EXPECT_EQ(Dot(at_zero, 17, 3), DefaultRgb(0));
    set_start(320);  // one text line of the miniature view: 4 scan lines
    const pc::Frame& moved = vga_test::ScanOut();
    EXPECT_EQ(Dot(moved, 17, 0), DefaultRgb(11)) << int(m.mode);
    EXPECT_EQ(Dot(moved, 639, 1), DefaultRgb(6)) << int(m.mode);
  }
}

TEST(PlanarScanOut, TheDisplayWrapsAroundAt64K) {
  pc::SetVideoMode(0x12);
  paint_line(0, 0x0E);         // address 0 follows address FFFFh
  paint_line(818, 0x02);       // 818 * 80 = 65440, the last whole line
  set_start(uint16_t(818 * 80));
  const pc::Frame& frame = vga_test::ScanOut();
  EXPECT_EQ(Dot(frame, 100, 0), DefaultRgb(2));
  // Line 1 of the screen starts at 65520: 16 bytes before the wrap, then 64
  // bytes of line 0.
  EXPECT_EQ(Dot(frame, 16 * 8 - 1, 1), DefaultRgb(0));
  EXPECT_EQ(Dot(frame, 16 * 8, 1), DefaultRgb(14));
}

TEST(PlanarScanOut, ColoursGoThroughThePaletteRegistersAndTheDac) {
  pc::SetVideoMode(0x12);
  paint_line(10, 0x06);
  vga_test::OutAttribute(0x06, 0x3F);  // colour 6 -> DAC 63 (white)
  EXPECT_EQ(Dot(vga_test::ScanOut(), 0, 10), DefaultRgb(15));
  pc::vga::WritePort(0x3C8, 63);
  pc::vga::WritePort(0x3C9, 63);
  pc::vga::WritePort(0x3C9, 0);
  pc::vga::WritePort(0x3C9, 0);
  EXPECT_EQ(Dot(vga_test::ScanOut(), 0, 10), 0xFF0000u);
  // The colour plane enable register masks planes out of the lookup.
  vga_test::OutAttribute(0x12, 0x01);
  EXPECT_EQ(Dot(vga_test::ScanOut(), 0, 10), DefaultRgb(0));
}

}  // namespace

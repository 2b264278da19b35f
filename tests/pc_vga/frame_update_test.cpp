// ScanOutFrameUpdate keeps the pixels of unchanged character rows: after
// any sequence of cell writes, register writes, cursor moves, font loads
// and blink phases, the frame it keeps up to date equals a fresh scan-out,
// and the lines it says it drew hold every difference from the frame
// before.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "pc/frame.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using vga_test::OutAttribute;
using vga_test::OutCrtc;
using vga_test::PutCell;

TEST(FrameUpdate, EqualsAFreshScanOutThroughRandomChanges) {
  std::mt19937 random(77);
  auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  for (int mode : {0x03, 0x01}) {
    pc::SetVideoMode(static_cast<uint8_t>(mode));
    const int columns = mode == 0x03 ? 80 : 40;
    auto kept = std::make_unique<pc::Frame>();
    auto fresh = std::make_unique<pc::Frame>();
    auto before = std::make_unique<pc::Frame>();
    uint64_t frame_number = 0;
    for (int step = 0; step < 400; ++step) {
      switch (below(12)) {
        case 0: OutCrtc(0x0E, static_cast<uint8_t>(below(8))); OutCrtc(0x0F, static_cast<uint8_t>(below(256))); break;
        case 1: OutCrtc(0x0A, static_cast<uint8_t>(below(2) ? 0x20 : 0x0D)); break;
        case 2: OutCrtc(0x0D, static_cast<uint8_t>(below(4) * columns)); break;  // start address
        case 3: OutAttribute(0x10, static_cast<uint8_t>(below(2) ? 0x0C : 0x04)); break;  // blink on/off
        case 4: pc::SetPaletteRegister(static_cast<uint8_t>(below(16)), static_cast<uint8_t>(below(64))); break;
        case 5: pc::LoadRomFont8x8(0); break;
        case 6: frame_number += below(20); break;
        default:
          for (unsigned n = below(6) + 1; n > 0; --n) {
            PutCell(static_cast<int>(below(25)) + 1, static_cast<int>(below(static_cast<unsigned>(columns))) + 1,
                    static_cast<uint8_t>(below(256)), static_cast<uint8_t>(below(256)), columns);
          }
          break;
      }
      *before = *kept;
      const pc::vga::FrameLines drawn = pc::vga::ScanOutFrameUpdate(*kept, frame_number);
      pc::vga::ScanOutFrame(*fresh, frame_number);
      ASSERT_TRUE(vga_test::SameFrames(*kept, *fresh)) << "mode " << mode << ", step " << step;
      // Outside the lines it names, the frame is the one before.
      if (kept->width == before->width && kept->height == before->height) {
        for (int y = 0; y < kept->height; ++y) {
          if (drawn.Contains(y)) continue;
          for (int x = 0; x < kept->width; ++x) {
            ASSERT_EQ(vga_test::Dot(*kept, x, y), vga_test::Dot(*before, x, y))
                << "mode " << mode << ", step " << step << ", line " << y;
          }
        }
      }
    }
  }
}

// Two rows far apart that changed are two bands of lines, not the screen
// between them (the window compares only what the bands name).
TEST(FrameUpdate, NamesSeparateChangedRowsAsSeparateBands) {
  pc::SetVideoMode(0x03);
  OutCrtc(0x0A, 0x20);  // no cursor: it would draw its own row
  auto kept = std::make_unique<pc::Frame>();
  pc::vga::ScanOutFrameUpdate(*kept, 0);
  PutCell(5, 10, 'A', 0x1F, 80);
  PutCell(24, 70, 'B', 0x2E, 80);
  const pc::vga::FrameLines drawn = pc::vga::ScanOutFrameUpdate(*kept, 0);
  ASSERT_EQ(drawn.count, 2);
  EXPECT_EQ(drawn.band[0].first, 5 * 16);  // rows count from 0 here
  EXPECT_EQ(drawn.band[0].count, 16);
  EXPECT_EQ(drawn.band[1].first, 24 * 16);
  EXPECT_EQ(drawn.band[1].count, 16);
  EXPECT_EQ(pc::vga::ScanOutFrameUpdate(*kept, 0).count, 0);  // nothing new
}

TEST(FrameLines, BandsGrowTouchingAndTheLastTakesWhatDoesNotFit) {
  pc::FrameLines lines;
  lines.Add(0, 16);
  lines.Add(16, 16);  // touching: one band
  lines.Add(64, 2);
  lines.Add(65, 4);  // overlapping
  ASSERT_EQ(lines.count, 2);
  EXPECT_EQ(lines.band[0].first, 0);
  EXPECT_EQ(lines.band[0].count, 32);
  EXPECT_EQ(lines.band[1].first, 64);
  EXPECT_EQ(lines.band[1].count, 5);
  for (int i = 0; i < 10; ++i) lines.Add(100 + 10 * i, 1);
  ASSERT_EQ(lines.count, pc::FrameLines::MaxBands);
  EXPECT_EQ(lines.End(), 191);
  EXPECT_TRUE(lines.Contains(155));  // inside the last band, though never added
  EXPECT_FALSE(lines.Contains(40));
  EXPECT_EQ(lines.First(), 0);
  EXPECT_EQ(pc::FrameLines::All(400).End(), 400);
}

}  // namespace

// The display start (start address, preset row scan) and the frame timing
// that smooth scrolling relies on.
#include <gtest/gtest.h>

#include <vector>

#include "pc/runtime/machine_internal.h"
#include "pc/settings/machine_settings.h"
#include "pc/vga/rom_fonts.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "vga_test_support.h"

namespace {

using vga_test::Dot;
using vga_test::OutCrtc;

// The browser's wide text mode: 8-dot cells, 16 lines, 640x400.
void set_wide_text_mode() {
  pc::SetVideoMode(0x03);
  vga_test::OutSequencer(0x00, 0x01);
  vga_test::OutSequencer(0x01, 0x03);
  pc::vga::WritePort(0x3C2, 0x63);
  vga_test::OutSequencer(0x00, 0x03);
  OutCrtc(0x09, 0x4F);
  pc::SetCursorShape(0x20, 0x00);  // hidden: the dots are the text's alone
}

// Row r of a 102-row buffer: character 'A' + r % 26 in colour 1 + r % 15.
uint8_t row_character(int row) { return uint8_t('A' + row % 26); }
uint8_t row_attribute(int row) { return uint8_t(1 + row % 15); }

void fill_buffer() {
  for (int row = 0; row < 102; ++row) {
    for (int column = 0; column < 80; ++column) {
      vga_test::PutCell(row, column, row_character(row), row_attribute(row));
    }
  }
}

// The dot that scan line `line` of the buffer shows at x, by the ROM font.
uint32_t expected_dot(int line, int x) {
  int row = line / 16;
  uint8_t bits = pc::vga::RomFont8x16[row_character(row) * 16 + line % 16];
  bool ink = bits & (0x80 >> (x % 8));
  return vga_test::DefaultRgb(ink ? row_attribute(row) : 0);
}

// The scroll of the browser's glides: wait for the retrace to end, the
// start address, wait for the retrace to begin, the preset row scan.
void scroll_to_scan_line(uint16_t p) {
  while (pc::vga::ReadPort(0x3DA) & 0x08) {
  }
  uint16_t start = uint16_t(p / 16 * 80);
  OutCrtc(0x0C, uint8_t(start >> 8));
  OutCrtc(0x0D, uint8_t(start));
  while (!(pc::vga::ReadPort(0x3DA) & 0x08)) {
  }
  OutCrtc(0x08, uint8_t((vga_test::InCrtc(0x08) & 0xE0) | (p % 16)));
}

TEST(DisplayStart, StartAddressAndPresetRowScanPickTheTopScanLine) {
  set_wide_text_mode();
  fill_buffer();
  const struct {
    uint16_t start_address;
    uint8_t preset_row_scan;
    int top_line;
  } cases[] = {{0, 0, 0}, {4000, 0, 800}, {3920, 1, 785}, {80, 15, 31}, {400, 7, 87}};
  for (const auto& c : cases) {
    OutCrtc(0x0C, uint8_t(c.start_address >> 8));
    OutCrtc(0x0D, uint8_t(c.start_address));
    OutCrtc(0x08, c.preset_row_scan);
    const pc::Frame& frame = vga_test::ScanOut();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 400);
    int mismatches = 0;
    for (int y = 0; y < 400 && c.top_line + y < 102 * 16; ++y) {
      for (int x = 0; x < 640; ++x) mismatches += Dot(frame, x, y) != expected_dot(c.top_line + y, x);
    }
    EXPECT_EQ(mismatches, 0) << "start " << c.start_address << " preset " << int(c.preset_row_scan);
  }
}

TEST(DisplayStart, TheOffsetRegisterSetsTheRowDistance) {
  set_wide_text_mode();
  fill_buffer();
  OutCrtc(0x13, 80);  // 160 cells a row: every second 80-column row is skipped
  const pc::Frame& frame = vga_test::ScanOut();
  for (int x = 0; x < 640; ++x) ASSERT_EQ(Dot(frame, x, 16 + 5), expected_dot(2 * 16 + 5, x)) << x;
}

// What each frame shows, recorded at the frame boundaries (when the
// runtime presents frames).
std::vector<int> shown_scan_lines;
uint64_t last_frame = 0;
bool recording = false;

void record_frame(uint64_t) {
  if (!recording) return;
  uint64_t frame = pc::detail::GetFrameNumber();
  if (frame == last_frame) return;
  last_frame = frame;
  int start = vga_test::InCrtc(0x0C) << 8 | vga_test::InCrtc(0x0D);
  shown_scan_lines.push_back(start / 80 * 16 + (vga_test::InCrtc(0x08) & 0x1F));
}

TEST(FrameTiming, EachGlideStepIsOneFrameAndShowsBothRegisters) {
  set_wide_text_mode();
  ASSERT_EQ(pc::vga::GetRefreshHz(), 70);
  scroll_to_scan_line(0);  // lines up with the frame clock
  last_frame = pc::detail::GetFrameNumber();
  pc::detail::AddTimeListener(record_frame);  // listeners stay: this one goes quiet
  recording = true;
  uint64_t before = pc::detail::NowUs();
  for (int p = 1; p <= 40; ++p) scroll_to_scan_line(uint16_t(p * 7));
  scroll_to_scan_line(0);
  recording = false;
  EXPECT_EQ(pc::detail::NowUs() - before, 41 * (1000000 / 70));  // 41 frames
  // Frame by frame the glide's positions (each call's position is shown by
  // the frame after it), never a new start address with an old preset.
  ASSERT_GE(shown_scan_lines.size(), 41u);
  for (int p = 0; p <= 40; ++p) EXPECT_EQ(shown_scan_lines[size_t(p)], p * 7) << "frame " << p;
}

TEST(FrameTiming, RetraceBitFollowsTheRefreshRate) {
  const struct {
    uint8_t mode;
    int hz;
  } modes[] = {{0x03, 70}, {0x10, 70}, {0x12, 60}};
  for (const auto& m : modes) {
    pc::SetVideoMode(m.mode);
    EXPECT_EQ(pc::vga::GetRefreshHz(), m.hz);
    // Polling for retrace starts: one each frame, 1/hz apart.
    while (!(pc::vga::ReadPort(0x3DA) & 0x08)) {
    }
    uint64_t first = pc::detail::NowUs();
    for (int i = 0; i < 10; ++i) {
      while (pc::vga::ReadPort(0x3DA) & 0x08) {
      }
      while (!(pc::vga::ReadPort(0x3DA) & 0x08)) {
      }
    }
    EXPECT_EQ(pc::detail::NowUs() - first, 10u * (1000000u / unsigned(m.hz))) << int(m.mode);
  }
}

// Snow checking on a CGA-class adapter: wait for bit 0 clear, then for bits
// 0 and 3 both clear, before each write. Each such wait must last within a
// scan line or two, not a frame, while the vertical retrace keeps its rate.
TEST(FrameTiming, CgaStatusFollowsScanLinesForSnowChecks) {
  pc::SetVideoMode(0x03);
  setenv("VPC_ADAPTER", "cga", 1);
  pc::detail::ReloadSettings();
  uint64_t before = pc::detail::NowUs();
  for (int cell = 0; cell < 2000; ++cell) {
    while (pc::vga::ReadPort(0x3DA) & 0x01) {
    }
    while (pc::vga::ReadPort(0x3DA) & 0x09) {
    }
  }
  const uint64_t screen_us = pc::detail::NowUs() - before;
  EXPECT_LT(screen_us, 2000u * 100u);  // far below one frame a cell

  while (!(pc::vga::ReadPort(0x3DA) & 0x08)) {
  }
  uint64_t first = pc::detail::NowUs();
  for (int i = 0; i < 5; ++i) {
    while (pc::vga::ReadPort(0x3DA) & 0x08) {
    }
    while (!(pc::vga::ReadPort(0x3DA) & 0x08)) {
    }
  }
  unsetenv("VPC_ADAPTER");
  pc::detail::ReloadSettings();
  EXPECT_EQ(pc::detail::NowUs() - first, 5u * (1000000u / 70u));
}

}  // namespace

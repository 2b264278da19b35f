// Whole screens made through the video BIOS, compared dot for dot with
// stored pictures. UPDATE_GOLDEN=1 writes the pictures anew (look at them
// before committing); a mismatch leaves the frame in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "pc/frame_png.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

void expect_golden(const pc::Frame& frame, const std::string& name) {
  std::string golden = vga_test::GoldenPath(name);
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(pc::WriteFramePng(frame, golden)) << golden;
    return;
  }
  auto stored = std::make_unique<pc::Frame>();
  ASSERT_TRUE(pc::ReadFramePng(golden, *stored)) << "missing " << golden << " (UPDATE_GOLDEN=1 makes it)";
  if (!vga_test::SameFrames(frame, *stored)) {
    std::string actual = std::string(ORMU_BINARY_DIR) + "/" + name;
    pc::WriteFramePng(frame, actual);
    ADD_FAILURE() << name << " differs from the stored picture; this run's frame: " << actual;
  }
}

void write_text(const char* text, uint8_t colour = 0x0F) {
  for (const char* c = text; *c != 0; ++c) pc::WriteTeletype(uint8_t(*c), colour);
}

// A box of double lines with a title, through AH=09h.
void draw_box(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right, uint8_t attribute) {
  auto put = [&](uint8_t row, uint8_t column, uint8_t character, uint16_t count) {
    pc::SetCursorPosition(row, column);
    pc::WriteCharAttr(character, attribute, count);
  };
  put(top, left, 0xC9, 1);
  put(top, uint8_t(left + 1), 0xCD, uint16_t(right - left - 1));
  put(top, right, 0xBB, 1);
  for (uint8_t row = uint8_t(top + 1); row < bottom; ++row) {
    put(row, left, 0xBA, 1);
    put(row, uint8_t(left + 1), ' ', uint16_t(right - left - 1));
    put(row, right, 0xBA, 1);
  }
  put(bottom, left, 0xC8, 1);
  put(bottom, uint8_t(left + 1), 0xCD, uint16_t(right - left - 1));
  put(bottom, right, 0xBC, 1);
}

TEST(Golden, TextScreenThroughTheBios) {
  pc::SetVideoMode(0x03);
  pc::ScrollWindowUp(0, 0x17, 0, 0, 24, 79);  // blue desktop
  draw_box(2, 4, 12, 44, 0x1E);
  pc::SetCursorPosition(4, 7);
  write_text("Virtual PC  \x01 \x02 \x03 \x04 \x05 \x06");
  pc::SetCursorPosition(6, 7);
  for (int c = 0xB0; c <= 0xDF; ++c) pc::WriteTeletype(uint8_t(c), 0);
  pc::SetCursorPosition(8, 7);
  write_text("C4 line: ");
  pc::WriteCharAttr(0xC4, 0x1F, 20);
  for (uint8_t colour = 0; colour < 16; ++colour) {
    pc::SetCursorPosition(uint8_t(14 + colour / 8), uint8_t(4 + (colour % 8) * 9));
    pc::WriteCharAttr(0xDB, colour, 4);
    pc::SetCursorPosition(uint8_t(14 + colour / 8), uint8_t(8 + (colour % 8) * 9));
    pc::WriteCharAttr('A' + colour, uint8_t(colour << 4 | 0x0F), 4);
  }
  // Teletype wraps and scrolls at the bottom of the screen.
  pc::SetCursorPosition(22, 0);
  write_text("Line one of the teletype\r\nLine two\r\nLine three, then a scroll\r\n> ");
  pc::SetBlinkEnabled(false);  // backgrounds 8-15 bright, nothing blinks
  expect_golden(vga_test::ScanOut(0), "text_screen.png");
}

TEST(Golden, PlanarScreenThroughTheBios) {
  pc::SetVideoMode(0x12);
  // Sixteen colour bars with write mode 2 (each byte 8 dots of one colour).
  vga_test::OutGraphics(0x05, 0x02);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (y >= 280 && y < 400) pc::PokeGraphics(uint32_t(y * 80 + x), uint8_t(x / 5));
    }
  }
  vga_test::OutGraphics(0x05, 0x00);
  // Text in colours by teletype, and a scroll of the top rows.
  for (int line = 0; line < 8; ++line) {
    pc::SetCursorPosition(uint8_t(line), 2);
    write_text("The quick brown fox jumps over the lazy dog.", uint8_t(9 + line % 7));
  }
  pc::ScrollWindowUp(2, 0x01, 0, 0, 7, 79);  // two rows up, blue lines below
  pc::SetCursorPosition(10, 30);
  write_text("\xDA\xC4\xC4\xC4\xC4\xBF", 14);
  pc::SetCursorPosition(11, 30);
  write_text("\xC0\xC4\xC4\xC4\xC4\xD9", 14);
  // A diagonal, one dot at a time as the miniature view draws its dots.
  for (int i = 0; i < 200; ++i) {
    int x = 400 + i, y = 40 + i;
    vga_test::OutGraphics(0x08, uint8_t(0x80 >> (x % 8)));
    vga_test::OutGraphics(0x05, 0x00);
    vga_test::OutGraphics(0x03, 0x00);
    vga_test::OutGraphics(0x00, 0x0C);
    vga_test::OutGraphics(0x01, 0x0F);
    uint32_t offset = uint32_t(y * 80 + x / 8);
    pc::PokeGraphics(offset, pc::PeekGraphics(offset));
  }
  vga_test::OutGraphics(0x08, 0xFF);
  vga_test::OutGraphics(0x01, 0x00);
  expect_golden(vga_test::ScanOut(0), "planar_screen.png");
}

}  // namespace

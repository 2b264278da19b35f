// The scan-out in colour numbers: through its palette it is the RGB
// scan-out dot for dot, in every state the random changes reach; numbers
// come in the order their colours first appear; the rows it is given are
// written within their bounds and nowhere else.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "pc/frame.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using vga_test::OutAttribute;
using vga_test::OutCrtc;
using vga_test::OutSequencer;
using vga_test::PutCell;

int number_at(const pc::PaletteFrame& frame, int x, int y) {
  const uint8_t pair = frame.Row(y)[x / 2];
  return x % 2 ? pair & 0x0F : pair >> 4;
}

// Empty where the two pictures agree, else the first difference. Numbers
// from `first_new` on are the ones this scan-out gave.
std::string compare(const pc::PaletteFrame& numbers, const pc::Frame& rgb, int first_new = 0) {
  if (numbers.width != rgb.width || numbers.height != rgb.height) {
    return "size " + std::to_string(numbers.width) + "x" + std::to_string(numbers.height) + " vs " +
           std::to_string(rgb.width) + "x" + std::to_string(rgb.height);
  }
  int next = first_new;  // the number a colour seen for the first time gets
  for (int y = 0; y < rgb.height; ++y) {
    for (int x = 0; x < rgb.width; ++x) {
      const int n = number_at(numbers, x, y);
      if ((n >= first_new && n > next) || n >= numbers.colour_count) return "number out of order at " + std::to_string(x) + "," + std::to_string(y);
      if (n == next) ++next;
      if (numbers.colours[n] != vga_test::Dot(rgb, x, y)) {
        return "dot " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  for (int a = 0; a < numbers.colour_count; ++a)
    for (int b = a + 1; b < numbers.colour_count; ++b)
      if (numbers.colours[a] == numbers.colours[b]) return "one colour, two numbers";
  return next == numbers.colour_count || numbers.colour_count == 16 ? "" : "a number for a colour not shown";
}

struct Rows {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(pc::MaxFrameWidth / 2 * 1024);
  pc::PaletteFrame frame;
  Rows() {
    frame.rows = bytes.data();
    frame.stride = pc::MaxFrameWidth / 2;
    frame.max_width = pc::MaxFrameWidth;
    frame.max_height = 1024;
  }
};

TEST(PaletteScanOut, MatchesTheRgbScanOutThroughRandomChanges) {
  std::mt19937 random(1234);
  auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  // Mostly the characters of block art, in few colours: colours then first
  // show on lines of one colour, where a cell's other colour does not.
  auto character = [&] {
    static const uint8_t blocks[] = {0x20, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE, 0xB0, 0xC4};
    return below(4) ? blocks[below(8)] : static_cast<uint8_t>(below(256));
  };
  auto attribute = [&] { return static_cast<uint8_t>(below(3) ? below(4) * 0x11 + 0x70 * below(2) + 0x80 * below(2) : below(256)); };
  auto rgb = std::make_unique<pc::Frame>();
  for (int mode : {0x03, 0x01, 0x03}) {
    pc::SetVideoMode(static_cast<uint8_t>(mode));
    const int columns = mode == 0x01 ? 40 : 80;
    for (int row = 0; row < 50; ++row)
      for (int column = 0; column < columns; ++column)
        PutCell(row, column, character(), attribute(), columns);
    uint64_t frame_number = 0;
    Rows numbers;  // numbering goes on from step to step
    for (int step = 0; step < 300; ++step) {
      switch (below(14)) {
        case 0: OutCrtc(0x0E, static_cast<uint8_t>(below(8))); OutCrtc(0x0F, static_cast<uint8_t>(below(256))); break;
        case 1: OutCrtc(0x0A, static_cast<uint8_t>(below(3) ? below(16) : 0x20)); OutCrtc(0x0B, static_cast<uint8_t>(below(16))); break;
        case 2: OutCrtc(0x0D, static_cast<uint8_t>(below(4) * columns)); break;
        case 3: OutAttribute(0x10, static_cast<uint8_t>(0x08 * below(2) | 0x04 * below(2))); break;  // blink, line graphics
        case 4:  // new colours: a new numbering, as more than 16 would share one
          pc::SetPaletteRegister(static_cast<uint8_t>(below(16)), static_cast<uint8_t>(below(64)));
          numbers.frame.colour_count = 0;
          break;
        case 5: pc::LoadRomFont8x8(0); break;
        case 6: OutSequencer(0x01, static_cast<uint8_t>(0x01 * below(2))); break;  // 8 or 9 dots
        case 7: OutSequencer(0x03, static_cast<uint8_t>(below(2) ? 0x04 : 0x00)); break;  // two character maps
        case 8: OutCrtc(0x18, static_cast<uint8_t>(below(2) ? 0xFF : below(200))); break;  // split screen
        case 9: {  // double scanning, another cell height
          vga_test::OutCrtc(0x09, static_cast<uint8_t>((below(4) ? 0x00 : 0x80) | (below(2) ? 0x0F : 0x07)));
          break;
        }
        case 10: frame_number += below(20); break;
        default:
          for (unsigned n = below(20) + 1; n > 0; --n)
            PutCell(static_cast<int>(below(25)), static_cast<int>(below(static_cast<unsigned>(columns))),
                    character(), attribute(), columns);
          break;
      }
      if (below(4) == 0) numbers.frame.colour_count = 0;
      const int first_new = numbers.frame.colour_count;
      pc::vga::ScanOutFrame(numbers.frame, frame_number);
      pc::vga::ScanOutFrame(*rgb, frame_number);
      const std::string difference = compare(numbers.frame, *rgb, first_new);
      ASSERT_EQ(difference, "") << "mode " << mode << ", step " << step;
    }
  }
}

// Rows placed inside a larger picture: only the dots of the whole cells
// that fit are written, an odd last dot leaves its low half 0, and the
// numbering goes on from the scan-out before.
TEST(PaletteScanOut, DrawsOnlyTheCellsThatFitIntoTheRowsGiven) {
  pc::SetVideoMode(0x03);
  OutCrtc(0x0A, 0x20);
  for (int column = 0; column < 80; ++column) PutCell(0, column, 0xDB, static_cast<uint8_t>(column % 16));
  constexpr size_t Stride = 500;
  constexpr int Lines = 16;
  std::vector<uint8_t> bytes(Stride * Lines + 16, 0xAB);
  pc::PaletteFrame frame;
  frame.rows = bytes.data() + 3;
  frame.stride = Stride;
  frame.max_width = 3 * 9 + 4;  // three cells and part of a fourth
  frame.max_height = Lines;
  frame.colours[0] = 0x123456;
  frame.colour_count = 1;
  pc::vga::ScanOutFrame(frame, 0);
  EXPECT_EQ(frame.width, 27);
  EXPECT_EQ(frame.height, Lines);
  EXPECT_EQ(frame.colours[0], 0x123456u);
  ASSERT_EQ(frame.colour_count, 4);  // the one before, then colours 0, 1, 2
  for (int n = 1; n < 4; ++n) EXPECT_EQ(frame.colours[n], vga_test::DefaultRgb(n - 1));
  for (size_t at = 0; at < bytes.size(); ++at) {
    const size_t from_first = at - 3;
    const bool inside = at >= 3 && from_first / Stride < Lines && from_first % Stride < 14;
    if (!inside) {
      ASSERT_EQ(bytes[at], 0xAB) << "byte " << at << " written";
      continue;
    }
    const int y = static_cast<int>(from_first / Stride);
    const int x = static_cast<int>(from_first % Stride) * 2;
    // Full blocks: every dot of cell c (9th included) in colour c.
    ASSERT_EQ(bytes[at] >> 4, x / 9 + 1) << "line " << y << " dot " << x;
    if (x + 1 < 27) {
      ASSERT_EQ(bytes[at] & 0x0F, (x + 1) / 9 + 1) << "line " << y << " dot " << x + 1;
    } else {
      ASSERT_EQ(bytes[at] & 0x0F, 0) << "the half past the last dot";
    }
  }
}

// Each plane of the graphics window filled with its own pattern, so that
// all 16 colours show.
void fill_planes(uint32_t bytes) {
  for (int plane = 0; plane < 4; ++plane) {
    OutSequencer(0x02, static_cast<uint8_t>(1 << plane));
    for (uint32_t a = 0; a < bytes; ++a) pc::PokeGraphics(a, static_cast<uint8_t>((a * (plane + 3)) ^ (a >> (plane + 4))));
  }
  OutSequencer(0x02, 0x0F);
}

// Screens that show no cells and graphics screens come out in numbers too.
TEST(PaletteScanOut, BlankAndGraphicsScreensMatchTheRgbScanOut) {
  auto rgb = std::make_unique<pc::Frame>();
  struct Case {
    const char* what;
    void (*set_up)();
  } cases[] = {
      {"screen off", [] {
         pc::SetVideoMode(0x03);
         OutSequencer(0x01, 0x21);
       }},
      {"palette owned by the CPU", [] {
         pc::SetVideoMode(0x03);
         OutAttribute(0x11, 0x05);
         pc::vga::ResetAttributeFlipFlop();
         pc::vga::WritePort(0x3C0, 0x00);
       }},
      {"640x480 graphics", [] {
         pc::SetVideoMode(0x12);
         fill_planes(80 * 480);
       }},
      {"640x350 graphics, a changed palette", [] {
         pc::SetVideoMode(0x10);
         pc::SetPaletteRegister(3, 0x3F);  // the same colour as 15
         fill_planes(80 * 350);
       }},
      {"320x200 graphics, double scanned", [] {
         pc::SetVideoMode(0x0D);
         fill_planes(40 * 200);
       }},
  };
  for (const Case& c : cases) {
    c.set_up();
    Rows numbers;
    pc::vga::ScanOutFrame(numbers.frame, 0);
    pc::vga::ScanOutFrame(*rgb, 0);
    EXPECT_EQ(compare(numbers.frame, *rgb), "") << c.what;
    if (std::string(c.what).find("graphics") != std::string::npos) {
      EXPECT_GE(numbers.frame.colour_count, 12) << c.what << ": the planes show most colours";
    }
  }
}

}  // namespace

// The CPU's path into video memory: write modes with set/reset, bit mask,
// rotate/function and latches; read modes; map mask; which window reaches
// the planes in which mode.
#include <gtest/gtest.h>

#include <vector>

#include "pc/ports.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using pc::PeekGraphics;
using pc::PokeGraphics;
using vga_test::OutGraphics;
using vga_test::OutSequencer;

// The four plane bytes at an address (read mode 0, each plane in turn).
struct Planes {
  uint8_t p[4];
  bool operator==(const Planes&) const = default;
};

Planes read_planes(uint32_t offset) {
  Planes planes;
  for (int i = 0; i < 4; ++i) {
    OutGraphics(0x04, uint8_t(i));
    planes.p[i] = PeekGraphics(offset);
  }
  OutGraphics(0x04, 0);
  return planes;
}

void write_planes(uint32_t offset, Planes planes) {
  OutGraphics(0x03, 0x00);
  for (int i = 0; i < 4; ++i) {
    OutSequencer(0x02, uint8_t(1 << i));
    PokeGraphics(offset, planes.p[i]);
  }
  OutSequencer(0x02, 0x0F);
}

int colour_of(const Planes& planes, int dot) {
  int colour = 0;
  for (int i = 0; i < 4; ++i) colour |= ((planes.p[i] >> (7 - dot)) & 1) << i;
  return colour;
}

class CpuAccess : public testing::Test {
 protected:
  void SetUp() override { pc::SetVideoMode(0x12); }
  void TearDown() override {
    OutGraphics(0x00, 0);
    OutGraphics(0x01, 0);
    OutGraphics(0x03, 0);
    OutGraphics(0x05, 0);
    OutGraphics(0x08, 0xFF);
  }
};

const Planes Background = {{0x0F, 0x33, 0x55, 0xF0}};

TEST_F(CpuAccess, WriteMode0SetResetUnderTheBitMaskKeepsTheOtherDots) {
  write_planes(100, Background);
  // One dot as the miniature view draws it: bit mask, set/reset colour 12,
  // enable set/reset 0Fh, then read (latches) and write back.
  OutGraphics(0x08, 0x10);
  OutGraphics(0x05, 0x00);
  OutGraphics(0x03, 0x00);
  OutGraphics(0x00, 0x0C);
  OutGraphics(0x01, 0x0F);
  PokeGraphics(100, PeekGraphics(100));
  OutGraphics(0x08, 0xFF);
  OutGraphics(0x01, 0x00);
  Planes after = read_planes(100);
  for (int dot = 0; dot < 8; ++dot) {
    int expected = dot == 3 ? 12 : colour_of(Background, dot);
    EXPECT_EQ(colour_of(after, dot), expected) << "dot " << dot;
  }
}

TEST_F(CpuAccess, UnmaskedBitsComeFromTheLatchesOfTheLastRead) {
  write_planes(100, Background);
  write_planes(200, Planes{{0xFF, 0xFF, 0xFF, 0xFF}});
  PeekGraphics(200);  // latches now hold address 200
  OutGraphics(0x08, 0x01);
  OutGraphics(0x00, 0x00);
  OutGraphics(0x01, 0x0F);
  PokeGraphics(100, 0);
  // Dot 7 is colour 0; dots 0-6 are copied from the latches, all colour 15.
  Planes after = read_planes(100);
  for (int dot = 0; dot < 7; ++dot) EXPECT_EQ(colour_of(after, dot), 15) << dot;
  EXPECT_EQ(colour_of(after, 7), 0);
}

TEST_F(CpuAccess, EnableSetResetPicksPlanesRotateAndFunctionApplyToTheRest) {
  write_planes(300, Background);
  PeekGraphics(300);
  OutGraphics(0x00, 0x01);  // plane 0 := FFh, plane 1 := 00h
  OutGraphics(0x01, 0x03);
  OutGraphics(0x03, 0x18 | 4);  // XOR, rotate right by 4
  PokeGraphics(300, 0x12);       // rotated 21h, XORed into planes 2 and 3
  Planes after = read_planes(300);
  EXPECT_EQ(after.p[0], uint8_t(0xFF ^ 0x0F));  // set/reset goes through the function too
  EXPECT_EQ(after.p[1], uint8_t(0x00 ^ 0x33));
  EXPECT_EQ(after.p[2], uint8_t(0x21 ^ 0x55));
  EXPECT_EQ(after.p[3], uint8_t(0x21 ^ 0xF0));
}

TEST_F(CpuAccess, LogicalFunctionsCombineWithTheLatches) {
  const struct {
    uint8_t function;
    uint8_t expected_plane3;
  } cases[] = {{0x00, 0x3C}, {0x08, 0x3C & 0xF0}, {0x10, 0x3C | 0xF0}, {0x18, 0x3C ^ 0xF0}};
  for (const auto& c : cases) {
    write_planes(400, Background);
    PeekGraphics(400);
    OutGraphics(0x03, c.function);
    PokeGraphics(400, 0x3C);
    EXPECT_EQ(read_planes(400).p[3], c.expected_plane3) << "function " << int(c.function);
  }
}

TEST_F(CpuAccess, WriteMode1CopiesTheLatchesAndWriteMode2SpreadsAColour) {
  write_planes(500, Background);
  OutGraphics(0x05, 0x01);
  PeekGraphics(500);
  PokeGraphics(600, 0x00);  // the data byte does not matter
  EXPECT_EQ(read_planes(600), Background);

  OutGraphics(0x05, 0x02);
  OutGraphics(0x08, 0xF0);
  PeekGraphics(600);
  PokeGraphics(600, 0x09);  // colour 9 on the left four dots
  OutGraphics(0x05, 0x00);
  OutGraphics(0x08, 0xFF);
  Planes after = read_planes(600);
  for (int dot = 0; dot < 8; ++dot) {
    EXPECT_EQ(colour_of(after, dot), dot < 4 ? 9 : colour_of(Background, dot)) << dot;
  }
}

TEST_F(CpuAccess, ReadMode1ComparesColours) {
  write_planes(700, Background);
  // Dots of Background: colours 8+4... compare each dot against colour 5.
  OutGraphics(0x05, 0x08);
  OutGraphics(0x02, 0x05);
  OutGraphics(0x07, 0x0F);
  uint8_t matches = PeekGraphics(700);
  OutGraphics(0x07, 0x01);  // only plane 0 counts: dots with bit 0 set
  uint8_t plane0_matches = PeekGraphics(700);
  OutGraphics(0x05, 0x00);
  uint8_t expected = 0;
  for (int dot = 0; dot < 8; ++dot) {
    if (colour_of(Background, dot) == 5) expected |= uint8_t(0x80 >> dot);
  }
  EXPECT_EQ(matches, expected);
  EXPECT_EQ(plane0_matches, Background.p[0]);
}

TEST_F(CpuAccess, TheMapMaskLimitsWhichPlanesAreWritten) {
  write_planes(800, Background);
  OutSequencer(0x02, 0x05);
  PokeGraphics(800, 0xAA);
  OutSequencer(0x02, 0x0F);
  EXPECT_EQ(read_planes(800), (Planes{{0xAA, 0x33, 0xAA, 0xF0}}));
}

TEST(Windows, TextModeWindowsFollowTheMemoryMap) {
  pc::SetVideoMode(0x03);
  // Odd/even: characters in plane 0, attributes in plane 1, at one address.
  pc::PokeText(0, 'X');
  pc::PokeText(1, 0x4E);
  EXPECT_EQ(pc::PeekText(0), 'X');
  EXPECT_EQ(pc::PeekText(1), 0x4E);
  // Mode 03h maps B8000h only: A000h reads FFh and writes go nowhere.
  EXPECT_EQ(PeekGraphics(0), 0xFF);
  PokeGraphics(0x41 * 32, 0x00);
  // With plane 2 opened at A000h (the font-loading set-up) the text window
  // is gone and A000h reaches the font.
  OutSequencer(0x02, 0x04);
  OutSequencer(0x04, 0x06);
  OutGraphics(0x05, 0x00);
  OutGraphics(0x06, 0x04);
  EXPECT_EQ(pc::PeekText(0), 0xFF);
  OutGraphics(0x04, 0x02);
  EXPECT_NE(PeekGraphics(0x41 * 32 + 5), 0x00) << "'A' of the ROM font survived";
  OutGraphics(0x04, 0x00);
  OutGraphics(0x05, 0x10);
  OutGraphics(0x06, 0x0E);
  OutSequencer(0x02, 0x03);
  OutSequencer(0x04, 0x02);
  EXPECT_EQ(pc::PeekText(0), 'X');
}

}  // namespace

namespace {

// A word written to an index port is the index, then the data at the port
// after it: the same registers, the same index left selected, the same
// changes counted (and a data write that changes nothing counts none).
TEST(PortWords, AWordIsTheIndexThenTheDataByte) {
  pc::SetVideoMode(0x12);
  struct Case {
    uint16_t port;
    uint8_t index, value;
  } cases[] = {
      {0x3C4, 0x02, 0x05}, {0x3C4, 0x02, 0x0F}, {0x3CE, 0x08, 0x3C}, {0x3CE, 0x05, 0x03},
      {0x3CE, 0x00, 0x00}, {0x3CE, 0x0F, 0x12}, {0x3D4, 0x0E, 0x01},
  };
  for (const Case& c : cases) {
    pc::OutPort(c.port, c.index);
    const uint8_t before = pc::InPort(uint16_t(c.port + 1));
    auto state = [&c](uint64_t changes_before) {
      return std::vector<uint64_t>{pc::InPort(c.port), pc::InPort(uint16_t(c.port + 1)),
                                   pc::vga::GetChangeCount() - changes_before};
    };
    uint64_t changes = pc::vga::GetChangeCount();
    pc::OutPort(c.port, c.index);
    pc::OutPort(uint16_t(c.port + 1), c.value);
    const std::vector<uint64_t> bytes = state(changes);
    pc::OutPort(uint16_t(c.port + 1), before);
    changes = pc::vga::GetChangeCount();
    pc::OutPortWord(c.port, uint16_t(c.index | c.value << 8));
    EXPECT_EQ(state(changes), bytes) << std::hex << c.port << " index " << int(c.index);
    pc::OutPort(uint16_t(c.port + 1), before);
  }
}

}  // namespace

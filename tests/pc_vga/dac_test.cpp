// The DAC's index registers and the three-byte auto-increment.
#include <gtest/gtest.h>

#include "pc/vga/vga.h"
#include "pc/video_bios.h"

namespace {

using pc::vga::ReadPort;
using pc::vga::WritePort;

class Dac : public testing::Test {
 protected:
  void SetUp() override { pc::SetVideoMode(0x03); }
};

TEST_F(Dac, WritesRunOnToTheNextEntryAfterThreeComponents) {
  WritePort(0x3C8, 10);
  const uint8_t values[] = {1, 2, 3, 4, 5, 6, 7};  // two colours and a red
  for (uint8_t v : values) WritePort(0x3C9, v);
  EXPECT_EQ(ReadPort(0x3C8), 12);  // the write index moved twice
  WritePort(0x3C7, 10);
  EXPECT_EQ(ReadPort(0x3C7) & 0x03, 0x03);  // read mode
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadPort(0x3C9), values[i]) << i;
  // Entry 12 keeps its red (the BIOS's 42) until its blue arrives.
  EXPECT_EQ(ReadPort(0x3C9), 42);
  WritePort(0x3C9, 8);
  WritePort(0x3C9, 9);
  WritePort(0x3C7, 12);
  EXPECT_EQ(ReadPort(0x3C9), 7);
  EXPECT_EQ(ReadPort(0x3C9), 8);
  EXPECT_EQ(ReadPort(0x3C9), 9);
}

TEST_F(Dac, AWriteIndexStartsAFreshColourAndIndexesWrapAt256) {
  WritePort(0x3C8, 255);
  WritePort(0x3C9, 40);
  WritePort(0x3C8, 255);  // a new index drops the half-written colour
  WritePort(0x3C9, 11);
  WritePort(0x3C9, 22);
  WritePort(0x3C9, 33);
  WritePort(0x3C9, 44);  // wraps to entry 0
  WritePort(0x3C9, 45);
  WritePort(0x3C9, 46);
  EXPECT_EQ(ReadPort(0x3C8), 1);
  WritePort(0x3C7, 255);
  const uint8_t expected[] = {11, 22, 33, 44, 45, 46};
  for (uint8_t v : expected) EXPECT_EQ(ReadPort(0x3C9), v);
}

TEST_F(Dac, ComponentsAreSixBitsAndTheDisplayScalesThemToEight) {
  // Colour 7's attribute palette entry is 07h; a text cell in colour 7.
  WritePort(0x3C8, 7);
  WritePort(0x3C9, 0xFF);  // the top two bits are not stored
  WritePort(0x3C9, 32);
  WritePort(0x3C9, 1);
  WritePort(0x3C7, 7);
  EXPECT_EQ(ReadPort(0x3C9), 63);
  EXPECT_EQ(ReadPort(0x3C9), 32);
  EXPECT_EQ(ReadPort(0x3C9), 1);
}

TEST_F(Dac, TheBiosLoadsTheTextColoursThroughTheAttributeMap) {
  // Colour n uses DAC entry 0, 1, 2, 3, 4, 5, 20, 7, 56..63.
  const uint8_t entry[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const uint8_t rgb[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                              {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                              {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int colour = 0; colour < 16; ++colour) {
    pc::vga::ResetAttributeFlipFlop();
    WritePort(0x3C0, uint8_t(colour));  // palette address source off: the CPU reads the palette
    EXPECT_EQ(ReadPort(0x3C1), entry[colour]) << colour;
    WritePort(0x3C7, entry[colour]);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(ReadPort(0x3C9), rgb[colour][c]) << colour;
  }
  pc::vga::ResetAttributeFlipFlop();
  WritePort(0x3C0, 0x20);
}

}  // namespace

// The position gauge: bands, rounding and the red caps.
#include <gtest/gtest.h>

#include "shell/filelist.h"

namespace {

TEST(PositionGauge, BandsAndCaps) {
  struct Case {
    uint16_t position, count;
    int percent, row;
    uint8_t marker, top, bottom;
  };
  const Case cases[] = {
      {2, 10, 20, 19, 223, 0x49, 0x19},    // first entry: red top cap
      {3, 10, 30, 19, 220, 0x19, 0x19},    // 30: lower half of row 19
      {1, 100, 1, 18, 223, 0x49, 0x19},    // 0..9 upper half of row 18
      {10, 100, 10, 18, 220, 0x19, 0x19},  // 10..19 lower half of row 18
      {59, 100, 59, 20, 220, 0x19, 0x19},
      {60, 100, 60, 21, 223, 0x19, 0x19},
      {89, 100, 89, 22, 223, 0x19, 0x19},
      {90, 100, 90, 22, 220, 0x19, 0x19},  // 90 and more: lower half of row 22
      {11, 10, 110, 22, 220, 0x19, 0x49},  // past the last entry: red bottom cap
      {3, 2, 150, 22, 220, 0x19, 0x49},
      {1, 8, 12, 18, 220, 0x49, 0x19},   // 12.5 rounds to the even 12
      {3, 8, 38, 19, 220, 0x19, 0x19},   // 37.5 rounds to the even 38
      {5, 200, 2, 18, 223, 0x19, 0x19},  // 2.5 rounds to 2
  };
  for (const Case& c : cases) {
    const GaugeState g = ComputeGauge(c.position, c.count);
    SCOPED_TRACE(testing::Message() << "P=" << c.position << " N=" << c.count);
    EXPECT_EQ(g.percent, c.percent);
    EXPECT_EQ(g.marker_row, c.row);
    EXPECT_EQ(g.marker_char, c.marker);
    EXPECT_EQ(g.top_attribute, c.top);
    EXPECT_EQ(g.bottom_attribute, c.bottom);
  }
}

TEST(FileSystemTypeName, CutsAtTheFirstBlankAfterTheFirstCharacter) {
  struct Case {
    const char type[9];
    const char* name;
  };
  const Case cases[] = {
      {"FAT16   ", "FAT16"}, {"EXT4    ", "EXT4"}, {"NTFS-3G8", "NTFS-3G8"},
      {" ABC    ", " ABC"},  {"A B     ", "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSystemTypeName(c.type).view(), c.name) << c.type;
}

}  // namespace

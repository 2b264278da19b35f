// The configuration record's bytes: offsets, defaults and round trips.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/config.h"

namespace {

TEST(ConfigRecord, DefaultsEncodeToTheDocumentedBytes) {
  uint8_t bytes[ConfigRecordSize];
  std::memset(bytes, 0xAA, sizeof bytes);
  EncodeConfig(DefaultConfig(), bytes);
  struct Expected {
    size_t offset;
    uint8_t value;
  };
  const Expected cases[] = {
      {0, 3},    {1, '*'}, {2, '.'}, {3, '*'}, {4, 0},  // FileMasks[1] = "*.*"
      {13, 0},   {247, 0},                              // masks 2..20 empty
      {260, 5},                                         // Delay
      {261, 25}, {262, 0},                              // DisplayMode, little-endian
      {263, 0},  {264, 1}, {265, 0}, {266, 0},          // ScrollbackOff ColourMode ReadMode Palette
      {267, 20}, {268, 1}, {269, 1},                    // Volume PlayerView Looping
      {270, 0},  {271, 0}, {526, 0}, {781, 0},          // empty viewer path and params
  };
  for (const Expected& c : cases) EXPECT_EQ(bytes[c.offset], c.value) << "offset " << c.offset;
  // Nothing but the mask and the numbers is non-zero.
  int non_zero = 0;
  for (uint8_t b : bytes) non_zero += b != 0;
  EXPECT_EQ(non_zero, 4 + 1 + 1 + 1 + 3);
}

TEST(ConfigRecord, RoundTripsEveryField) {
  ConfigData config = DefaultConfig();
  config.FileMasks[19] = "*.ANS";
  config.Delay = 9;
  config.DisplayMode = -2;  // signed 16-bit
  config.ScrollbackOff = 1;
  config.ColourMode = 2;
  config.ReadMode = 1;
  config.Palette = 6;
  config.Volume = 64;
  config.PlayerView = 5;
  config.Looping = 0;
  config.ViewerPath = std::string(300, 'V');  // cut at 255
  config.ViewerParams = "/fast";
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  EXPECT_EQ(bytes[261], 0xFE);
  EXPECT_EQ(bytes[262], 0xFF);
  EXPECT_EQ(bytes[270], 255);
  EXPECT_EQ(bytes[247], 5);
  const ConfigData back = DecodeConfig(bytes);
  EXPECT_EQ(back.FileMasks[0].view(), "*.*");
  EXPECT_EQ(back.FileMasks[19].view(), "*.ANS");
  EXPECT_EQ(back.Delay, 9);
  EXPECT_EQ(back.DisplayMode, -2);
  EXPECT_EQ(back.ScrollbackOff, 1);
  EXPECT_EQ(back.ColourMode, 2);
  EXPECT_EQ(back.ReadMode, 1);
  EXPECT_EQ(back.Palette, 6);
  EXPECT_EQ(back.Volume, 64);
  EXPECT_EQ(back.PlayerView, 5);
  EXPECT_EQ(back.Looping, 0);
  EXPECT_EQ(back.ViewerPath.view(), std::string(255, 'V'));
  EXPECT_EQ(back.ViewerParams.view(), "/fast");
}

TEST(ConfigRecord, OversizedLengthBytesAreCutToTheirField) {
  uint8_t bytes[ConfigRecordSize];
  std::memset(bytes, 'x', sizeof bytes);
  bytes[0] = 200;  // a 12-character mask claiming 200
  const ConfigData config = DecodeConfig(bytes);
  EXPECT_EQ(config.FileMasks[0].size(), 12u);
  EXPECT_EQ(config.FileMasks[0].view(), "xxxxxxxxxxxx");
  EXPECT_EQ(config.ViewerPath.size(), static_cast<size_t>('x'));
}

}  // namespace

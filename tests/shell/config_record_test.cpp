// The configuration record's bytes: offsets, defaults and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/config.h"

namespace {

// Fixes single offsets first and then counts the non-zero bytes, so a stray value at an offset
// missing from the table is caught as well.
TEST(ConfigRecord, DefaultsEncodeToTheDocumentedBytes) {
  uint8_t bytes[ConfigRecordSize];
  // Filled with a non-zero pattern so that a byte EncodeConfig fails to write is counted below.
  std::memset(bytes, 0xAA, sizeof bytes);
  EncodeConfig(DefaultConfig(), bytes);
  struct Expected {
    // A mask takes 13 bytes, a length and 12 characters, so the second starts at 13 and the
    // twentieth at 19 * 13 = 247.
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
  // Four bytes for the mask with its length, one each for Delay, the low byte of DisplayMode and
  // ColourMode, and three for Volume, PlayerView and Looping.
  EXPECT_EQ(non_zero, 4 + 1 + 1 + 1 + 3);
}

// Each number is set to a valid value other than its default; a default would hide a field that is
// not stored, and an invalid one would be replaced on decoding.
TEST(ConfigRecord, RoundTripsEveryField) {
  ConfigData config = DefaultConfig();
  config.FileMasks[19] = "*.ANS";
  config.Delay = 9;
  config.DisplayMode = 350;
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
  // 350 is 0x015E, so this display mode uses both bytes, unlike the default of 25.
  EXPECT_EQ(bytes[261], 0x5E);  // little-endian
  EXPECT_EQ(bytes[262], 0x01);
  EXPECT_EQ(bytes[270], 255);
  // The length byte of the twentieth mask: "*.ANS" has five characters.
  EXPECT_EQ(bytes[247], 5);
  const ConfigData back = DecodeConfig(bytes);
  EXPECT_EQ(back.FileMasks[0].view(), "*.*");
  EXPECT_EQ(back.FileMasks[19].view(), "*.ANS");
  EXPECT_EQ(back.Delay, 9);
  EXPECT_EQ(back.DisplayMode, 350);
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

// Every byte is 'x', so each length byte claims 120. That is too long for a mask and is cut to 12,
// but fits the viewer path, which holds up to 255 and therefore keeps its 120 characters.
TEST(ConfigRecord, OversizedLengthBytesAreCutToTheirField) {
  uint8_t bytes[ConfigRecordSize];
  std::memset(bytes, 'x', sizeof bytes);
  bytes[13] = 200;  // a 12-character mask claiming 200
  const ConfigData config = DecodeConfig(bytes);
  EXPECT_EQ(config.FileMasks[1].size(), 12u);
  EXPECT_EQ(config.FileMasks[1].view(), "xxxxxxxxxxxx");
  EXPECT_EQ(config.ViewerPath.size(), static_cast<size_t>('x'));
}

// A record with every field away from its default, so that a field taking
// its default shows.
ConfigData Customised() {
  // The values must also be valid ones. Otherwise decoding would reset them by itself, and the
  // damage cases could not tell one field's reset from another's.
  ConfigData config = DefaultConfig();
  config.FileMasks[0] = "*.ANS";
  config.FileMasks[1] = "\x01garbage";  // only the first mask is used
  config.Delay = 2;
  config.DisplayMode = 50;
  config.ScrollbackOff = 1;
  config.ColourMode = 2;
  config.ReadMode = 1;
  config.Palette = 3;
  config.Volume = 40;
  config.PlayerView = 4;
  config.Looping = 0;
  config.ViewerPath = "C:\\VIEW\\VPIC.EXE";
  config.ViewerParams = "/fast";
  return config;
}

// Each case spoils one field of an otherwise valid record and expects that field alone to change.
// The cases marked "stays" guard the other side: 0, 400 (0x0190) and 640 (0x0280) are valid
// display modes, whereas 0xFFFE reads as -2 and falls back to 25.
TEST(ConfigRecord, DamagedFieldsTakeTheirDefaults) {
  struct Case {
    const char* what;
    void (*damage)(uint8_t* bytes);
    void (*expected)(ConfigData& config);  // what it reads as
  } cases[] = {
      {"delay 10", [](uint8_t* b) { b[260] = 10; }, [](ConfigData& c) { c.Delay = 5; }},
      {"delay 255", [](uint8_t* b) { b[260] = 255; }, [](ConfigData& c) { c.Delay = 5; }},
      {"display mode 26", [](uint8_t* b) { b[261] = 26; b[262] = 0; },
       [](ConfigData& c) { c.DisplayMode = 25; }},
      {"display mode -2", [](uint8_t* b) { b[261] = 0xFE; b[262] = 0xFF; },
       [](ConfigData& c) { c.DisplayMode = 25; }},
      {"display mode 0 stays", [](uint8_t* b) { b[261] = 0; b[262] = 0; },
       [](ConfigData& c) { c.DisplayMode = 0; }},
      {"display mode 640 stays", [](uint8_t* b) { b[261] = 0x80; b[262] = 0x02; },
       [](ConfigData& c) { c.DisplayMode = 640; }},
      {"display mode 400 stays", [](uint8_t* b) { b[261] = 0x90; b[262] = 0x01; },
       [](ConfigData& c) { c.DisplayMode = 400; }},
      {"scrollback 2", [](uint8_t* b) { b[263] = 2; }, [](ConfigData& c) { c.ScrollbackOff = 0; }},
      {"colour mode 3", [](uint8_t* b) { b[264] = 3; }, [](ConfigData& c) { c.ColourMode = 1; }},
      {"read mode 7", [](uint8_t* b) { b[265] = 7; }, [](ConfigData& c) { c.ReadMode = 0; }},
      {"palette 7", [](uint8_t* b) { b[266] = 7; }, [](ConfigData& c) { c.Palette = 0; }},
      {"volume 65", [](uint8_t* b) { b[267] = 65; }, [](ConfigData& c) { c.Volume = 20; }},
      {"player view 0", [](uint8_t* b) { b[268] = 0; }, [](ConfigData& c) { c.PlayerView = 1; }},
      {"player view 6", [](uint8_t* b) { b[268] = 6; }, [](ConfigData& c) { c.PlayerView = 1; }},
      {"looping 2", [](uint8_t* b) { b[269] = 2; }, [](ConfigData& c) { c.Looping = 1; }},
  };
  for (const Case& c : cases) {
    uint8_t bytes[ConfigRecordSize];
    EncodeConfig(Customised(), bytes);
    c.damage(bytes);
    ConfigData expected = Customised();
    c.expected(expected);
    // Both sides are encoded again and compared as bytes, which covers every stored field at once,
    // including neighbours the damage should not have touched.
    uint8_t got_bytes[ConfigRecordSize], expected_bytes[ConfigRecordSize];
    EncodeConfig(DecodeConfig(bytes), got_bytes);
    EncodeConfig(expected, expected_bytes);
    EXPECT_EQ(std::memcmp(got_bytes, expected_bytes, ConfigRecordSize), 0) << c.what;
  }
}

// A mask is kept with up to eight characters, at most one dot and up to three characters after it;
// the dot or the extension may be absent, as in "*" and "*.". Spaces, control characters, "|", ":"
// and "\" are refused. Each mask here fits the 12 characters of its field, so none is refused
// merely because it was cut.
TEST(ConfigRecord, FirstMaskThatIsNoDosMaskBecomesStarDotStar) {
  struct Case {
    std::string mask;
    bool kept;
  } cases[] = {
      {"*.ANS", true},     {"?????.*", true},   {"*.", true},        {"art*.a?s", true},
      {"*", true},         {"\x82T\x82.*", true}, {"", false},        {"ABCDEFGHI", false},
      {"A.B.C", false},    {"*.ANSI", false},   {"A B", false},      {"..", false},
      {"\x01\x02", false}, {"A|B", false},      {"C:*.*", false},    {"\\*.*", false},
  };
  for (const Case& c : cases) {
    ConfigData config = Customised();
    config.FileMasks[0] = c.mask;
    uint8_t bytes[ConfigRecordSize];
    EncodeConfig(config, bytes);
    EXPECT_EQ(DecodeConfig(bytes).FileMasks[0].str(), c.kept ? c.mask : "*.*") << c.mask;
    // The second mask begins with a control character and still comes back unchanged, since the
    // check applies to the first mask only.
    EXPECT_EQ(DecodeConfig(bytes).FileMasks[1].str(), "\x01garbage") << c.mask;
  }
}

}  // namespace

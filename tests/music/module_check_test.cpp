// What the kit reads of a module file before the engine sees it: the
// format, and a message of its own for each kind of damaged header.
#include "music/module_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "music/sound_kit.h"
#include "tests/music/test_songs.h"

namespace {

// Builds small modules with testsong, damages one header field or cuts the image at a time, and
// compares what the kit's checks return. IdentifyModule and ModSignatureChannelCount are tried on
// good, odd and random bytes, CheckModuleImage on the damaged ones, and ReadS3mC2Rates on files
// with known rates. The file kind is passed to CheckModuleImage by hand, so its answers do not
// depend on the identification.
TEST(ModuleCheck, IdentifiesByTheFirstBytes) {
  EXPECT_EQ(IdentifyModule(nullptr, 0), ModuleKind::Unknown);
  for (int channels : {4, 6, 8, 16}) {
    const std::vector<uint8_t> mod = testsong::MakeMod(channels);
    EXPECT_EQ(IdentifyModule(mod.data(), mod.size()), ModuleKind::Mod) << channels;
    // A MOD's four-byte signature lies at offset 1080, after the title, the sample headers and the
    // orders.
    EXPECT_EQ(ModSignatureChannelCount(mod.data() + 1080), channels);
    const std::vector<uint8_t> s3m = testsong::MakeS3m(channels);
    EXPECT_EQ(IdentifyModule(s3m.data(), s3m.size()), ModuleKind::S3m) << channels;
  }
  // Near misses count as 0 channels: "M.K " has a blank for its last dot, and "CH16" has its
  // digits on the wrong side.
  const std::pair<const char*, int> signatures[] = {
      {"M.K.", 4}, {"M!K!", 4}, {"FLT4", 4}, {"4CHN", 4}, {"6CHN", 6}, {"FLT8", 8}, {"OCTA", 8},
      {"CD81", 8}, {"12CH", 12}, {"32CH", 32}, {"M.K ", 0}, {"XXXX", 0}, {"CH16", 0}, {"\0\0\0\0", 0}};
  for (const auto& [text, channels] : signatures)
    EXPECT_EQ(ModSignatureChannelCount(reinterpret_cast<const uint8_t*>(text)), channels) << text;
  std::vector<uint8_t> random(4096);
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 generator(7);
  for (uint8_t& b : random) b = static_cast<uint8_t>(generator());
  EXPECT_EQ(IdentifyModule(random.data(), random.size()), ModuleKind::Unknown);
}

TEST(ModuleCheck, DamagedHeadersSayWhatIsWrong) {
  struct Case {
    const char* what;
    ModuleKind kind;
    std::vector<uint8_t> bytes;
    int error;
  };
  std::vector<Case> cases;
  cases.push_back({"good MOD", ModuleKind::Mod, testsong::MakeMod(4), KitOk});
  cases.push_back({"good S3M", ModuleKind::S3m, testsong::MakeS3m(4), KitOk});
  std::vector<uint8_t> mod = testsong::MakeMod(8, 3);
  // A pattern takes 64 rows * 8 channels * 4 bytes = 2048 bytes. The orders name three patterns,
  // but only two remain in 5180 bytes.
  mod.resize(1084 + 2 * 64 * 8 * 4);
  cases.push_back({"MOD cut in its patterns", ModuleKind::Mod, mod, KitErrorModuleTruncated});
  mod = testsong::MakeMod(4);
  // Byte 950 is the song length, the number of orders in use.
  mod[950] = 0;
  cases.push_back({"MOD without orders", ModuleKind::Mod, mod, KitErrorNoOrders});
  std::vector<uint8_t> s3m = testsong::MakeS3m(4);
  // 0x50 lies inside the 32 channel settings at 0x40 to 0x5F, so the fixed header itself is
  // incomplete.
  cases.push_back({"S3M cut in its header", ModuleKind::S3m, std::vector<uint8_t>(s3m.begin(), s3m.begin() + 0x50),
                   KitErrorModuleTruncated});
  s3m = testsong::MakeS3m(4);
  testsong::Put16(s3m, 0x20, 0);
  cases.push_back({"S3M of 0 orders", ModuleKind::S3m, s3m, KitErrorNoOrders});
  s3m = testsong::MakeS3m(4);
  // 255 marks a channel as unused. All 32 settings are overwritten, so none is left to play.
  for (int c = 0; c < 32; ++c) s3m[0x40 + c] = 255;
  cases.push_back({"S3M of 0 channels", ModuleKind::S3m, s3m, KitErrorNoChannels});
  s3m = testsong::MakeS3m(4);
  testsong::Put16(s3m, 0x22, 300);
  cases.push_back({"S3M of 300 instruments", ModuleKind::S3m, s3m, KitErrorTooManyInstruments});
  s3m = testsong::MakeS3m(4);
  testsong::Put16(s3m, 0x20, 255);  // 255 orders: the tables run past a small file
  // The orders start at 0x60, so 255 of them end at 96 + 255 = 351, past the 256 bytes kept.
  cases.push_back({"S3M of 255 orders", ModuleKind::S3m, std::vector<uint8_t>(s3m.begin(), s3m.begin() + 0x100),
                   KitErrorModuleTruncated});
  s3m = testsong::MakeS3m(4);
  // MakeS3m writes two patterns by default and so two orders; both become markers and no pattern
  // is left to play.
  s3m[0x60] = s3m[0x61] = 254;  // only skip markers
  cases.push_back({"S3M of skip markers", ModuleKind::S3m, s3m, KitErrorNoOrders});
  cases.push_back({"unknown", ModuleKind::Unknown, std::vector<uint8_t>(2000, 0), KitErrorUnknownModuleFormat});
  for (const Case& c : cases) {
    // The message is built only when the comparison fails, and then names the error that was
    // returned.
    EXPECT_EQ(CheckModuleImage(c.kind, c.bytes.data(), c.bytes.size()), c.error)
        << c.what << ": " << KitErrorMessage(CheckModuleImage(c.kind, c.bytes.data(), c.bytes.size()));
  }
}

TEST(ModuleCheck, S3mC2RatesComeFromTheFile) {
  // 0 and 99999 must come back unchanged: the reader neither replaces nor limits a rate.
  for (uint32_t rate : {0u, 8363u, 99999u}) {
    const std::vector<uint8_t> s3m = testsong::MakeS3m(4, 1, 1, rate);
    const std::vector<uint32_t> rates = ReadS3mC2Rates(s3m.data(), s3m.size());
    // Stops here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0], rate);
    EXPECT_EQ(rates[1], 8363u);
  }
}

}  // namespace

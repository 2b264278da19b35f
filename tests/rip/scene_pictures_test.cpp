// Whole scenes drawn by the real graphics library, each screen compared
// with the picture it gave when it was looked at and found right (as a
// hash of the 640x350 pixel values): every drawing path of the library
// (lines in each style and thickness, outlines, fills, text, images, the
// write modes, clipping) takes part thousands of times, so a change to any
// of them that moves a single pixel shows here. The prefixes of the mixed
// file show faults that later commands would paint over.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/rip/rip_screen.h"
#include "tools/rip_art/rip_scenes.h"
#include "tools/rip_art/rip_writer.h"

namespace {

uint64_t hash_of(const rip_test::Screen& screen) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (uint8_t v : screen) hash = (hash ^ v) * 0x100000001B3ull;
  return hash;
}

std::string hex(uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIX64, v);
  return text;
}

uint64_t hash_of_drawing(const std::string& rip) {
  rip_test::StartView();
  rip_test::DrawRip(rip);
  return hash_of(rip_test::ReadScreen());
}

// The mixed file with a viewport set right after its reset, so that every
// figure meets the clip at some edge.
std::string clipped(std::string rip) {
  rip_art::RipWriter w;
  w.Viewport(97, 41, 530, 302);
  std::string viewport = w.Finish();  // "!|v...\r\n"
  viewport = viewport.substr(1, viewport.find('\r') - 1);
  const size_t reset = rip.find("|*");
  rip.insert(reset + 2, viewport);
  return rip;
}

TEST(RipScenePictures, MixedCommandsDrawTheirKnownPictures) {
  struct Case {
    const char* name;
    std::string rip;
    uint64_t hash;
  } cases[] = {
      {"mixed 3 KB", rip_art::MixedCommands(3 * 1024), 0x8719C6B21C70E9FDull},
      {"mixed 20 KB", rip_art::MixedCommands(20 * 1024), 0x14DCE693257F6F56ull},
      {"mixed 100 KB", rip_art::MixedCommands(100 * 1024), 0xC5EE1D30261FBAB4ull},
      {"mixed 20 KB in a viewport", clipped(rip_art::MixedCommands(20 * 1024)), 0xED56F203E15DF6CEull},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hex(hash_of_drawing(c.rip)), hex(c.hash)) << c.name;
}

TEST(RipScenePictures, DemoScenesDrawTheirKnownPictures) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(ORMU_SOURCE_DIR "/data/demo/rip");  // the icons they load
  struct Case {
    const char* name;
    uint64_t hash;
  } cases[] = {
      {"HARBOUR.RIP", 0x7ECFEB32A8428448ull},
      {"CATCH.RIP", 0x78E91810FE3A8290ull},
      {"TYPECASE.RIP", 0xE07B48CFD0494B1Eull},
      {"ANCHOR.RIP", 0xD15BAA4863C11847ull},
      {"PATTERNS.RIP", 0xFD1F79AD6CF1758Bull},
  };
  for (const Case& c : cases) {
    bool found = false;
    for (const rip_art::SceneFile& scene : rip_art::DemoScenes()) {
      if (scene.name != c.name) continue;
      found = true;
      EXPECT_EQ(hex(hash_of_drawing(scene.bytes)), hex(c.hash)) << c.name;
    }
    EXPECT_TRUE(found) << c.name;
  }
  std::filesystem::current_path(before);
}

}  // namespace

// ViewRip on its own (rip_view_probe): what the browser cannot provoke.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/ansi_e2e/png_pixels.h"
#include "tests/support/e2e_support.h"

namespace {

// The folder is both the working directory and drive C:, and the file is passed as a bare name, so
// the probe finds it in the current directory. Keys and screenshots come only from the script.
e2e::RunResult view(const std::string& folder, const std::string& file, const std::string& script) {
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("tests/rip/rip_view_probe");
  run.args = {file};
  run.script = script;
  run.working_dir = folder;
  run.env = {{"VPC_DRIVES", "C=" + folder}};
  return e2e::RunHeadless(run);
}

TEST(RipViewProbe, AFileThatCannotBeOpenedShowsNothingAndPutsTheKeyboardBack) {
  const std::string folder = e2e::MakeTempDir("rip-missing");
  // A directory with a picture's name exists but can't be read as a file, which is a different
  // failure from a missing name.
  std::filesystem::create_directory(folder + "/FOLDER.RIP");
  for (const char* name : {"MISSING.RIP", "FOLDER.RIP"}) {
    const e2e::RunResult run = view(folder, name, "");
    // The empty script sends no key, so the probe is still waiting in its last ReadKey when the
    // run ends, and its own return value of 0 is not what arrives here.
    EXPECT_EQ(run.exit_code, 124) << name;
    EXPECT_TRUE(run.ReadScreen().Contains("END mode=3 handler=1")) << name << ": " << run.ReadScreen().Line(1);
  }
  std::filesystem::remove_all(folder);
}

TEST(RipViewProbe, BadFilesDrawWithoutHarmAndTheViewEndsInTextMode) {
  const std::string folder = e2e::MakeTempDir("rip-bad");
  std::string random;
  uint32_t seed = 99;
  // The fixed seed gives the same 200000 bytes on every run. The top byte is taken because the low
  // bits of such a generator repeat after short periods.
  for (int i = 0; i < 200000; ++i) random += static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
  std::string huge;
  // 10 MB of short commands (a line continued, an escaped bar), and a
  // SAUCE-like tail behind an end-of-file mark that must not be drawn.
  while (huge.size() < 10u * 1024 * 1024) huge += "!|c0E|L00000A0A|S0B0C|@1010a\\|b|X0\\\r\n101|\r\n";
  // The tail would fill the whole screen in white: in base 36, HR is 17 * 36 + 27 = 639, 9P is 9 *
  // 36 + 25 = 349 and colour 0F is 15.
  huge += "\x1A!|S010F|B0000HR9P|";
  const struct {
    const char* name;
    std::string content;
  } files[] = {
      {"EMPTY.RIP", ""},
      {"RANDOM.RIP", random},
      {"HUGE.RIP", huge},
      {"LONGCMD.RIP", "!|@0000" + std::string(9000, 'x') + "|L0000HH9P|\r\n"},
      {"BEZIER.RIP", "!|Z0000HR9P0000HR9P00|Z0000HR9P0000HR9PZZ|Z00000000000000000a\r\n"},
      {"NOEND.RIP", "!|L0000HH9P\\"},
  };
  for (const auto& f : files) {
    std::FILE* out = std::fopen((folder + "/" + f.name).c_str(), "wb");
    std::fwrite(f.content.data(), 1, f.content.size(), out);
    std::fclose(out);
    // The single Space is used up by the viewer, after the screenshot, so the probe's closing line
    // stays on the screen while it waits for another key.
    const e2e::RunResult result = view(folder, f.name, "shot view\nkey Space\n");
    EXPECT_EQ(result.exit_code, 124) << f.name;
    EXPECT_TRUE(result.ReadScreen().Contains("END mode=3 handler=1")) << f.name;
    const PngPixels png = DecodePng(result.ReadCapture("view.png"));
    ASSERT_EQ(png.width, 640) << f.name;
    // Only HUGE.RIP is this large; a white centre pixel there would mean that the bar behind the
    // mark was drawn.
    if (f.content.size() > 1000000) {
      EXPECT_NE(png.At(320, 175), 0xFFFFFFu) << f.name << ": nothing behind the 1Ah mark is drawn";
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(RipViewProbe, EveryDemoSceneDrawsInManyColours) {
  const std::string scenes = e2e::SourcePath("data/demo/rip");
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
    if (entry.path().extension() != ".RIP") continue;
    const std::string name = entry.path().filename().string();
    const e2e::RunResult run = view(scenes, name, "shot scene\nkey Space\n");
    EXPECT_EQ(run.exit_code, 124) << name;
    const PngPixels png = DecodePng(run.ReadCapture("scene.png"));
    ASSERT_EQ(png.width, 640) << name;
    const std::set<uint32_t> colours(png.rgb.begin(), png.rgb.end());
    EXPECT_GE(colours.size(), 6u) << name;
    if (name == "ANCHOR.RIP") {
      EXPECT_EQ(png.At(59, 97), 0x0000AAu) << "the anchor icon, loaded from the scene's folder";
    }
    ++count;
  }
  // Without the count, a folder with no scenes would pass. Adding or removing a .RIP file there
  // means changing this number.
  EXPECT_EQ(count, 5);
}

}  // namespace

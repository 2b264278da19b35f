// Viewing RIPscrip files from the browser of the real ormu, headless: plain
// text through the teletype, a demo scene, a key that stops the drawing,
// icons that must stay in their folder, the graphics error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ansi_e2e/png_pixels.h"
#include "tests/shell_e2e/shell_fixture.h"
#include "tools/rip_art/rip_writer.h"

namespace {

using shell_e2e::OrmuFixture;
using shell_e2e::WaitForBrowser;

// Highlights the last entry of the start folder and views it; then the
// viewer's script, the key that ends the view, the browser and the exit.
std::string view_script(const std::string& in_viewer) {
  return std::string(WaitForBrowser) + "key End\nkey Enter\nwait 500\n" + in_viewer +
         "key Space\nuntil Scrollback\ntext back\n" + shell_e2e::LeaveBrowser;
}

constexpr uint32_t Black = 0x000000;

bool any_ink(const PngPixels& png, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (png.At(x, y) != Black) return true;
  return false;
}

TEST(RipView, PlainTextGoesThroughTheTeletypeInWhiteAndLineFeedsKeepTheColumn) {
  OrmuFixture ormu;
  ormu.AddFile("NOTE.RIP", "Hello RIP\r\nSecond\r\n");
  const e2e::RunResult run = ormu.Run(view_script("shot text\n"));
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  const PngPixels png = DecodePng(run.ReadCapture("text.png"));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  // 8x14 cells: "Hello RIP" in row 1; the LF moves down without going back
  // to column 1, so "Second" starts in column 10 of row 2.
  EXPECT_TRUE(any_ink(png, 0, 0, 7, 13)) << "H";
  EXPECT_TRUE(any_ink(png, 64, 0, 71, 13)) << "P";
  EXPECT_FALSE(any_ink(png, 0, 14, 71, 27));
  EXPECT_TRUE(any_ink(png, 72, 14, 79, 27)) << "S";
  EXPECT_FALSE(any_ink(png, 0, 28, 639, 349));
  uint32_t ink = Black;
  for (int x = 0; x < 8 && ink == Black; ++x)
    for (int y = 0; y < 14 && ink == Black; ++y) ink = png.At(x, y);
  EXPECT_EQ(ink, 0xFFFFFF) << "colour 15";
  EXPECT_TRUE(run.ReadScreen("back").Contains("NOTE.RIP")) << "the browser is back";
}

TEST(RipView, DemoSceneDrawsAndTheBrowserComesBack) {
  OrmuFixture ormu;
  const std::string scenes = e2e::SourcePath("data/demo/rip");
  for (const auto& entry : std::filesystem::directory_iterator(scenes))
    if (entry.path().filename() == "HARBOUR.RIP" || entry.path().extension() == ".ICN")
      ormu.AddFile(entry.path().filename().string(), e2e::ReadFile(entry.path().string()));
  // Rows: A: B: C: ANCHOR.ICN DISK.ICN DOOR.ICN FISH.ICN HARBOUR.RIP MAIL.ICN.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key Home\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                                      "key Down\ntext list\nkey Enter\nwait 500\nshot scene\nkey Space\n"
                                      "until Scrollback\ntext back\n" + shell_e2e::LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  ASSERT_TRUE(run.ReadScreen("list").Contains("HARBOUR.RIP"));
  const PngPixels png = DecodePng(run.ReadCapture("scene.png"));
  ASSERT_EQ(png.width, 640);
  EXPECT_EQ(png.At(498, 61), 0xFFFFFF) << "the moon";
  EXPECT_EQ(png.At(82, 85), 0xFFFF55) << "the lantern";
  EXPECT_EQ(png.At(345, 240), 0xAAAAAA) << "the sail";
  EXPECT_TRUE(run.ReadScreen("back").Contains("HARBOUR.RIP"));
}

TEST(RipView, AKeyStopsTheDrawingAndASecondKeyLeaves) {
  // Full-screen bars in turn, then a last white one: several seconds of
  // drawing. The key comes in real time while the bars are drawn.
  rip_art::RipWriter w;
  for (int i = 0; i < 40000; ++i) {
    w.FillStyle(1, 1 + i % 6);
    w.Bar(0, 0, 639, 349);
  }
  w.FillStyle(1, 15);
  w.Bar(0, 0, 639, 349);
  OrmuFixture ormu;
  ormu.AddFile("LONG.RIP", w.Finish());
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) + "key End\nkey Enter\nwait 400\nkey Space\nwait 300\nshot stopped\n"
                                             "wait 300\nshot still\nkey Space\nuntil Scrollback\ntext back\n" +
                   shell_e2e::LeaveBrowser,
               {}, {{"VPC_CLOCK", "real"}});
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  const PngPixels stopped = DecodePng(run.ReadCapture("stopped.png"));
  const PngPixels still = DecodePng(run.ReadCapture("still.png"));
  ASSERT_EQ(stopped.width, 640);
  ASSERT_EQ(still.width, 640);
  EXPECT_NE(stopped.At(320, 175), 0xFFFFFF) << "the last bar was never drawn";
  EXPECT_NE(stopped.At(320, 175), Black);
  EXPECT_EQ(stopped.rgb, still.rgb) << "drawing stopped and the viewer waits";
  EXPECT_TRUE(run.ReadScreen("back").Contains("LONG.RIP"));
}

TEST(RipView, IconsAreReadOnlyFromTheFolderOfTheFile) {
  auto square = [](int size, int colour) {
    return rip_art::EncodeIcon({size, size, std::vector<uint8_t>(static_cast<size_t>(size * size),
                                                                 static_cast<uint8_t>(colour))});
  };
  OrmuFixture ormu;
  ormu.AddFile("SECRET.ICN", square(40, 12));
  ormu.AddFile("ART/SUB/SECRET.ICN", square(40, 12));
  ormu.AddFile("ART/GOOD.ICN", square(20, 10));
  rip_art::RipWriter w;
  w.Icon(0, 0, 0, false, "GOOD.ICN");
  w.Icon(100, 0, 0, false, "..\\SECRET.ICN");
  w.Icon(200, 0, 0, false, "C:\\SECRET.ICN");
  w.Icon(300, 0, 0, false, "C:SECRET.ICN");
  w.Icon(400, 0, 0, false, "SUB\\SECRET.ICN");
  w.Icon(500, 0, 0, false, "SUB/SECRET.ICN");
  w.Icon(100, 100, 0, false, "\\SECRET.ICN");
  w.Icon(200, 100, 0, false, "../SECRET.ICN");
  w.Icon(300, 100, 0, true, "..");
  w.PasteClipboard(400, 100, 0);
  ormu.AddFile("ART/ICONS.RIP", w.Finish());
  // Rows: A: B: C: ART SECRET.ICN; in ART: A: B: C: . .. SUB GOOD.ICN ICONS.RIP.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key Down\nkey Down\nkey Down\nkey Enter\nwait 500\nkey End\n"
                                      "key Enter\nwait 500\nshot icons\nkey Space\nuntil Scrollback\n" +
                                      shell_e2e::LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  const PngPixels png = DecodePng(run.ReadCapture("icons.png"));
  ASSERT_EQ(png.width, 640);
  EXPECT_NE(png.At(10, 10), Black) << "an icon of the folder is drawn";
  for (int x : {110, 210, 310, 410, 510})
    EXPECT_EQ(png.At(x, 10), Black) << "no icon from outside the folder at x " << x;
  for (int x : {110, 210, 310, 410}) EXPECT_EQ(png.At(x, 110), Black) << x;
}

TEST(RipView, GraphicsThatCannotStartEndTheProgramWithItsMessage) {
  OrmuFixture ormu;
  ormu.AddFile("SCENE.RIP", "!|L0000HH9P|\r\n");
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) + "key End\nkey Enter\nwait 500\n", {}, {{"VPC_ADAPTER", "cga"}});
  EXPECT_EQ(run.exit_code, 1);
  const e2e::Screen s = run.ReadScreen("last");
  ASSERT_TRUE(s.valid());
  const auto where = s.Find("Graphics error:");
  ASSERT_TRUE(where.has_value()) << s.Line(1);
  EXPECT_EQ(where->first, 1);
  EXPECT_EQ(s.Line(where->second + 1), "Graphics hardware not detected");
  EXPECT_EQ(s.Line(where->second + 2), "Program aborted...");
}

}  // namespace

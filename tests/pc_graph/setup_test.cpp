// Start-up, result codes, default state, viewport, clearing and palette.
#include <gtest/gtest.h>

#include <memory>

#include "graph_test_support.h"
#include "pc/graph/graph.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"

namespace g = pc::graph;
using graph_test::Picture;
using graph_test::ScreenPixel;
using graph_test::StartGraphics;

namespace {

// Checks what surrounds drawing: start and close, result codes and their messages, default state,
// viewport, clearing and palette. Refused calls report through GraphResult, which a read resets,
// so each read speaks only for the calls since the last one. Most checks use getters or pixel
// values, but a palette change leaves pixel values alone; this helper therefore scans out a whole
// frame and returns the colour shown at one dot.
uint32_t scanned_dot(int x, int y) {
  auto frame = std::make_unique<pc::Frame>();
  pc::vga::ScanOutFrame(*frame, 0);
  // Rows in the frame are MaxFrameWidth apart, whatever the width of the current mode.
  return frame->pixels[y * pc::MaxFrameWidth + x];
}

TEST(GraphSetup, StartsEgaHighAndRestoresTheTextModeOnClose) {
  // Sets a known text mode first, so that the return to it on close can be seen.
  pc::SetVideoMode(0x03);
  StartGraphics();
  EXPECT_EQ(pc::GetVideoMode(), 0x10);
  EXPECT_TRUE(g::GraphicsActive());
  EXPECT_EQ(g::GetMaxX(), 639);
  EXPECT_EQ(g::GetMaxY(), 349);
  EXPECT_EQ(g::GetMaxColor(), 15);
  int xa, ya;
  g::GetAspectRatio(xa, ya);
  EXPECT_EQ(xa, 7750);
  EXPECT_EQ(ya, 10000);
  g::CloseGraph();
  EXPECT_EQ(pc::GetVideoMode(), 0x03);
  EXPECT_FALSE(g::GraphicsActive());
}

TEST(GraphSetup, RefusedDriversAndModesGiveTheirResultCodes) {
  g::RegisterEgaVgaDriver();
  struct Case {
    int driver, mode, result;
  } cases[] = {{1, 0, g::GraphInvalidDriver}, {g::EgaDriver, 0, g::GraphInvalidMode},
               {g::EgaDriver, 7, g::GraphInvalidMode}, {g::VgaDriver, 0, g::GraphInvalidMode}};
  for (const Case& c : cases) {
    // InitGraph takes both by reference and overwrites the driver with the result code on failure,
    // so it is given copies and the case stays intact.
    int driver = c.driver, mode = c.mode;
    g::InitGraph(driver, mode, "");
    EXPECT_EQ(driver, c.result);
    EXPECT_EQ(g::GraphResult(), c.result);
    EXPECT_EQ(g::GraphResult(), g::GraphOk) << "reading the result resets it";
  }
  // Detect lets InitGraph choose: it writes back the VGA driver and its 480-line mode.
  int driver = g::Detect, mode = 0;
  g::InitGraph(driver, mode, "");
  EXPECT_EQ(driver, g::VgaDriver);
  EXPECT_EQ(mode, g::VgaHigh);
  EXPECT_EQ(g::GetMaxY(), 479);
  g::CloseGraph();
}

// The codes -16 and 5 have no message of their own and give the same text as -11.
TEST(GraphSetup, MessagesOfTheResultCodes) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{0, "No error"},
               {-1, "(BGI) graphics not installed (use initgraph)"},
               {-2, "Graphics hardware not detected"},
               {-3, "Device driver file not found"},
               {-4, "Invalid device driver file"},
               {-5, "Not enough memory to load driver"},
               {-6, "Out of memory in scan fill"},
               {-7, "Out of memory in flood fill"},
               {-8, "Font file not found"},
               {-9, "Not enough memory to load font"},
               {-10, "Invalid graphics mode for selected driver"},
               {-11, "Graphics error"},
               {-12, "Graphics I/O error"},
               {-13, "Invalid font file"},
               {-14, "Invalid font number"},
               {-15, "Invalid device number"},
               {-18, "Invalid version number"},
               {-16, "Graphics error"},
               {5, "Graphics error"}};
  for (const Case& c : cases) EXPECT_STREQ(g::GraphErrorMessage(c.code), c.text) << c.code;
}

TEST(GraphSetup, DefaultStateAfterStart) {
  StartGraphics();
  // Each of these moves settings away from their defaults; otherwise the checks below would pass
  // without any reset.
  g::SetColor(3);
  g::SetLineStyle(g::DashedLine, 0, g::ThickWidth);
  g::SetViewPort(10, 10, 20, 20, false);
  StartGraphics();  // a second start resets everything
  const g::ViewPortType v = g::GetViewSettings();
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
  EXPECT_EQ(v.right, 639);
  EXPECT_EQ(v.bottom, 349);
  EXPECT_TRUE(v.clip);
  EXPECT_EQ(g::GetColor(), 15);
  EXPECT_EQ(g::GetBkColor(), 0);
  EXPECT_EQ(g::GetLineSettings().style, g::SolidLine);
  EXPECT_EQ(g::GetLineSettings().thickness, g::NormalWidth);
  EXPECT_EQ(g::GetWriteMode(), g::CopyPut);
  EXPECT_EQ(g::GetFillSettings().pattern, g::SolidFill);
  EXPECT_EQ(g::GetFillSettings().colour, 15);
  uint8_t user[8];
  g::GetFillPattern(user);
  for (uint8_t row : user) EXPECT_EQ(row, 0xFF);
  const g::TextSettingsType t = g::GetTextSettings();
  EXPECT_EQ(t.font, g::DefaultFont);
  EXPECT_EQ(t.direction, g::HorizDir);
  EXPECT_EQ(t.char_size, 1);
  EXPECT_EQ(t.horiz, g::LeftText);
  EXPECT_EQ(t.vert, g::TopText);
  EXPECT_EQ(g::GetX(), 0);
  EXPECT_EQ(g::GetY(), 0);
  // EGA colours have six bits: 0 to 2 are the strong blue, green and red, 3 to 5 the weak ones.
  // Entry 6 is 20, strong red with weak green, which gives brown instead of dark yellow; entries 8
  // to 15 are 56 to 63, all three weak bits plus the low three.
  const int expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const g::PaletteType p = g::GetPalette();
  EXPECT_EQ(p.size, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.colors[i], expected[i]);
  EXPECT_EQ(graph_test::CountPixels(0), 640 * 350);
}

TEST(GraphSetup, ViewportRefusesBadCornersAndKeepsTheOldOne) {
  StartGraphics();
  g::SetViewPort(100, 50, 200, 150, true);
  g::MoveTo(5, 5);
  // Covers a negative left and top, a right and bottom one past the 640 x 350 screen, and corners
  // in reverse order.
  struct Case {
    int l, t, r, b;
  } bad[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 350}, {20, 0, 10, 10}, {0, 20, 10, 10}};
  for (const Case& c : bad) {
    g::SetViewPort(c.l, c.t, c.r, c.b, true);
    EXPECT_EQ(g::GraphResult(), g::GraphError);
    EXPECT_EQ(g::GetViewSettings().left, 100);
    EXPECT_EQ(g::GetViewSettings().bottom, 150);
  }
  EXPECT_EQ(g::GetX(), 5) << "a refused viewport leaves the current position";
  g::SetViewPort(0, 0, 0, 0, true);  // one pixel is a valid viewport
  EXPECT_EQ(g::GraphResult(), g::GraphOk);
  // An accepted viewport moves the current position to its origin.
  EXPECT_EQ(g::GetX(), 0);
}

TEST(GraphSetup, ClearViewportTouchesOnlyTheViewport) {
  StartGraphics();
  g::SetFillStyle(g::SolidFill, 9);
  g::Bar(0, 0, 9, 5);
  // No clipping, exclusive-or mode and a hatch fill are set to show that clearing depends on none
  // of them: the 5 x 3 viewport becomes colour 0.
  g::SetViewPort(2, 1, 6, 3, false);
  g::SetWriteMode(g::XorPut);
  g::SetFillStyle(g::HatchFill, 4);
  g::ClearViewPort();
  EXPECT_EQ(Picture(0, 0, 9, 5),
            "9999999999\n"
            "99.....999\n"
            "99.....999\n"
            "99.....999\n"
            "9999999999\n"
            "9999999999\n");
  g::ClearDevice();
  EXPECT_EQ(graph_test::CountPixels(0), 640 * 350);
  EXPECT_EQ(g::GetViewSettings().left, 2) << "clearing the device keeps the viewport";
}

TEST(GraphSetup, PaletteEntriesRecolourPixelsOnTheScreen) {
  StartGraphics();
  g::PutPixel(5, 5, 6);
  const uint32_t brown = scanned_dot(5, 5);
  g::PutPixel(6, 6, 15);
  // 63 is the default colour of entry 15, so both dots must now look the same.
  g::SetPalette(6, 63);
  EXPECT_NE(scanned_dot(5, 5), brown);
  EXPECT_EQ(scanned_dot(5, 5), scanned_dot(6, 6)) << "entry 6 shows EGA colour 63 like entry 15";
  EXPECT_EQ(ScreenPixel(5, 5), 6) << "the pixel value stays";
  // Entries run from 0 to 15 and colours from 0 to 63; one past either end is refused, and entry 1
  // keeps its value.
  g::SetPalette(16, 1);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  g::SetPalette(1, 64);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  EXPECT_EQ(g::GetPalette().colors[1], 1);

  g::PaletteType all = g::GetDefaultPalette();
  all.colors[0] = 1;   // the background becomes blue
  all.colors[6] = -1;  // left as it is
  g::SetAllPalette(all);
  EXPECT_EQ(g::GetPalette().colors[0], 1);
  EXPECT_EQ(g::GetPalette().colors[6], 63);
  all.colors[3] = 70;
  g::SetAllPalette(all);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  EXPECT_EQ(g::GetPalette().colors[3], 3) << "a bad entry refuses the whole palette";
}

}  // namespace

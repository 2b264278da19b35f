// Lines, styles, thickness, write modes, rectangles and polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graph_test_support.h"
#include "pc/graph/graph.h"

namespace g = pc::graph;
using graph_test::Picture;
using graph_test::ScreenPixel;
using graph_test::StartGraphics;

namespace {

// Drives the line, rectangle and polyline calls of pc::graph and compares the pixels they leave
// with pictures or, for random lines, with a model computed here. Each test begins with
// StartGraphics, which puts colour, style, write mode and viewport back to their defaults. Drawing
// calls take coordinates relative to the viewport, while Picture and ReadScreen work in screen
// coordinates. A picture has one character per pixel, the colour as a hexadecimal digit or a dot
// for 0, so F is the default colour 15.
TEST(GraphLines, BresenhamFromTheFirstEndPointWithBothEnds) {
  StartGraphics();
  g::Line(0, 0, 7, 3);
  EXPECT_EQ(Picture(0, 0, 7, 3),
            "FF......\n"
            "..FF....\n"
            "....FF..\n"
            "......FF\n");
  g::ClearDevice();
  g::SetColor(2);
  g::Line(3, 7, 0, 0);  // steep, drawn upwards
  EXPECT_EQ(Picture(0, 0, 3, 7),
            "2...\n"
            "2...\n"
            ".2..\n"
            ".2..\n"
            "..2.\n"
            "..2.\n"
            "...2\n"
            "...2\n");
  g::ClearDevice();
  g::Line(4, 4, 4, 4);
  EXPECT_EQ(graph_test::CountPixels(2), 1) << "a zero-length line is one pixel";
}

// Random lines in every direction and length, style, thickness and write
// mode, some inside the viewport and some reaching past it, against the
// pixels of the plain per-pixel algorithm: Bresenham from the first end
// point, the style word from bit 15, thick lines widened across the major
// axis, pixels outside the viewport dropped, exclusive-or toggling.
TEST(GraphLines, RandomLinesMatchThePerPixelAlgorithm) {
  StartGraphics();
  // Both corners belong to the viewport, in screen coordinates. The start points below run from
  // -10 to 259 across and -10 to 169 down relative to it, so some lines begin outside its 251 x
  // 161 pixels.
  constexpr int Left = 50, Top = 40, Right = 300, Bottom = 200;  // the viewport
  g::SetViewPort(Left, Top, Right, Bottom, true);
  // The model is not cleared between lines and is compared once at the end, so exclusive-or works
  // on whatever the earlier lines left.
  std::vector<uint8_t> model(640 * 350, 0);
  uint32_t seed = 3;
  auto next = [&seed](int below) {
    // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same lines on every run.
    // The first step turns 3 into 3310558080, whose upper half is 50515, and next(5) returns 0.
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(below));
  };
  const uint16_t words[5] = {0xFFFF, 0x3333, 0x1E3F, 0x1F1F, 0xB5C1};
  for (int n = 0; n < 600; ++n) {
    const int style = next(5), thick = next(4) == 0 ? g::ThickWidth : g::NormalWidth, colour = 1 + next(15);
    const bool exclusive = next(3) == 0;
    const int x0 = next(270) - 10, y0 = next(180) - 10;
    const int reach = next(5) == 0 ? 200 : 20;
    const int x1 = x0 + next(2 * reach + 1) - reach, y1 = y0 + next(2 * reach + 1) - reach;
    g::SetLineStyle(style, words[4], thick);
    g::SetWriteMode(exclusive ? g::XorPut : g::CopyPut);
    g::SetColor(colour);
    g::Line(x0, y0, x1, y1);
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    // An exact diagonal counts as x-major, so its thick form widens vertically.
    const bool x_major = dx >= dy;
    const int major = std::max(dx, dy), minor = std::min(dx, dy);
    // A thick line is three copies offset by -1, 0 and 1 across the major axis. The copies never
    // share a pixel, so exclusive-or toggles each one once.
    for (int across = thick == g::ThickWidth ? -1 : 0; across <= (thick == g::ThickWidth ? 1 : 0); ++across) {
      int x = x0 + Left + (x_major ? 0 : across), y = y0 + Top + (x_major ? across : 0), d = 2 * minor - major;
      for (int i = 0; i <= major; ++i) {
        // Points can lie far off the screen, so this test also keeps the index into the model in
        // range. The counter i still advances for dropped pixels, which keeps the style pattern in
        // phase.
        const bool inside = x >= Left && x <= Right && y >= Top && y <= Bottom;
        if ((words[style] & (0x8000 >> (i % 16))) && inside) {
          uint8_t& pixel = model[size_t(y * 640 + x)];
          pixel = uint8_t(exclusive ? pixel ^ colour : colour);
        }
        // A tie, d equal to 0, already steps the minor axis. For (0,0) to (7,3) d runs -1, 5, -3,
        // 3, -5, 1, -7, -1, so y grows after x = 1, 3 and 5.
        if (d >= 0) {
          (x_major ? y : x) += x_major ? sy : sx;
          d -= 2 * major;
        }
        d += 2 * minor;
        (x_major ? x : y) += x_major ? sx : sy;
      }
    }
  }
  const std::vector<uint8_t> screen = graph_test::ReadScreen();
  for (size_t i = 0; i < model.size(); ++i)
    ASSERT_EQ(screen[i], model[i]) << "at " << i % 640 << "," << i / 640;
}

// Each row is 18 pixels, two more than the pattern has bits, so the last two characters show it
// starting again at bit 15. The predefined styles are given pattern 0 and still draw, so only the
// user style reads it.
TEST(GraphLines, StylesStartAtTheFirstPixelWithBit15) {
  StartGraphics();
  struct Case {
    int style;
    uint16_t pattern;
    const char* row;
  } cases[] = {
      {g::SolidLine, 0, "FFFFFFFFFFFFFFFFFF\n"},
      {g::DottedLine, 0, "..FF..FF..FF..FF..\n"},
      {g::CenterLine, 0, "...FFFF...FFFFFF..\n"},
      {g::DashedLine, 0, "...FFFFF...FFFFF..\n"},
      {g::UserBitLine, 0xF00F, "FFFF........FFFFFF\n"},
  };
  for (const Case& c : cases) {
    g::ClearDevice();
    g::SetLineStyle(c.style, c.pattern, g::NormalWidth);
    g::Line(0, 0, 17, 0);
    EXPECT_EQ(Picture(0, 0, 17, 0), c.row) << "style " << c.style;
  }
  // Backwards the pattern starts at the right-hand end.
  g::ClearDevice();
  g::SetLineStyle(g::DashedLine, 0, g::NormalWidth);
  g::Line(17, 0, 0, 0);
  EXPECT_EQ(Picture(0, 0, 17, 0), "..FFFFF...FFFFF...\n");
}

TEST(GraphLines, ThickLinesWidenAcrossTheirMajorAxisOnly) {
  StartGraphics();
  g::SetLineStyle(g::SolidLine, 0, g::ThickWidth);
  g::Line(1, 1, 6, 1);
  g::Line(9, 1, 9, 4);
  // Spans 3 across and 2 down, so it is x-major and each column is three pixels high, centred on
  // rows 1, 2, 2 and 3.
  g::Line(12, 1, 15, 3);
  EXPECT_EQ(Picture(0, 0, 16, 5),
            ".FFFFFF.....F....\n"
            ".FFFFFF.FFF.FFF..\n"
            ".FFFFFF.FFF.FFFF.\n"
            "........FFF..FFF.\n"
            "........FFF....F.\n"
            ".................\n");
  // A patterned thick line: the cross-section only where the bit is set.
  g::ClearDevice();
  g::SetLineStyle(g::DottedLine, 0, g::ThickWidth);
  g::Line(0, 1, 7, 1);
  EXPECT_EQ(Picture(0, 0, 7, 2),
            "..FF..FF\n"
            "..FF..FF\n"
            "..FF..FF\n");
}

TEST(GraphLines, RefusedLineSettingsChangeNothing) {
  StartGraphics();
  g::SetLineStyle(g::DashedLine, 0, g::ThickWidth);
  for (int thickness : {0, 2, 4}) {
    // Solid is a valid style, so only the thickness is refused here; the checks at the end show
    // that the style was not stored either.
    g::SetLineStyle(g::SolidLine, 0, thickness);
    EXPECT_EQ(g::GraphResult(), g::GraphError);
  }
  g::SetLineStyle(5, 0, g::NormalWidth);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  EXPECT_EQ(g::GetLineSettings().style, g::DashedLine);
  EXPECT_EQ(g::GetLineSettings().thickness, g::ThickWidth);
}

TEST(GraphLines, ExclusiveOrDrawsTwiceToRestore) {
  StartGraphics();
  g::SetFillStyle(g::SolidFill, 5);
  g::Bar(0, 0, 9, 0);
  g::SetWriteMode(g::XorPut);
  g::SetColor(3);
  // 5 xor 3 is 6, and 6 xor 3 is 5 again, so the second line brings the bar back.
  g::Line(0, 0, 9, 0);
  EXPECT_EQ(Picture(0, 0, 9, 0), "6666666666\n");
  g::Line(0, 0, 9, 0);
  EXPECT_EQ(Picture(0, 0, 9, 0), "5555555555\n");
  // Modes beyond exclusive-or: even ones copy, odd ones exclusive-or,
  // others leave the mode.
  g::SetWriteMode(g::OrPut);
  EXPECT_EQ(g::GetWriteMode(), g::CopyPut);
  g::SetWriteMode(g::AndPut);
  EXPECT_EQ(g::GetWriteMode(), g::XorPut);
  g::SetWriteMode(7);
  EXPECT_EQ(g::GetWriteMode(), g::XorPut);
}

TEST(GraphLines, RectangleDrawsEachCornerOnceInAnyCornerOrder) {
  StartGraphics();
  // In exclusive-or mode a pixel drawn twice would go back to 0, so the full corners prove that
  // the sides do not overlap.
  g::SetWriteMode(g::XorPut);
  g::SetColor(12);
  g::Rectangle(5, 3, 0, 0);
  EXPECT_EQ(Picture(0, 0, 6, 4),
            "CCCCCC.\n"
            "C....C.\n"
            "C....C.\n"
            "CCCCCC.\n"
            ".......\n");
  g::ClearDevice();
  g::Rectangle(1, 1, 4, 1);  // flat: one line, not erased by its double
  g::Rectangle(1, 3, 1, 5);  // thin
  EXPECT_EQ(Picture(0, 0, 5, 5),
            "......\n"
            ".CCCC.\n"
            "......\n"
            ".C....\n"
            ".C....\n"
            ".C....\n");
}

TEST(GraphLines, ClippedLinesKeepThePixelsAndPhaseOfTheWholeLine) {
  StartGraphics();
  g::SetViewPort(4, 2, 11, 5, true);
  g::SetLineStyle(g::DottedLine, 0, g::NormalWidth);
  g::Line(-4, 0, 13, 0);  // starts outside: pattern counted from x = -4
  g::SetLineStyle(g::SolidLine, 0, g::NormalWidth);
  g::Line(-10, -10, 30, 30);
  EXPECT_EQ(Picture(0, 0, 15, 7),
            "................\n"
            "................\n"
            "....F.FF..FF....\n"
            ".....F..........\n"
            "......F.........\n"
            ".......F........\n"
            "................\n"
            "................\n");
  g::SetViewPort(4, 2, 11, 5, false);  // no clipping: the screen's edge only
  g::Line(-2, 4, 20, 4);
  EXPECT_EQ(Picture(0, 6, 15, 6), "..FFFFFFFFFFFFFF\n");
}

TEST(GraphLines, PolylineEndsAFigureWhereItClosesAndSkipsTheNextSegment) {
  StartGraphics();
  // Two squares in one point list: the segment from the first square's
  // closing point to the second's start is not drawn.
  const g::PointType points[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {6, 0}, {9, 0}, {9, 3}, {6, 3}, {6, 0}};
  g::DrawPoly(10, points);
  EXPECT_EQ(Picture(0, 0, 9, 3),
            "FFFF..FFFF\n"
            "F..F..F..F\n"
            "F..F..F..F\n"
            "FFFF..FFFF\n");
  g::ClearDevice();
  const g::PointType open[] = {{0, 0}, {5, 0}, {5, 2}};
  g::DrawPoly(3, open);
  g::DrawPoly(1, open);
  g::DrawPoly(0, nullptr);
  EXPECT_EQ(Picture(0, 0, 5, 2),
            "FFFFFF\n"
            ".....F\n"
            ".....F\n");
}

TEST(GraphLines, LineToAndLineRelMoveTheCurrentPosition) {
  StartGraphics();
  g::SetViewPort(10, 10, 100, 100, true);
  g::MoveTo(0, 0);
  g::LineTo(3, 0);
  g::LineRel(0, 2);
  // The position is relative to the viewport, so x is 3 although the pixel is in screen column 13.
  EXPECT_EQ(g::GetX(), 3);
  EXPECT_EQ(g::GetY(), 2);
  g::Line(0, 2, 1, 2);
  EXPECT_EQ(g::GetX(), 3) << "line leaves the current position";
  EXPECT_EQ(Picture(10, 10, 13, 12),
            "FFFF\n"
            "...F\n"
            "FF.F\n");
}

}  // namespace

// Fill patterns, bars, filled polygons and flood fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graph_test_support.h"
#include "pc/graph/graph.h"

namespace g = pc::graph;
using graph_test::Picture;
using graph_test::ScreenPixel;
using graph_test::StartGraphics;

namespace {

// The rows as the library documents them: bit 7 leftmost, row 0 on top.
const uint8_t kPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
};

bool pattern_bit(const uint8_t* rows, int x, int y) { return rows[y & 7] & (0x80 >> (x & 7)); }

TEST(GraphFills, EveryPatternIsOpaqueAndAlignedToTheScreen) {
  StartGraphics();
  // A viewport at an odd origin: the pattern still follows screen x and y.
  g::SetViewPort(3, 5, 300, 300, true);
  for (int p = 0; p < 12; ++p) {
    g::SetFillStyle(g::SolidFill, 9);
    g::Bar(0, 0, 20, 10);
    g::SetFillStyle(p, 6);
    g::Bar(1, 1, 19, 9);
    for (int y = 5; y <= 15; ++y) {
      for (int x = 3; x <= 23; ++x) {
        const bool inside = x >= 4 && x <= 22 && y >= 6 && y <= 14;
        const int expected = !inside ? 9 : pattern_bit(kPatterns[p], x, y) ? 6 : 0;
        ASSERT_EQ(ScreenPixel(x, y), expected) << "pattern " << p << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(std::vector<uint8_t>(g::PredefinedFillPattern(p), g::PredefinedFillPattern(p) + 8),
              std::vector<uint8_t>(kPatterns[p], kPatterns[p] + 8));
  }
}

// Many bars at random places and widths (one pixel to many bytes, every
// bit offset at both edges), overlapping, in every pattern and colour:
// each pixel ends in the colour of the last bar over it, by the pattern.
TEST(GraphFills, RandomBarsMatchThePerPixelPicture) {
  StartGraphics();
  constexpr int W = 200, H = 60;
  std::vector<uint8_t> model(W * H, 0);
  uint32_t seed = 77;
  auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(below));
  };
  for (int n = 0; n < 400; ++n) {
    const int left = next(W), top = next(H);
    const int right = std::min(W - 1, left + (next(4) == 0 ? next(W) : next(20)));
    const int bottom = std::min(H - 1, top + next(6));
    const int pattern = next(12), colour = next(16);
    g::SetFillStyle(pattern, colour);
    g::Bar(left, top, right, bottom);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        model[size_t(y * W + x)] = uint8_t(pattern_bit(kPatterns[pattern], x, y) ? colour : 0);
  }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(ScreenPixel(x, y), model[size_t(y * W + x)]) << x << "," << y;
}

TEST(GraphFills, BarsCopyWhateverTheWriteModeAndTakeCornersInAnyOrder) {
  StartGraphics();
  g::SetFillStyle(g::SolidFill, 7);
  g::Bar(0, 0, 3, 1);
  g::SetWriteMode(g::XorPut);
  g::SetFillStyle(g::SolidFill, 2);
  g::Bar(5, 2, 2, 0);
  EXPECT_EQ(Picture(0, 0, 6, 3),
            "772222.\n"
            "772222.\n"
            "..2222.\n"
            ".......\n");
}

TEST(GraphFills, UserPatternAndItsStyleNumber) {
  StartGraphics();
  const uint8_t rows[8] = {0xF0, 0x0F, 0, 0, 0, 0, 0, 0};
  g::SetFillPattern(rows, 4);
  EXPECT_EQ(g::GetFillSettings().pattern, g::UserFill);
  g::Bar(0, 0, 7, 2);
  g::SetFillStyle(g::SolidFill, 1);
  g::SetFillStyle(g::UserFill, 5);  // the stored rows again, in colour 5
  g::Bar(8, 0, 15, 1);
  EXPECT_EQ(Picture(0, 0, 15, 2),
            "4444....5555....\n"
            "....4444....5555\n"
            "................\n");
  g::SetFillStyle(13, 1);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  g::SetFillStyle(g::SolidFill, 16);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  EXPECT_EQ(g::GetFillSettings().pattern, g::UserFill);
  EXPECT_EQ(g::GetFillSettings().colour, 5);
}

TEST(GraphFills, FilledPolygonIsEvenOddWithItsOutlineOnTop) {
  StartGraphics();
  g::SetColor(14);
  g::SetFillStyle(g::SolidFill, 1);
  const g::PointType triangle[] = {{0, 0}, {8, 0}, {0, 8}, {0, 0}};
  g::FillPoly(4, triangle);
  graph_test::ExpectGolden("fillpoly_triangle", 0, 0, 9, 9);
  g::ClearDevice();
  // A five-pointed star drawn in one stroke: its centre is crossed twice
  // and stays empty, its points are filled.
  const g::PointType star[] = {{20, 0}, {32, 36}, {1, 14}, {39, 14}, {8, 36}, {20, 0}};
  g::SetColor(15);
  g::FillPoly(6, star);
  EXPECT_EQ(ScreenPixel(20, 20), 0);
  EXPECT_EQ(ScreenPixel(20, 8), 1);
  EXPECT_EQ(ScreenPixel(8, 15), 1);
  graph_test::ExpectGolden("fillpoly_star", 0, 0, 40, 37);
}

TEST(GraphFills, FloodFillStopsAtTheBorderColourOnly) {
  StartGraphics();
  g::SetColor(4);
  g::Rectangle(0, 0, 12, 8);
  g::SetColor(2);  // another colour inside is filled over
  g::Line(3, 2, 9, 2);
  g::SetColor(4);  // a diagonal in the border colour holds a 4-connected fill
  g::Line(6, 4, 8, 6);
  g::Line(6, 4, 4, 6);
  g::Line(4, 6, 8, 6);
  g::SetFillStyle(g::SolidFill, 11);
  g::FloodFill(2, 6, 4);
  EXPECT_EQ(Picture(0, 0, 12, 8),
            "4444444444444\n"
            "4BBBBBBBBBBB4\n"
            "4BBBBBBBBBBB4\n"
            "4BBBBBBBBBBB4\n"
            "4BBBBB4BBBBB4\n"
            "4BBBB4.4BBBB4\n"
            "4BBB44444BBB4\n"
            "4BBBBBBBBBBB4\n"
            "4444444444444\n");
}

TEST(GraphFills, FloodFillWithAPatternAndEdgeCases) {
  StartGraphics();
  g::SetColor(15);
  g::Circle(100, 100, 40);
  g::Rectangle(90, 95, 110, 105);  // a hole inside
  g::SetFillStyle(g::XHatchFill, 3);
  g::FloodFill(100, 70, 15);
  graph_test::ExpectGolden("floodfill_pattern", 55, 65, 145, 135);
  EXPECT_EQ(ScreenPixel(100, 100), 0) << "the hole stays";
  // A seed on the border fills nothing; a seed outside the viewport neither.
  const int filled = graph_test::CountPixels(0);
  g::FloodFill(60, 100, 15);
  g::SetViewPort(0, 0, 50, 50, true);
  g::FloodFill(100, 100, 15);
  EXPECT_EQ(graph_test::CountPixels(0), filled);
  // An open area is filled up to the viewport's edges, clip flag or not.
  g::SetViewPort(200, 200, 219, 209, false);
  g::SetFillStyle(g::SolidFill, 9);
  g::FloodFill(5, 5, 15);
  EXPECT_EQ(graph_test::CountPixels(9), 20 * 10);
}

}  // namespace

// Arguments far out of range: nothing may crash, hang or touch memory
// outside the screen and the buffers given.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "graph_test_support.h"
#include "pc/graph/graph.h"

namespace g = pc::graph;
using graph_test::StartGraphics;

namespace {

TEST(GraphBadInput, FarCoordinatesAndRadii) {
  StartGraphics();
  // The values include both ends of the 16-bit and int ranges and points just on and off the
  // screen. Each is paired with every other and itself.
  const int far[] = {INT_MIN, -100000, -32768, -1, 0, 639, 32767, 100000, INT_MAX};
  for (int a : far) {
    for (int b : far) {
      g::Line(a, b, b, a);
      g::Rectangle(a, b, a / 2, 5);
      g::Bar(a, a, b, b);
      g::PutPixel(a, b, 3);
      g::Circle(a, b, b);
      g::Arc(100, 100, a, b, 40);
      g::Ellipse(a, 100, 0, 360, b, a);
      g::FillEllipse(320, 175, a, b);
      g::PieSlice(320, 175, a, b, 60);
      g::Sector(a, b, 0, 270, 30, 40);
      g::FloodFill(a, b, 15);
      g::GetPixel(a, b);
      g::MoveTo(a, b);
      // The new position is the sum a + b, which for INT_MAX twice lies beyond the range of int.
      g::LineRel(b, a);
    }
  }
  // Inverted corners must be refused with an error, which also shows that the library still
  // answers after the loop.
  g::SetViewPort(100, 100, 50, 50, true);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  SUCCEED();
}

TEST(GraphBadInput, PolygonsOfAnyVertexCount) {
  StartGraphics();
  // With a count of 0 the null pointer must not be read.
  g::FillPoly(0, nullptr);
  const g::PointType one[] = {{5, 5}};
  g::FillPoly(1, one);
  g::DrawPoly(1, one);
  std::vector<g::PointType> many(5000);
  // Vertices spread over x -380..1019 and y -275..624, past every side of the screen. Vertex 1,
  // for example, is (539, 54).
  for (size_t i = 0; i < many.size(); ++i)
    many[i] = {int((i * 7919) % 1400) - 380, int((i * 104729) % 900) - 275};
  g::FillPoly(int(many.size()), many.data());
  g::DrawPoly(int(many.size()), many.data());
  SUCCEED();
}

TEST(GraphBadInput, ImagesOfInvertedHugeOrBrokenShape) {
  StartGraphics();
  EXPECT_EQ(g::ImageSize(10, 10, 0, 0), g::ImageSize(0, 0, 10, 10));
  // Four header bytes, four planes and two closing bytes: 2591 pixels need (2591 + 7) / 8 = 324
  // bytes a row in each plane.
  EXPECT_EQ(g::ImageSize(-1295, -1295, 1295, 1295), 4u + 4 * 2591 * 324 + 2);
  // A width cut to 65536 pixels takes 8192 bytes a row.
  EXPECT_EQ(g::ImageSize(INT_MIN, 0, INT_MAX, 0), 4u + 4 * 1 * 8192 + 2) << "sides cut to 16 bits";
  std::vector<uint8_t> big(g::ImageSize(-1295, -1295, 1295, 1295));
  EXPECT_TRUE(g::GetImage(1295, 1295, -1295, -1295, big.data(), big.size()));
  g::PutImage(-1000, -1000, big.data(), big.size(), g::XorPut);
  // Random bytes as an image: any header, any length.
  std::vector<uint8_t> noise(3000);
  uint32_t seed = 12345;
  for (int round = 0; round < 200; ++round) {
    // The fixed seed and wrapping unsigned arithmetic give the same bytes on every run, so a
    // failure can be repeated.
    for (uint8_t& b : noise) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    // Lengths run from 0 to 2999, so a buffer may end inside its header or a row.
    const size_t length = seed % noise.size();
    g::PutImage(int(seed % 700) - 30, int(seed % 400) - 30, noise.data(), length, int(seed % 7) - 1);
  }
  SUCCEED();
}

}  // namespace

namespace {

TEST(GraphBadInput, TextOfAnySizeLengthAndPlace) {
  StartGraphics();
  const std::string long_text(9000, 'W');
  const std::string all_codes = [] {
    std::string s;
    // Appending one code at a time keeps the zero byte as part of the string.
    for (int c = 0; c < 256; ++c) s += char(c);
    return s;
  }();
  for (int font = -1; font <= 12; ++font) {
    for (int size : {-5, 0, 1, 10, 35}) {
      for (int direction : {0, 1, 2}) {
        g::SetTextStyle(font, direction, size);
        for (int h = 0; h < 3; ++h) {
          // Pairs the two settings as 0 and 2, 1 and 1, 2 and 0.
          g::SetTextJustify(h, 2 - h);
          g::OutTextXY(INT_MIN, INT_MAX, long_text);
          g::OutTextXY(-30000, 100, long_text);
          g::OutTextXY(300, 170, all_codes);
          g::OutTextXY(630, 340, "");
          g::TextWidth(long_text);
        }
      }
    }
  }
  // No text is drawn between these two calls, so this one only has to survive zeros and a negative
  // value.
  g::SetUserCharSize(0, 0, -1, 0);
  g::SetUserCharSize(INT_MAX, 1, INT_MAX, 1);
  g::SetTextStyle(g::GothicFont, g::HorizDir, 0);
  g::OutTextXY(10, 10, long_text);
  SUCCEED();
}

}  // namespace

// Circles, arcs, ellipses, pie slices and sectors.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "graph_test_support.h"
#include "pc/graph/graph.h"

namespace g = pc::graph;
using graph_test::Picture;
using graph_test::ScreenPixel;
using graph_test::StartGraphics;

namespace {

// The sides start inverted, so the first matching pixel sets all four. With no match, count stays
// 0 and the sides keep their INT_MAX and INT_MIN starts.
struct Extent {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, count = 0;
};

// Scans the region with both ends included, in screen coordinates whatever the viewport, since
// ScreenPixel reads the planes directly.
Extent extent_of(int colour, int x0, int y0, int x1, int y1) {
  Extent e;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (ScreenPixel(x, y) == colour) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        ++e.count;
      }
  return e;
}

TEST(GraphArcs, CirclesUseTheAspectRatioTruncated) {
  StartGraphics();
  // A ratio of 0.775 fits all four rows: 7.75, 15.5, 38.75 and 77.5 lose their fractions, where
  // rounding to nearest would give 8, 16, 39 and 78.
  struct Case {
    int radius, y_radius;
  } cases[] = {{10, 7}, {20, 15}, {50, 38}, {100, 77}};
  for (const Case& c : cases) {
    g::ClearDevice();
    g::Circle(320, 175, c.radius);
    // The window is wider than the largest circle (220..420 by 98..252), so an outline that grew
    // too big would still be measured and fail.
    const Extent e = extent_of(15, 200, 50, 440, 300);
    EXPECT_EQ(e.left, 320 - c.radius);
    EXPECT_EQ(e.right, 320 + c.radius);
    EXPECT_EQ(e.top, 175 - c.y_radius);
    EXPECT_EQ(e.bottom, 175 + c.y_radius);
  }
  g::ClearDevice();
  g::Circle(50, 50, 20);
  graph_test::ExpectGolden("circle_20", 28, 33, 72, 67);
}

TEST(GraphArcs, OutlinesAreSolidAndCopyAtNormalWidth) {
  StartGraphics();
  g::Circle(50, 50, 20);
  const int solid = graph_test::CountPixels(15);
  g::ClearDevice();
  g::SetLineStyle(g::DottedLine, 0, g::NormalWidth);
  g::SetWriteMode(g::XorPut);
  g::Circle(50, 50, 20);
  // If the write mode applied here, this second circle would erase the first; if the dotted style
  // did, fewer pixels would be set. An unchanged count rules out both.
  g::Circle(50, 50, 20);
  EXPECT_EQ(graph_test::CountPixels(15), solid);
  // Thick outlines follow the write mode: twice in exclusive-or is nothing.
  g::ClearDevice();
  // The write mode is still XorPut from above, and the check for 0 below depends on that.
  g::SetLineStyle(g::SolidLine, 0, g::ThickWidth);
  g::Circle(50, 50, 20);
  EXPECT_GT(graph_test::CountPixels(15), 2 * solid);
  g::Circle(50, 50, 20);
  EXPECT_EQ(graph_test::CountPixels(15), 0);
}

TEST(GraphArcs, ArcsRunCounterClockwiseAndWrapPastZero) {
  StartGraphics();
  g::Arc(100, 100, 0, 90, 30);
  Extent e = extent_of(15, 0, 0, 200, 200);
  EXPECT_EQ(e.left, 100);
  EXPECT_EQ(e.right, 130);
  // Screen y grows downwards, so 90 degrees lies above the centre: 30 * 0.775 = 23.25, cut to 23,
  // gives row 77.
  EXPECT_EQ(e.top, 100 - 23);
  EXPECT_EQ(e.bottom, 100);
  g::ArcCoordsType a = g::GetArcCoords();
  EXPECT_EQ(a.x, 100);
  EXPECT_EQ(a.x_start, 130);
  EXPECT_EQ(a.y_start, 100);
  EXPECT_EQ(a.x_end, 100);
  EXPECT_EQ(a.y_end, 77);
  g::ClearDevice();
  g::Arc(100, 100, 315, 45, 30);  // through 0: the right-hand part only
  e = extent_of(15, 0, 0, 200, 200);
  // At 45 degrees the outline is 30 * cos 45 = 21.2 pixels right of the centre. An arc run the
  // long way round would reach x = 70.
  EXPECT_GE(e.left, 100 + 21);
  EXPECT_EQ(e.right, 130);
  g::ClearDevice();
  g::Arc(100, 100, 45, 45, 30);
  EXPECT_EQ(graph_test::CountPixels(15), 0) << "equal angles draw nothing";
}

TEST(GraphArcs, SmallAndNegativeRadii) {
  StartGraphics();
  g::Circle(10, 10, 0);
  EXPECT_EQ(graph_test::CountPixels(15), 0);
  // No clearing is needed before this circle because radius 0 left the screen empty. Radius 1
  // still gives one pixel although its vertical radius, 0.775, truncates to 0.
  g::Circle(10, 10, 1);
  EXPECT_EQ(graph_test::CountPixels(15), 1);
  g::ClearDevice();
  g::Circle(100, 100, -20);
  // Only the number of pixels is compared between the two signs, not their positions.
  const int negative = graph_test::CountPixels(15);
  g::ClearDevice();
  g::Circle(100, 100, 20);
  EXPECT_EQ(graph_test::CountPixels(15), negative);
}

TEST(GraphArcs, FilledFiguresGolden) {
  StartGraphics();
  g::SetColor(14);
  g::SetFillStyle(g::SolidFill, 4);
  g::PieSlice(40, 40, 30, 150, 30);
  graph_test::ExpectGolden("pieslice", 8, 14, 72, 44);
  g::ClearDevice();
  g::SetFillStyle(g::LtSlashFill, 2);
  g::FillEllipse(40, 30, 30, 15);
  graph_test::ExpectGolden("fillellipse", 8, 13, 72, 47);
  g::ClearDevice();
  g::SetFillStyle(g::SolidFill, 1);
  g::Sector(40, 30, 200, 20, 30, 20);  // through 0: the lower part
  graph_test::ExpectGolden("sector", 8, 8, 72, 52);
  g::ClearDevice();
  g::Ellipse(40, 30, 90, 270, 30, 20);
  graph_test::ExpectGolden("ellipse_arc", 8, 8, 72, 52);
}

}  // namespace

namespace {

// Every kind of figure on one screen, for looking at: build/graph_shapes.png.
TEST(GraphArcs, ShapesScreenshot) {
  // The figures carry no expectations of their own; the result is the saved picture.
  StartGraphics();
  for (int p = 0; p < 12; ++p) {
    g::SetFillStyle(p, p + 1);
    g::Bar(10 + p * 52, 10, 55 + p * 52, 50);
    g::SetColor(15);
    g::Rectangle(10 + p * 52, 10, 55 + p * 52, 50);
  }
  for (int s = 0; s < 5; ++s) {
    g::SetColor(9 + s);
    g::SetLineStyle(s, 0xF0C3, g::NormalWidth);
    g::Line(10, 65 + s * 8, 300, 65 + s * 8);
    g::SetLineStyle(s, 0xF0C3, g::ThickWidth);
    g::Line(330, 65 + s * 8, 630, 75 + s * 8);
  }
  g::SetLineStyle(g::SolidLine, 0, g::NormalWidth);
  g::SetColor(14);
  g::SetFillStyle(g::SolidFill, 4);
  g::PieSlice(70, 170, 30, 300, 50);
  g::SetFillStyle(g::InterleaveFill, 2);
  g::FillEllipse(200, 170, 55, 35);
  g::SetFillStyle(g::HatchFill, 3);
  g::Sector(330, 170, 45, 315, 60, 40);
  g::SetColor(11);
  g::Circle(460, 170, 50);
  g::Arc(460, 170, 0, 180, 35);
  g::Ellipse(570, 170, 90, 360, 50, 30);
  const g::PointType star[] = {{80, 230}, {115, 335}, {25, 270}, {135, 270}, {45, 335}, {80, 230}};
  g::SetColor(15);
  g::SetFillStyle(g::LtBkSlashFill, 13);
  g::FillPoly(6, star);
  // Colour 10 draws both the circle and its diameter, and is the border given to both flood fills.
  // The seeds at rows 260 and 300 lie on either side of the line at 285, so each half gets its own
  // pattern.
  g::SetColor(10);
  g::Circle(250, 285, 50);
  g::Line(200, 285, 300, 285);
  g::SetFillStyle(g::CloseDotFill, 12);
  g::FloodFill(250, 260, 10);
  g::SetFillStyle(g::SlashFill, 9);
  g::FloodFill(250, 300, 10);
  std::vector<uint8_t> image(g::ImageSize(150, 240, 350, 330));
  g::GetImage(150, 240, 350, 330, image.data(), image.size());
  // The target, 400..600 by 245..335, is still blank, so exclusive-or leaves the image's own
  // colours.
  g::PutImage(400, 245, image.data(), image.size(), g::XorPut);
  graph_test::SaveScreenshot("graph_shapes");
}

}  // namespace

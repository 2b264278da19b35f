// Image size, the image format, getting and putting images in every mode.
#include <gtest/gtest.h>

#include <vector>

#include "graph_test_support.h"
#include "pc/graph/graph.h"

namespace g = pc::graph;
using graph_test::Picture;
using graph_test::ScreenPixel;
using graph_test::StartGraphics;

namespace {

std::vector<uint8_t> get_image(int l, int t, int r, int b) {
  std::vector<uint8_t> image(g::ImageSize(l, t, r, b));
  EXPECT_TRUE(g::GetImage(l, t, r, b, image.data(), image.size()));
  return image;
}

// Images of random pixels, got from and put at random places (every bit
// offset, narrow and wide, partly outside the viewport) in every write
// mode: each pixel inside the viewport becomes the mode's combination of
// the image's pixel and the screen's, and nothing outside changes.
TEST(GraphImages, RandomPutsCombineEachPixelByTheMode) {
  StartGraphics();
  uint32_t seed = 11;
  auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(below));
  };
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 240; ++x) g::PutPixel(x, y, next(16));
  const int ops[] = {g::CopyPut, g::XorPut, g::OrPut, g::AndPut, g::NotPut};
  for (int n = 0; n < 60; ++n) {
    const int w = 1 + (next(3) == 0 ? next(60) : next(12)), h = 1 + next(8);
    const int sx = next(240 - w), sy = next(120 - h);
    g::SetViewPort(0, 0, 639, 349, true);
    const std::vector<uint8_t> image = get_image(sx, sy, sx + w - 1, sy + h - 1);
    std::vector<int> source(size_t(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) source[size_t(y * w + x)] = ScreenPixel(sx + x, sy + y);
    const std::vector<uint8_t> before = graph_test::ReadScreen();
    const int op = ops[next(5)];
    // A viewport from (20, 10) to (200, 100); the image may reach past it.
    g::SetViewPort(20, 10, 200, 100, true);
    const int dx = next(200) - 10, dy = next(100) - 5;
    g::PutImage(dx, dy, image.data(), image.size(), op);
    const std::vector<uint8_t> after = graph_test::ReadScreen();
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 240; ++x) {
        const int ix = x - 20 - dx, iy = y - 10 - dy;
        const bool covered = x >= 20 && x <= 200 && y >= 10 && y <= 100 && ix >= 0 && ix < w && iy >= 0 && iy < h;
        const int old = before[size_t(y * 640 + x)];
        int expected = old;
        if (covered) {
          const int p = source[size_t(iy * w + ix)];
          expected = op == g::XorPut ? (old ^ p) : op == g::OrPut ? (old | p) : op == g::AndPut ? (old & p)
                     : op == g::NotPut ? (~p & 15) : p;
        }
        ASSERT_EQ(after[size_t(y * 640 + x)], expected) << "put " << n << " mode " << op << " at " << x << "," << y;
      }
    }
  }
}

TEST(GraphImages, FormatIsSidesMinusOneThenPlanesThreeToZeroPerRow) {
  StartGraphics();
  g::PutPixel(0, 0, 0x9);  // planes 3 and 0
  g::PutPixel(9, 0, 0x6);  // planes 2 and 1
  g::PutPixel(1, 1, 0xF);
  EXPECT_EQ(g::ImageSize(0, 0, 9, 1), 4u + 4 * 2 * 2 + 2);
  EXPECT_EQ(g::ImageSize(9, 1, 0, 0), g::ImageSize(0, 0, 9, 1)) << "corners in any order";
  EXPECT_EQ(g::ImageSize(0, 0, 639, 349), 4u + 4 * 350 * 80 + 2) << "no 64 KB limit";
  const std::vector<uint8_t> image = get_image(0, 0, 9, 1);
  const std::vector<uint8_t> expected = {
      9, 0, 1, 0,                                      // width - 1, height - 1
      0x80, 0x00, 0x00, 0x40, 0x00, 0x40, 0x80, 0x00,  // row 0: planes 3, 2, 1, 0
      0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00,  // row 1
      0, 0};
  EXPECT_EQ(image, expected);
  int w, h;
  ASSERT_TRUE(g::ReadImageHeader(image.data(), image.size(), w, h));
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 2);
}

TEST(GraphImages, PutImageCombinesInEveryWriteMode) {
  StartGraphics();
  // Source: 16 pixels of values 0..15; destination rows of one value each.
  for (int x = 0; x < 16; ++x) g::PutPixel(x, 0, x);
  const std::vector<uint8_t> source = get_image(0, 0, 15, 0);
  const int destinations[] = {0x0, 0x5, 0xA, 0xF};
  struct Mode {
    int op;
    int (*combine)(int dst, int src);
  } modes[] = {
      {g::CopyPut, [](int, int s) { return s; }},
      {g::XorPut, [](int d, int s) { return d ^ s; }},
      {g::OrPut, [](int d, int s) { return d | s; }},
      {g::AndPut, [](int d, int s) { return d & s; }},
      {g::NotPut, [](int, int s) { return ~s & 0xF; }},
  };
  for (const Mode& m : modes) {
    for (int d : destinations) {
      g::SetFillStyle(g::SolidFill, d);
      g::Bar(0, 10, 40, 10);
      g::PutImage(3, 10, source.data(), source.size(), m.op);  // not byte-aligned
      for (int x = 0; x <= 40; ++x) {
        const int expected = x < 3 || x > 18 ? d : m.combine(d, x - 3);
        ASSERT_EQ(ScreenPixel(x, 10), expected) << "op " << m.op << " dst " << d << " x " << x;
      }
    }
  }
}

TEST(GraphImages, GetAndPutFollowTheViewportAndClipAtItsEdges) {
  StartGraphics();
  g::SetColor(13);
  g::Rectangle(0, 0, 5, 3);
  g::Line(0, 0, 5, 3);
  const std::vector<uint8_t> box = get_image(0, 0, 5, 3);
  g::SetViewPort(20, 20, 27, 25, true);
  g::PutImage(4, 3, box.data(), box.size(), g::CopyPut);   // runs off right and bottom
  g::PutImage(-3, -2, box.data(), box.size(), g::CopyPut); // off the left and top
  EXPECT_EQ(Picture(18, 18, 29, 27),
            "............\n"
            "............\n"
            "..DDD.......\n"
            "..DDD.......\n"
            "............\n"
            "......DDDD..\n"
            "......DDD...\n"
            "......D..D..\n"
            "............\n"
            "............\n");
  // Getting through the viewport: coordinates relative to it.
  const std::vector<uint8_t> again = get_image(-20, -20, -15, -17);
  EXPECT_EQ(again, box);
}

TEST(GraphImages, ShortOrOddBuffersDrawOnlyTheRowsTheyHold) {
  StartGraphics();
  g::SetFillStyle(g::SolidFill, 12);
  g::Bar(0, 0, 7, 3);
  const std::vector<uint8_t> image = get_image(0, 0, 7, 3);
  g::ClearDevice();
  // Header plus two whole rows and a part of the third.
  g::PutImage(0, 0, image.data(), 4 + 2 * 4 + 3, g::CopyPut);
  EXPECT_EQ(Picture(0, 0, 7, 3),
            "CCCCCCCC\n"
            "CCCCCCCC\n"
            "........\n"
            "........\n");
  g::PutImage(0, 10, image.data(), 3, g::CopyPut);
  g::PutImage(0, 10, nullptr, 100, g::CopyPut);
  EXPECT_EQ(graph_test::CountPixels(12), 16);
  // A header that announces more than the buffer holds.
  const uint8_t odd[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80};
  g::PutImage(0, 20, odd, sizeof odd, g::XorPut);
  EXPECT_EQ(graph_test::CountPixels(12), 16);
}

TEST(GraphImages, GetImageRefusesASmallBuffer) {
  StartGraphics();
  std::vector<uint8_t> buffer(20, 0xAA);
  EXPECT_FALSE(g::GetImage(0, 0, 15, 1, buffer.data(), buffer.size()));
  EXPECT_EQ(g::GraphResult(), g::GraphError);
  EXPECT_EQ(buffer, std::vector<uint8_t>(20, 0xAA));
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/display/terminal_kitty_graphics.h"
#include "pc/display/terminal_pixels.h"
#include "pc/display/terminal_sixel.h"
#include "tests/pc_terminal_display/picture_bytes.h"

namespace {

using pc::display::EncodeKittyPicture;
using pc::display::EncodeSixel;
using pc::display::PicturePlace;
using pc::display::PixelPicture;
using pc::display::PlacePicture;

constexpr uint32_t R = 0xFF0000, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;

PixelPicture picture(int width, int height, std::vector<uint32_t> pixels) {
  PixelPicture p;
  p.width = width;
  p.height = height;
  p.pixels = std::move(pixels);
  return p;
}

TEST(TerminalPixels, APictureIsSizedAsTheWindowSizesItAndCentred) {
  struct Case {
    int columns, rows, cell_width, cell_height, frame_height;
    PicturePlace expected;  // column, row, columns, rows, width, height
  };
  const Case cases[] = {
      {80, 24, 10, 20, 480, {8, 0, 64, 24, 640, 480}},
      {80, 25, 10, 20, 350, {16, 3, 47, 18, 466, 350}},     // one whole multiple of the lines
      {120, 40, 10, 20, 350, {13, 2, 94, 35, 933, 700}},    // two
      {40, 12, 8, 16, 480, {4, 0, 32, 12, 256, 192}},       // none fits: the largest 4:3
      {80, 25, 0, 20, 480, {}},                             // the cell size unknown: none
      {0, 25, 10, 20, 480, {}},
  };
  // A terminal that takes sixel pictures up to 1000x1000: two whole
  // multiples of 350 lines (933x700), not three, on a grid of 1600x1200.
  EXPECT_EQ(PlacePicture(160, 60, 10, 20, 350, 1000, 1000), (PicturePlace{33, 12, 94, 35, 933, 700}));
  EXPECT_EQ(PlacePicture(160, 60, 10, 20, 350), (PicturePlace{10, 3, 140, 53, 1400, 1050}));
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePicture(c.columns, c.rows, c.cell_width, c.cell_height, c.frame_height), c.expected)
        << c.columns << "x" << c.rows << " of " << c.cell_width << "x" << c.cell_height << ", " << c.frame_height
        << " lines";
  }
}

TEST(TerminalPixels, AScaledFrameKeepsTheFramesColoursOnly) {
  auto frame = std::make_unique<pc::Frame>();
  frame->width = 4;
  frame->height = 2;
  const uint32_t rows[2][4] = {{R, B, W, K}, {K, W, B, R}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) frame->pixels[y * pc::MaxFrameWidth + x] = rows[y][x];
  PixelPicture p;
  pc::display::ScaleFrame(*frame, 8, 3, p);
  EXPECT_EQ(p.pixels, (std::vector<uint32_t>{R, R, B, B, W, W, K, K,  //
                                             K, K, W, W, B, B, R, R,  // the middle row's centre is on the second
                                             K, K, W, W, B, B, R, R}));
  pc::display::ScaleFrame(*frame, 2, 1, p);
  EXPECT_EQ(p.pixels, (std::vector<uint32_t>{W, R}));
  // As the window scales: twice as large is every dot twice.
  pc::display::ScaleFrameSharply(*frame, 8, 4, p);
  EXPECT_EQ(p.pixels, (std::vector<uint32_t>{R, R, B, B, W, W, K, K, R, R, B, B, W, W, K, K,  //
                                             K, K, W, W, B, B, R, R, K, K, W, W, B, B, R, R}));
}

TEST(TerminalPixels, SixelIsThePaletteThenEachBandOncePerColour) {
  // Two bands: rows 0-5 and row 6.
  const PixelPicture p = picture(4, 7,
                                 {R, R, R, R,  //
                                  R, R, R, R,  //
                                  B, B, R, R,  //
                                  R, R, R, R,  //
                                  R, R, R, R,  //
                                  R, R, R, R,  //
                                  B, B, B, B});
  EXPECT_EQ(EncodeSixel(p),
            "\x1bP0;1;0q\"1;1;4;7"
            "#0;2;100;0;0#1;2;0;0;100"
            "#0zz~~$#1CC"  // empty sixels at a line's end left out
            "-#1!4@"       // a colour not in a band is not drawn there
            "\x1b\\");
}

TEST(TerminalPixels, SixelRunsLongerThanThreeAreCounted) {
  const PixelPicture p = picture(12, 1, {W, W, W, K, K, K, K, W, W, W, W, W});
  EXPECT_EQ(EncodeSixel(p), "\x1bP0;1;0q\"1;1;12;1#0;2;100;100;100#1;2;0;0;0#0@@@!4?!5@$#1??" "?!4@\x1b\\");
}

TEST(TerminalPixels, SixelOfMoreThan256ColoursTakesFewerBitsOfEach) {
  std::vector<uint32_t> pixels;
  for (uint32_t i = 0; i < 300; ++i) pixels.push_back(i << 8 | i);
  const std::string sixel = EncodeSixel(picture(300, 1, pixels));
  size_t colours = 0;
  for (size_t at = sixel.find(";2;"); at != std::string::npos; at = sixel.find(";2;", at + 1)) ++colours;
  EXPECT_GT(colours, 1u);
  EXPECT_LE(colours, 256u);
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
}

TEST(TerminalPixels, AKittyPictureIsItsPixelsInBase64) {
  const PixelPicture p = picture(2, 1, {0x010203, 0xFFFEFD});
  EXPECT_EQ(EncodeKittyPicture(p, false), "\x1b_Ga=T,f=24,s=2,v=1,i=1,p=1,C=1,q=2;AQID//79\x1b\\");
  // Padding where the bytes do not fill the last four digits.
  EXPECT_EQ(EncodeKittyPicture(picture(1, 1, {0xFF0000}), false), "\x1b_Ga=T,f=24,s=1,v=1,i=1,p=1,C=1,q=2;/wAA\x1b\\");
  EXPECT_EQ(pc::display::DeleteKittyPicture(), "\x1b_Ga=d,d=i,i=1,q=2\x1b\\");
}

TEST(TerminalPixels, ALargeKittyPictureGoesInChunksAndPackedUnpacksToItsPixels) {
  // 2048 pixels: 6144 bytes, 8192 digits of base64, two chunks.
  std::vector<uint32_t> pixels(2048);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const PixelPicture p = picture(64, 32, pixels);
  const std::string plain = EncodeKittyPicture(p, false);
  const std::string first = "\x1b_Ga=T,f=24,s=64,v=32,i=1,p=1,C=1,q=2,m=1;";
  ASSERT_EQ(plain.substr(0, first.size()), first);
  const size_t second = plain.find("\x1b\\\x1b_Gm=0,q=2;");
  ASSERT_EQ(second, first.size() + 4096);
  EXPECT_EQ(plain.size(), second + 2 + 11 + 4096 + 2);
  EXPECT_EQ(pictures::LastKittyPicture(plain).pixels, pixels);

  // Packed: the chunks, decoded and unpacked, are the pixels.
  const std::string packed = EncodeKittyPicture(p, true);
  ASSERT_NE(packed.find(",o=z,"), std::string::npos);
  const PixelPicture unpacked = pictures::LastKittyPicture(packed);
  EXPECT_EQ(unpacked.width, 64);
  EXPECT_EQ(unpacked.height, 32);
  EXPECT_EQ(unpacked.pixels, pixels);
}

}  // namespace

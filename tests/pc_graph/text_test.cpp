// Text: the bitmap font, the stroked fonts, sizes, directions,
// justification, clipping and the style fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "graph_test_support.h"
#include "pc/graph/graph.h"
#include "pc/video_bios.h"

namespace g = pc::graph;
using graph_test::Picture;
using graph_test::ScreenPixel;
using graph_test::StartGraphics;

namespace {

// The ROM glyph of `code` as a picture in `colour`, each dot n x n.
std::string rom_glyph(uint8_t code, int n, char colour) {
  // Each glyph takes 8 bytes, one per row from the top, with bit 7 as the leftmost dot.
  const uint8_t* glyph = pc::GetRomFont8x8() + code * 8;
  std::string out;
  for (int y = 0; y < 8 * n; ++y) {
    // Integer division repeats each dot n times: for n = 3, x = 0, 1 and 2 all test bit 7, and x =
    // 3 moves on to bit 6.
    for (int x = 0; x < 8 * n; ++x) out += (glyph[y / n] & (0x80 >> (x / n))) ? colour : '.';
    out += '\n';
  }
  return out;
}

TEST(GraphText, BitmapFontDrawsTheRomGlyphsAtEverySize) {
  StartGraphics();
  for (int size : {1, 2, 3}) {
    g::ClearDevice();
    g::SetTextStyle(g::DefaultFont, g::HorizDir, size);
    g::OutTextXY(5, 3, "A");
    EXPECT_EQ(Picture(5, 3, 5 + 8 * size - 1, 3 + 8 * size - 1), rom_glyph('A', size, 'F')) << size;
    // Five characters of 8 dots each: 40, 80 and 120 pixels at sizes 1, 2 and 3.
    EXPECT_EQ(g::TextWidth("Hello"), 40 * size);
    EXPECT_EQ(g::TextHeight("Hello"), 8 * size);
  }
  // Only the set dots are drawn: the background stays.
  g::ClearDevice();
  g::SetFillStyle(g::SolidFill, 1);
  g::Bar(0, 0, 15, 7);
  g::SetTextStyle(g::DefaultFont, g::HorizDir, 1);
  g::SetColor(14);
  g::OutTextXY(0, 0, "\xB0");
  std::string shade_on_blue = rom_glyph(0xB0, 1, 'E');
  // Unset dots of the expected glyph must show the bar, colour 1, not black.
  for (char& c : shade_on_blue) c = c == '.' ? '1' : c;
  EXPECT_EQ(Picture(0, 0, 7, 7), shade_on_blue);
}

TEST(GraphText, BitmapJustificationAndDirection) {
  StartGraphics();
  g::SetTextStyle(g::DefaultFont, g::HorizDir, 1);
  struct Case {
    int horiz, vert, left, top;
  } cases[] = {{g::LeftText, g::TopText, 100, 50},      {g::CenterText, g::TopText, 92, 50},
               {g::RightText, g::TopText, 84, 50},     {g::LeftText, g::CenterText, 100, 46},
               {g::LeftText, g::BottomText, 100, 42},  {g::RightText, g::BottomText, 84, 42}};
  // Two solid blocks form a filled box of 16 x 8, so its edges give the placement away: centred
  // text starts at 100 - 8 = 92, right-justified at 100 - 16 = 84, and the top moves to 50 - 4 =
  // 46 or 50 - 8 = 42. The probes hit two opposite corners, then points just outside the left,
  // right and bottom edges.
  for (const Case& c : cases) {
    g::ClearDevice();
    g::SetTextJustify(c.horiz, c.vert);
    g::OutTextXY(100, 50, "\xDB\xDB");
    EXPECT_EQ(ScreenPixel(c.left, c.top), 15) << c.horiz << "," << c.vert;
    EXPECT_EQ(ScreenPixel(c.left + 15, c.top + 7), 15);
    EXPECT_EQ(ScreenPixel(c.left - 1, c.top), 0);
    EXPECT_EQ(ScreenPixel(c.left + 16, c.top + 7), 0);
    EXPECT_EQ(ScreenPixel(c.left, c.top + 8), 0);
  }
  // Vertical: left of x, reading upwards, the first character at the bottom.
  g::ClearDevice();
  g::SetTextJustify(g::LeftText, g::TopText);
  g::SetTextStyle(g::DefaultFont, g::VertDir, 1);
  g::OutTextXY(20, 10, "AB");
  std::string rotated_b, rotated_a;
  const uint8_t* rom = pc::GetRomFont8x8();
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Turns the glyph a quarter anticlockwise: a ROM row becomes a picture column, and the top
      // picture row takes the rightmost bit, 0x01, of each ROM row.
      rotated_b += (rom['B' * 8 + col] & (0x80 >> (7 - row))) ? 'F' : '.';
      rotated_a += (rom['A' * 8 + col] & (0x80 >> (7 - row))) ? 'F' : '.';
    }
    rotated_b += '\n';
    rotated_a += '\n';
  }
  EXPECT_EQ(Picture(12, 10, 19, 17), rotated_b);
  EXPECT_EQ(Picture(12, 18, 19, 25), rotated_a);
}

TEST(GraphText, BitmapCharactersPartlyOutsideTheViewportAreLeftOut) {
  StartGraphics();
  g::SetViewPort(10, 10, 40, 30, true);
  // The viewport is 31 pixels wide, 0 to 30. The cell at -4 begins before it and the one at 28
  // would end at 35, so both vanish whole; the three between fill 24 pixels, screen columns 14 to
  // 37.
  g::OutTextXY(-4, 0, "\xDB\xDB\xDB\xDB\xDB");  // cells at -4, 4, 12, 20, 28
  EXPECT_EQ(Picture(6, 10, 45, 10), "........FFFFFFFFFFFFFFFFFFFFFFFF........\n");
  g::OutTextXY(0, 16, "\xDB");  // rows 26..33 cross the bottom edge
  EXPECT_EQ(ScreenPixel(10, 26), 0);
}

// Heights are scaled and then truncated. Gothic is 32 high at size 4; size 1 scales by 3/5, so
// 19.2 becomes 19, and size 10 scales by 4 to 128.
TEST(GraphText, StrokedHeightsFollowTheSizeTable) {
  StartGraphics();
  struct Case {
    int font;
    int heights[10];
  } cases[] = {{g::TriplexFont, {18, 20, 23, 31, 41, 51, 62, 77, 93, 124}},
               {g::SmallFont, {5, 6, 6, 9, 12, 15, 18, 22, 27, 36}},
               {g::SansSerifFont, {19, 21, 24, 32, 42, 53, 64, 80, 96, 128}},
               {g::GothicFont, {19, 21, 24, 32, 42, 53, 64, 80, 96, 128}}};
  for (const Case& c : cases) {
    for (int size = 1; size <= 10; ++size) {
      g::SetTextStyle(c.font, g::HorizDir, size);
      EXPECT_EQ(g::TextHeight("Ag"), c.heights[size - 1]) << "font " << c.font << " size " << size;
    }
  }
  // Digit advances of the three large fonts, at size 4 and scaled.
  g::SetTextStyle(g::TriplexFont, g::HorizDir, 4);
  EXPECT_EQ(g::TextWidth("0123456789"), 210);
  g::SetTextStyle(g::SansSerifFont, g::HorizDir, 7);
  EXPECT_EQ(g::TextWidth("00"), 88);
  g::SetTextStyle(g::SmallFont, g::HorizDir, 4);
  EXPECT_EQ(g::TextWidth("abc"), 18);
  g::SetTextStyle(g::GothicFont, g::HorizDir, 1);
  // Scaling the sum instead, 58 * 3 / 5, would give 34, not 33.
  EXPECT_EQ(g::TextWidth("1 1"), 12 + 9 + 12) << "per character, truncated: 21*3/5 and 16*3/5";
  EXPECT_EQ(g::TextWidth("\x01\xB0"), 0) << "codes without a glyph take no room";
}

TEST(GraphText, StyleFallbacksAndSizeLimits) {
  StartGraphics();
  g::SetTextStyle(g::DefaultFont, g::HorizDir, 0);
  EXPECT_EQ(g::GetTextSettings().char_size, 1);
  g::SetTextStyle(g::DefaultFont, g::HorizDir, 35);
  EXPECT_EQ(g::GetTextSettings().char_size, 10);
  g::SetTextStyle(g::TriplexFont, 7, 35);
  EXPECT_EQ(g::GetTextSettings().char_size, 10);
  EXPECT_EQ(g::GetTextSettings().direction, g::HorizDir) << "unknown directions are horizontal";
  // The style falls back to the bitmap font but keeps the requested size. Number 11 below is
  // refused with a different code, as an invalid font number.
  g::SetTextStyle(5, g::VertDir, 3);  // a font that would need a file
  EXPECT_EQ(g::GraphResult(), g::GraphFontNotFound);
  EXPECT_EQ(g::GetTextSettings().font, g::DefaultFont);
  EXPECT_EQ(g::GetTextSettings().char_size, 3);
  g::SetTextStyle(11, g::HorizDir, 2);
  EXPECT_EQ(g::GraphResult(), g::GraphInvalidFontNum);
  // Stroked size 0: the user size, 1:1 of the font's units by default.
  g::SetTextStyle(g::SansSerifFont, g::HorizDir, 0);
  EXPECT_EQ(g::TextHeight("A"), 32);
  // Width factor 1/2 and height factor 3/1, applied to the size 0 style already chosen: 32 * 3 =
  // 96 high, and the 22-unit digit becomes 11 wide.
  g::SetUserCharSize(1, 2, 3, 1);
  EXPECT_EQ(g::TextHeight("A"), 96);
  EXPECT_EQ(g::TextWidth("0"), 11);
  // Horizontal justification takes 0 to 2.
  g::SetTextJustify(3, 0);
  EXPECT_EQ(g::GraphResult(), g::GraphError);
}

TEST(GraphText, StrokedPlacementByJustification) {
  StartGraphics();
  g::SetTextStyle(g::TriplexFont, g::HorizDir, 4);
  // "I": one upright stroke from the baseline to the capitals. Left/top:
  // the baseline lies textheight below y.
  g::OutTextXY(100, 100, "I");
  int top = -1, bottom = -1;
  // Scans rows downwards, so top keeps the first lit row and bottom ends as the last. The text
  // height is 31 at size 4, which puts the baseline at 100 + 31 = 131; the capital reaches 21 rows
  // above it, to 110.
  for (int y = 90; y < 150; ++y)
    for (int x = 95; x < 120; ++x)
      if (ScreenPixel(x, y) == 15) {
        if (top < 0) top = y;
        bottom = y;
      }
  EXPECT_EQ(bottom, 131);
  EXPECT_EQ(top, 110);
  // Bottom justification puts the baseline at y.
  g::ClearDevice();
  g::SetTextJustify(g::LeftText, g::BottomText);
  g::OutTextXY(100, 100, "I");
  EXPECT_EQ(ScreenPixel(104, 100), 15);
  EXPECT_EQ(ScreenPixel(104, 101), 0);
}

TEST(GraphText, GoldenPicturesOfEveryFontDirectionAndJustification) {
  StartGraphics();
  const char* names[] = {"default", "triplex", "small", "sansserif", "gothic"};
  for (int font = 0; font <= 4; ++font) {
    for (int direction : {g::HorizDir, g::VertDir}) {
      g::ClearDevice();
      g::SetTextJustify(g::LeftText, g::TopText);
      // The running offset of the next sample: a row for horizontal text, a column for vertical.
      int x = 2;
      for (int size : {1, 2, 4}) {
        g::SetTextStyle(font, direction, size);
        if (direction == g::HorizDir) {
          g::OutTextXY(2, x, "Agx1");
          x += g::TextHeight("A") + 2;
        } else {
          // Vertical bitmap text lies to the left of its x, so it is moved right by its height to
          // stay in its own column. Stroked fonts get no such shift.
          g::OutTextXY(x + (font == 0 ? g::TextHeight("A") : 0), 2, "Agx1");
          x += g::TextHeight("A") + 2;
        }
      }
      std::string name = std::string("text_") + names[font] + (direction == g::HorizDir ? "_horiz" : "_vert");
      if (direction == g::HorizDir) graph_test::ExpectGolden(name, 0, 0, 119, x);
      else graph_test::ExpectGolden(name, 0, 0, x, 119);
    }
  }
  // Justification with a stroked font, horizontal and vertical.
  g::ClearDevice();
  g::SetTextStyle(g::SansSerifFont, g::HorizDir, 1);
  for (int h = 0; h < 3; ++h)
    for (int v = 0; v < 3; ++v) {
      g::SetTextJustify(h, v);
      g::OutTextXY(40 + h * 60, 15 + v * 30, "Jy");
      // Marks the anchor point, after the text so that the mark stays visible on top of it.
      g::PutPixel(40 + h * 60, 15 + v * 30, 12);
    }
  g::SetTextStyle(g::SansSerifFont, g::VertDir, 1);
  for (int h = 0; h < 3; ++h)
    for (int v = 0; v < 3; ++v) {
      g::SetTextJustify(h, v);
      g::OutTextXY(220 + h * 40, 20 + v * 30, "Jy");
      g::PutPixel(220 + h * 40, 20 + v * 30, 12);
    }
  graph_test::ExpectGolden("text_justify", 0, 0, 330, 110);
}

}  // namespace

namespace {

// The four stroked fonts at several sizes and the bitmap font, for looking
// at: build/stroked_fonts.png.
TEST(GraphText, FontSheetScreenshot) {
  StartGraphics();
  const char* names[] = {"Default", "Triplex", "Small", "Sans Serif", "Gothic"};
  int y = 2;
  // Font 0 is left out here and drawn as a single line below the samples.
  for (int font = 1; font <= 4; ++font) {
    int x = 4;
    for (int size : {1, 2, 4, 6}) {
      g::SetColor(font == 1 ? 14 : font == 2 ? 11 : font == 3 ? 10 : 13);
      g::SetTextStyle(font, g::HorizDir, size);
      std::string text = size == 1 ? std::string(names[font]) + " 1" : size == 6 ? "Ag6" : "Rip " + std::to_string(size);
      g::OutTextXY(x, y, text);
      x += g::TextWidth(text) + 10;
    }
    // TextHeight measures the current style, and size 6 is the tallest in the row. A third more
    // leaves a gap before the next row: a height of 51 for Triplex gives a step of 68.
    g::SetTextStyle(font, g::HorizDir, 6);
    y += g::TextHeight("A") * 4 / 3;
  }
  g::SetColor(7);
  g::SetTextStyle(g::DefaultFont, g::HorizDir, 1);
  g::OutTextXY(4, y, "The quick brown fox jumps over the lazy dog 0123456789");
  g::SetTextStyle(g::SansSerifFont, g::VertDir, 2);
  g::SetColor(12);
  g::OutTextXY(600, 10, "Vertical 123");
  g::SetTextStyle(g::TriplexFont, g::HorizDir, 3);
  g::OutTextXY(4, y + 14, "The quick brown fox jumps over the lazy dog");
  graph_test::SaveScreenshot("stroked_fonts");
}

}  // namespace

namespace {

// Every font, size 0..10, direction and justification: the box, the pixel
// count and a hash of the pixels of one string, one line per case in a
// stored table (UPDATE_GOLDEN=1 writes it anew).
TEST(GraphText, EveryFontSizeDirectionAndJustificationTable) {
  // 5 fonts, 11 sizes, 2 directions and 9 justifications make 990 lines in the table.
  StartGraphics();
  std::string table;
  for (int font = 0; font <= 4; ++font) {
    for (int size = 0; size <= 10; ++size) {
      for (int direction : {g::HorizDir, g::VertDir}) {
        for (int h = 0; h < 3; ++h) {
          for (int v = 0; v < 3; ++v) {
            g::ClearDevice();
            g::SetTextStyle(font, direction, size);
            g::SetTextJustify(h, v);
            g::OutTextXY(320, 175, "Rip 1g");
            // The box starts inside out, so the first lit pixel sets all four sides; a case that
            // drew nothing would keep these values and a count of 0.
            int left = 640, top = 350, right = -1, bottom = -1, count = 0;
            uint64_t hash = 1469598103934665603ull;
            const std::vector<uint8_t> screen = graph_test::ReadScreen();
            for (int y = 0; y < 350; ++y)
              for (int x = 0; x < 640; ++x)
                if (screen[size_t(y * 640 + x)] != 0) {
                  left = std::min(left, x), right = std::max(right, x);
                  top = std::min(top, y), bottom = std::max(bottom, y);
                  ++count;
                  // Folds in the position of each lit pixel but not its colour. The result depends
                  // on the order, so the scan must stay row by row or the stored hashes no longer
                  // match.
                  hash = (hash ^ uint64_t(y * 640 + x)) * 1099511628211ull;
                }
            char line[160];
            std::snprintf(line, sizeof line, "font %d size %2d dir %d just %d,%d: box %d,%d-%d,%d pixels %d hash %016llx\n",
                          font, size, direction, h, v, left, top, right, bottom, count, (unsigned long long)hash);
            table += line;
          }
        }
      }
    }
  }
  const std::string path = std::string(ORMU_SOURCE_DIR) + "/tests/pc_graph/golden/text_all_cases.txt";
  const char* update = std::getenv("UPDATE_GOLDEN");
  // Only the exact value 1 rewrites the table, and then nothing is compared: it takes a run
  // without the variable to do the check.
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path) << table;
    return;
  }
  std::ifstream in(path);
  // Stops here if the file is absent instead of comparing with an empty text.
  ASSERT_TRUE(in.good()) << "missing " << path;
  std::stringstream stored;
  stored << in.rdbuf();
  EXPECT_EQ(stored.str(), table);
}

}  // namespace

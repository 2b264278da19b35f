// RIPscrip commands on the real graphics library: each command draws what
// the library's operation draws with the decoded arguments, and the
// viewer's own routines (direct pixel, Bezier, polygons, clipboard, region
// copy, icons, reset) do what the command table says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "pc/graph/graph.h"
#include "rip/meganum.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_drawing.h"
#include "tests/rip/rip_screen.h"
#include "tools/rip_art/rip_writer.h"

namespace {

namespace graph = pc::graph;
using rip_test::At;
using rip_test::ReadScreen;
using rip_test::Screen;

Screen drawn_by_rip(const std::string& rip) {
  rip_test::StartView();
  rip_test::DrawRip(rip);
  return ReadScreen();
}

Screen drawn_by_library(const std::function<void()>& draw) {
  rip_test::StartView();
  draw();
  return ReadScreen();
}

TEST(RipCommands, EachCommandDrawsItsLibraryOperation) {
  const graph::PointType triangle[4] = {{100, 50}, {300, 80}, {150, 200}, {100, 50}};
  struct Case {
    const char* rip;
    std::function<void()> library;
  } cases[] = {
      {"!|L0000HH9P", [] { graph::Line(0, 0, 629, 349); }},
      {"!|c0C|R0A0AH8H8", [] { graph::SetColor(12); graph::Rectangle(10, 10, 620, 620); }},
      {"!|S070E|B0A0A5050", [] { graph::SetFillStyle(7, 14); graph::Bar(10, 10, 180, 180); }},
      {"!|C4N4N1E", [] { graph::Circle(167, 167, 50); }},
      {"!|A4N4N0A2S1E", [] { graph::Arc(167, 167, 10, 100, 50); }},
      {"!|S0309|I4N4N0A501E", [] { graph::SetFillStyle(3, 9); graph::PieSlice(167, 167, 10, 180, 50); }},
      {"!|O4N4N00501E0U", [] { graph::Ellipse(167, 167, 0, 180, 50, 30); }},
      {"!|V4N4N00501E0U", [] { graph::Ellipse(167, 167, 0, 180, 50, 30); }},
      {"!|S0B0A|o4N4N1E0U", [] { graph::SetFillStyle(11, 10); graph::FillEllipse(167, 167, 50, 30); }},
      {"!|i4N4N0A501E0U", [] { graph::Sector(167, 167, 10, 180, 50, 30); }},
      {"!|P032S1E8C28465K", [&] { graph::DrawPoly(4, triangle); }},
      {"!|S0902|p032S1E8C28465K",
       [&] { graph::SetFillStyle(9, 2); graph::FillPoly(4, triangle); }},
      {"!|l032S1E8C28465K", [&] { graph::DrawPoly(3, triangle); }},
      {"!|R0A0A2S2S|S010E|F14140F",
       [] { graph::Rectangle(10, 10, 100, 100); graph::SetFillStyle(1, 14); graph::FloodFill(40, 40, 15); }},
      {"!|=04ABCD03|L0A0AH8H8",
       [] { graph::SetLineStyle(4, static_cast<uint16_t>(DecodeMegaNum("ABCD")), 3); graph::Line(10, 10, 620, 620); }},
      {"!|W01|L0000HH9P|L0A00HH9P", [] { graph::SetWriteMode(1); graph::Line(0, 0, 629, 349); graph::Line(10, 0, 629, 349); }},
      {"!|Y010204|c0E|@1414Hello, RIP",
       [] { graph::SetTextStyle(1, 2, 4); graph::SetColor(14); graph::OutTextXY(40, 40, "Hello, RIP"); }},
      {"!|Y000003|@1414|@2828x",
       [] { graph::SetTextStyle(0, 0, 3); graph::OutTextXY(40, 40, ""); graph::OutTextXY(80, 80, "x"); }},
      {"!|Y040105|c0D|@5050Gothic \\| upwards",
       [] { graph::SetTextStyle(4, 1, 5); graph::SetColor(13); graph::OutTextXY(180, 180, "Gothic | upwards"); }},
      {"!|v0A0A5050|L0000HH9P",
       [] { graph::SetViewPort(10, 10, 180, 180, true); graph::Line(0, 0, 629, 349); }},
      {"!|S0104|B0000HR9P|v0A0A5050|E",
       [] { graph::SetFillStyle(1, 4); graph::Bar(0, 0, 639, 349); graph::SetViewPort(10, 10, 180, 180, true);
            graph::ClearViewPort(); }},
      {"!|S010E|B0000HR9P|v0A0A5050|*",
       [] { graph::SetFillStyle(1, 14); graph::Bar(0, 0, 639, 349); graph::ClearDevice(); }},
  };
  for (const Case& c : cases) {
    const Screen rip = drawn_by_rip(c.rip);
    const Screen library = drawn_by_library(c.library);
    std::string where;
    EXPECT_EQ(rip_test::CountDifferences(rip, library, &where), 0) << c.rip << " first at " << where;
    EXPECT_GT(rip_test::CountColour(rip, 0), 0) << c.rip;
  }
}

TEST(RipCommands, SettingsCommandsReachTheLibrary) {
  rip_test::StartView();
  rip_test::DrawRip("!|=0300ZZ03|S0B0C|W01|Y030104|v0A141E28");
  const graph::LineSettingsType line = graph::GetLineSettings();
  EXPECT_EQ(line.style, 3);
  EXPECT_EQ(line.thickness, 3);
  EXPECT_EQ(graph::GetFillSettings().pattern, 11);
  EXPECT_EQ(graph::GetFillSettings().colour, 12);
  EXPECT_EQ(graph::GetWriteMode(), 1);
  const graph::TextSettingsType text = graph::GetTextSettings();
  EXPECT_EQ(text.font, 3);
  EXPECT_EQ(text.direction, 1);
  EXPECT_EQ(text.char_size, 4);
  const graph::ViewPortType view = graph::GetViewSettings();
  EXPECT_EQ(view.left, 10);
  EXPECT_EQ(view.top, 40);
  EXPECT_EQ(view.right, 50);
  EXPECT_EQ(view.bottom, 80);
  EXPECT_TRUE(view.clip);

  rip_test::DrawRip("!|s01020408102040800E");
  uint8_t rows[8];
  graph::GetFillPattern(rows);
  const uint8_t expect[8] = {1, 2, 4, 8, 36, 72, 144, 288 & 0xFF};  // low 8 bits of each
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[i], expect[i]) << i;
  EXPECT_EQ(graph::GetFillSettings().pattern, graph::UserFill);
  EXPECT_EQ(graph::GetFillSettings().colour, 14);
}

TEST(RipCommands, PaletteEntriesAndTheWholePalette) {
  rip_test::StartView();
  rip_test::DrawRip("!|a0F01");
  EXPECT_EQ(graph::GetPalette().colors[15], 1);
  rip_test::DrawRip("!|Q1R1Q1P1O1N1M1L1K1J1I1H1G1F1E1D1C");  // 63 down to 48
  const graph::PaletteType palette = graph::GetPalette();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(palette.colors[i], 63 - i) << i;
  rip_test::StartView();
  EXPECT_EQ(graph::GetPalette().colors[15], 63) << "a new view starts with the default palette";
}

TEST(RipCommands, ColourCommandKeepsTheCurrentColourAcrossViews) {
  rip_test::StartView();
  rip_test::DrawRip("!|c0E|c5|L00000A00");
  EXPECT_EQ(CurrentColour, 14);
  EXPECT_EQ(At(ReadScreen(), 5, 0), 14) << "c5 selects colour 14 again";
  rip_test::StartView();  // the next view: the library is back at colour 15
  rip_test::DrawRip("!|X0000|c5|L00010A01");
  const Screen s = ReadScreen();
  EXPECT_EQ(At(s, 0, 0), 14) << "X draws in the current colour of the last view";
  EXPECT_EQ(At(s, 5, 1), 14) << "c5 selects the kept colour";
}

TEST(RipCommands, DirectPixelIgnoresViewportAndWriteModeAndDropsOffScreenPixels) {
  rip_test::StartView();
  rip_test::DrawRip("!|c0B|v2S2S5050|W01|X0000|XHR9P|X0000|XI09P|X0a0a|XZZZZ");
  const Screen s = ReadScreen();
  EXPECT_EQ(At(s, 0, 0), 11);
  EXPECT_EQ(At(s, 639, 349), 11);
  EXPECT_EQ(rip_test::CountColour(s, 11), 2);
  rip_test::DrawRip("!|c03|X0000");  // clears the bits of planes 2 and 3
  EXPECT_EQ(At(ReadScreen(), 0, 0), 3);
  // The library still draws right after a direct write.
  rip_test::DrawRip("!|v0000HR9P|W00|c0F|L00011401");
  EXPECT_EQ(At(ReadScreen(), 20, 1), 15);
  rip_test::DrawRip("!|c06|X0505");
  EXPECT_EQ(graph::GetPixel(5, 5), 6) << "the library reads the planes after a direct write";
}

TEST(RipCommands, BezierWithOneSegmentIsAStraightLineAndZeroDrawsNothing) {
  const Screen one = drawn_by_rip("!|Z0A0A505014A00F0F01");
  const Screen line = drawn_by_library([] { graph::Line(10, 10, 10, 10); graph::Line(10, 10, 15, 15); });
  EXPECT_EQ(rip_test::CountDifferences(one, line), 0);
  for (const char* count : {"00", "0a", "aa"}) {
    const Screen none = drawn_by_rip(std::string("!|Z0A0A505014A0F0F") + count);
    EXPECT_EQ(rip_test::CountColour(none, 0), rip_test::Width * rip_test::Height) << count;
  }
  // The longest curve ends at its last point.
  const Screen longest = drawn_by_rip("!|Z0A0AHR0A0A9PHR9PZZ");
  EXPECT_EQ(At(longest, 639, 349), 15);
  EXPECT_EQ(At(longest, 10, 10), 15);
}

TEST(RipCommands, BezierPointsAreRoundedHalvesAwayFromZero) {
  // Two segments from (0,0) to (16,8), controls (0,0) and (0,4): the middle
  // point is (0.375 * 0 + 0.125 * 16, 0.375 * 4 + 0.125 * 8) = (2, 2.5),
  // drawn at (2, 3).
  const Screen s = drawn_by_rip("!|Z0000000000040G0802");
  const Screen expect = drawn_by_library([] { graph::Line(0, 0, 2, 3); graph::Line(2, 3, 16, 8); });
  EXPECT_EQ(rip_test::CountDifferences(s, expect), 0);
}

// Each segment of a curve is a line of its own: in exclusive-or the point
// two segments share is drawn twice, and so is the first point of a curve
// that comes back to it (where a polyline would end its figure).
TEST(RipCommands, BezierSegmentsAreLinesOfTheirOwnInExclusiveOr) {
  struct Case {
    int p[8], count;
  } cases[] = {
      {{10, 10, 200, 20, 30, 150, 250, 180}, 12},  // open
      {{100, 100, 300, 40, 20, 40, 100, 100}, 10},  // back to its start twice (1/10 steps 11 times)
  };
  for (const Case& c : cases) {
    rip_art::RipWriter w;
    w.WriteMode(1);
    w.Bezier({c.p[0], c.p[1]}, {c.p[2], c.p[3]}, {c.p[4], c.p[5]}, {c.p[6], c.p[7]}, c.count);
    const Screen rip = drawn_by_rip(w.Finish());
    const Screen lines = drawn_by_library([&c] {
      graph::SetWriteMode(graph::XorPut);
      // t from 0 in steps of 1 / count while below 1, then the end point.
      int px = c.p[0], py = c.p[1];
      for (double t = 0; t < 1; t += 1.0 / c.count) {
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * t * u * u, cc = 3 * t * t * u, d = t * t * t;
        const int x = int(std::lround(a * c.p[0] + b * c.p[2] + cc * c.p[4] + d * c.p[6]));
        const int y = int(std::lround(a * c.p[1] + b * c.p[3] + cc * c.p[5] + d * c.p[7]));
        graph::Line(px, py, x, y);
        px = x, py = y;
      }
      graph::Line(px, py, c.p[6], c.p[7]);
    });
    std::string first;
    EXPECT_EQ(rip_test::CountDifferences(rip, lines, &first), 0) << c.count << " " << first;
  }
}

TEST(RipCommands, PolygonsCloseBackToTheFirstVertexAndStopAt1024) {
  // "p" with three vertices: a filled triangle outlined back to the start.
  const Screen filled = drawn_by_rip("!|p030A0A500A0A50");
  EXPECT_EQ(At(filled, 30, 30), 15);
  EXPECT_EQ(At(filled, 10, 100), 15) << "the closing edge";
  // Polygons with 0 or 1 vertex, negative counts, counts beyond the data.
  EXPECT_EQ(rip_test::CountColour(drawn_by_rip("!|P00|p00|l00|P0a|l01AAAA"), 15), 0);
  EXPECT_EQ(At(drawn_by_rip("!|P012S2S"), 100, 100), 15) << "one vertex, closed: a dot";
  // 1295 vertices announced, 5000 given: the first 1023 (closed) are drawn.
  std::string many = "!|lZZ";
  for (int i = 0; i < 5000; ++i) many += i < 1024 ? "0A0A" : "5050";
  EXPECT_EQ(At(drawn_by_rip(many), 180, 180), 0) << "vertices past 1024 are dropped";
  many[3] = 'P';
  EXPECT_EQ(rip_test::CountColour(drawn_by_rip(many), 15), 1);
}

TEST(RipCommands, RegionCopyRoundsToWholeBytes) {
  // Columns 8..16 of rows 10..11 land on row 100: x0 = 13 rounds down to 8,
  // x1 = 13 up to 16.
  rip_test::StartView();
  rip_test::DrawRip("!|S010E|B000A0Z0B|1G0D0A0D0B0005");
  Screen s = ReadScreen();
  std::string row;
  for (int x = 6; x <= 18; ++x) row += At(s, x, 5) == 14 ? '#' : '.';
  EXPECT_EQ(row, "..#########..");
  EXPECT_EQ(At(s, 8, 6), 14);
  EXPECT_EQ(At(s, 8, 7), 0);
}

TEST(RipCommands, ClipboardCopyPasteAndReset) {
  rip_test::StartView();
  rip_test::DrawRip("!|S010C|B00000909|1C00000909|1P1414|1P2828");
  Screen s = ReadScreen();
  EXPECT_EQ(At(s, 40, 40), 12);
  EXPECT_EQ(At(s, 89, 89), 12);
  ASSERT_NE(RipClipboard.Image, nullptr);
  rip_test::DrawRip("!|1P282801");  // exclusive or: the square goes away
  EXPECT_EQ(At(ReadScreen(), 85, 85), 0);
  rip_test::DrawRip("!|*|1P2828");
  EXPECT_EQ(RipClipboard.Image, nullptr);
  EXPECT_EQ(rip_test::CountColour(ReadScreen(), 0), rip_test::Width * rip_test::Height);
  // Inverted and huge rectangles, pasting an empty clipboard.
  rip_test::DrawRip("!|1C50500A0A|1P0000|1C0a0aZZZZ|1PZZZZ|1P0a0a|1C00000000|1P1010");
  EXPECT_EQ(At(ReadScreen(), 16, 16), 0);
}

TEST(RipCommands, OutOfRangeParametersDrawWithoutHarm) {
  // Far off the screen, negative radii, an inverted viewport, text sizes 0
  // and 35 (ZZ), fills of the whole screen and of a region with holes, a
  // pie with both angles out of range, a palette of junk values.
  const char* nasty[] = {
      "!|LZZZZ0a0a|R0a0aZZZZ|CZZZZ0a|C0A0A0a|A0A0AZZZZ0a|I0A0A0aZZZZ|OZZZZZZZZZZZZ|o0a0a0aZZ",
      "!|v5050000A|L0000HR9P|vZZZZ0000|v0a0a1010|E",
      "!|Y0100ZZ|@1010size 35|Y0100|@1010size 0|Y0ZZZZZZ|@0000font 1295|YZZ01ZZ|@2020x",
      "!|S0C0F|F1010ZZ|S010E|F1010ZZ|R1010A0A0|C5050ZZ|F3030ZZ|FZZZZ0F|F0a0a0F",
      "!|aZZZZ|a0a0a|QZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ|W0a|WZZ|=ZZZZZZZZ|SZZZZ|s",
      "!|iZZZZZZZZZZZZ|i0A0A0a0a0a0a|Z0a0a0a0a0a0a0a0a0a|ZZZZZZZZZZZZZZZZZZZ0a",
  };
  rip_test::StartView();
  for (const char* text : nasty) rip_test::DrawRip(text);
  // The library still draws as it should afterwards.
  rip_test::DrawRip("!|*|W00|=00000001|c0E|L00000A00");
  const Screen s = ReadScreen();
  EXPECT_EQ(At(s, 5, 0), 14);
  EXPECT_EQ(rip_test::CountColour(s, 14), 11);
}

// Icon files in the current directory, written for one test.
class IconFile {
 public:
  IconFile(const char* name, const std::string& bytes) : name_(name) {
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~IconFile() { std::remove(name_); }

 private:
  const char* name_;
};

std::string square_icon(int size, int colour) {
  rip_art::IconPicture picture{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size), static_cast<uint8_t>(colour))};
  return rip_art::EncodeIcon(picture);
}

TEST(RipIcons, KeptIconIsPastedAgainFromTheClipboard) {
  IconFile icon("RIPTEST1.ICN", square_icon(12, 13));
  rip_test::StartView();
  rip_test::DrawRip("!|1I0A0A00100RIPTEST1.ICN|1P2828");
  const Screen s = ReadScreen();
  EXPECT_EQ(At(s, 10, 10), 13);
  EXPECT_EQ(At(s, 21, 21), 13);
  EXPECT_EQ(At(s, 22, 22), 0);
  EXPECT_EQ(At(s, 80, 80), 13) << "pasted from the clipboard";
  rip_test::DrawRip("!|1I5050000ZZRIPTEST1.ICN|1P6464");  // keep 0: clipboard unchanged
  EXPECT_EQ(At(ReadScreen(), 180, 180), 13);
  EXPECT_EQ(At(ReadScreen(), 220, 220), 13);
}

TEST(RipIcons, BadIconFilesAndNamesDrawNothing) {
  const std::string good = square_icon(16, 9);
  IconFile empty("RIPEMPTY.ICN", "");
  IconFile truncated("RIPTRUNC.ICN", good.substr(0, good.size() / 2));
  IconFile header_only("RIPHEAD.ICN", good.substr(0, 3));
  IconFile random("RIPRAND.ICN", std::string("\xFF\xFF\xFF\xFF\x01\x02\x03", 7));
  rip_test::StartView();
  std::filesystem::create_directory("RIPDIR.ICN");
  rip_test::DrawRip("!|1I000000100RIPEMPTY.ICN|1I000000100RIPMISS.ICN|1I000000100RIPDIR.ICN|"
                    "1I000000100.|1I000000100|1I0000001");
  std::filesystem::remove("RIPDIR.ICN");
  EXPECT_EQ(RipClipboard.Image, nullptr) << "nothing was loaded";
  // A file shorter than an image header is still a file: kept, drawing nothing.
  rip_test::DrawRip("!|1I000000100RIPHEAD.ICN|1P0000");
  EXPECT_EQ(RipClipboard.Length, 3u);
  EXPECT_EQ(rip_test::CountColour(ReadScreen(), 0), rip_test::Width * rip_test::Height);
  rip_test::DrawRip("!|1I000000000RIPTRUNC.ICN|1I505000000RIPRAND.ICN");
  const Screen s = ReadScreen();
  EXPECT_EQ(At(s, 0, 0), 9) << "the whole rows of a truncated icon are drawn";
  EXPECT_EQ(At(s, 0, 15), 0);
}

TEST(RipIcons, OnlyPlainNamesInTheCurrentDirectory) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"BUTTON.ICN", true}, {"A", true},          {"", false},           {"C:BUTTON.ICN", false},
      {"C:\\X.ICN", false}, {"..\\X.ICN", false}, {"../X.ICN", false},   {"SUB\\X.ICN", false},
      {"SUB/X.ICN", false}, {"..", false},        {"X..ICN", false},     {"\\X.ICN", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainIconName(c.name), c.plain) << c.name;
}

}  // namespace

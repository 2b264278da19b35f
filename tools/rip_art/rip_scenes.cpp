// The demo scenes. Each is written as a RIPscrip program would be drawn by
// hand: background first, then shapes, details and text on top.
#include "tools/rip_art/rip_scenes.h"

#include <cmath>
#include <cstdint>

#include "tools/ansi_art/art_canvas.h"
#include "tools/rip_art/icon_canvas.h"
#include "tools/rip_art/rip_writer.h"

namespace rip_art {

namespace {

enum Colour : int {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray,
  DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};
enum Fill : int {
  EmptyFill, SolidFill, LineFill, LtSlashFill, SlashFill, BkSlashFill, LtBkSlashFill,
  HatchFill, XHatchFill, InterleaveFill, WideDotFill, CloseDotFill,
};
enum Font : int { DefaultFont, TriplexFont, SmallFont, SansSerifFont, GothicFont };
constexpr int Horizontal = 0;
constexpr int Vertical = 1;

// The same numbers on every run.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed) {}
  int Next(int below) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(below));
  }

 private:
  uint32_t state_;
};

// A raised or sunken frame of two shades, as RIP menus draw buttons.
void bevel(RipWriter& w, int x0, int y0, int x1, int y1, int light, int dark) {
  w.Colour(light);
  w.Line(x0, y0, x1, y0);
  w.Line(x0, y0, x0, y1);
  w.Colour(dark);
  w.Line(x1, y0 + 1, x1, y1);
  w.Line(x0 + 1, y1, x1, y1);
}

void filled_box(RipWriter& w, int x0, int y0, int x1, int y1, int pattern, int colour) {
  w.FillStyle(pattern, colour);
  w.Bar(x0, y0, x1, y1);
}

// Text with a one-pixel shadow below and to the right.
void shadowed_text(RipWriter& w, int x, int y, const char* text, int shadow, int colour) {
  w.Colour(shadow);
  w.Text(x + 2, y + 2, text);
  w.Colour(colour);
  w.Text(x, y, text);
}

// ---- Harbour at night ---------------------------------------------------------

void harbour_sky(RipWriter& w) {
  // Black at the top to blue at the horizon, in bands of ever denser dots.
  static const uint8_t three_quarters[8] = {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB};
  filled_box(w, 0, 0, 639, 44, EmptyFill, Blue);
  filled_box(w, 0, 45, 639, 84, WideDotFill, Blue);
  filled_box(w, 0, 85, 639, 119, CloseDotFill, Blue);
  filled_box(w, 0, 120, 639, 149, InterleaveFill, Blue);
  w.FillPattern(three_quarters, Blue);
  w.Bar(0, 150, 639, 174);
  filled_box(w, 0, 175, 639, 199, SolidFill, Blue);
  // A last glow of dusk over the horizon: dotted lines let the blue through.
  w.Colour(Magenta);
  w.LineStyle(1, 0, 1);
  for (int y : {184, 189, 193, 196}) w.Line(0, y, 639, y);
  w.LineStyle(0, 0, 1);
  w.Line(0, 198, 639, 198);
  w.Colour(LightMagenta);
  w.LineStyle(1, 0, 1);
  w.Line(0, 197, 639, 197);
  w.LineStyle(0, 0, 1);
  w.Line(0, 199, 639, 199);

  Dice dice(7);
  for (int i = 0; i < 140; ++i) {
    const int x = dice.Next(640), y = dice.Next(150);
    const int kind = dice.Next(10);
    w.Colour(kind < 5 ? LightGray : kind < 8 ? White : Yellow);
    w.Pixel(x, y);
    if (kind == 9) {  // a bright one with four rays
      w.Colour(LightGray);
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) w.Pixel(x + dx, y + dy);
    }
  }
}

void harbour_moon(RipWriter& w) {
  w.Colour(Blue);
  w.FillStyle(CloseDotFill, Blue);  // a glow of denser dots
  w.FilledEllipse(500, 62, 44, 34);
  w.FillStyle(SolidFill, LightCyan);
  w.Colour(LightCyan);
  w.FilledEllipse(500, 62, 27, 21);
  w.FillStyle(SolidFill, White);
  w.Colour(White);
  w.FilledEllipse(498, 61, 25, 19);
  w.FillStyle(InterleaveFill, LightGray);
  w.Colour(LightGray);
  w.FilledEllipse(490, 55, 6, 4);
  w.FilledEllipse(507, 68, 8, 5);
  w.FilledEllipse(508, 52, 3, 2);
  w.Colour(LightCyan);
  w.EllipticalArc(500, 62, 200, 340, 27, 21);  // the lit edge
}

void harbour_land(RipWriter& w) {
  // Far hills: a dark dither on the horizon.
  w.FillStyle(InterleaveFill, DarkGray);
  w.Colour(DarkGray);
  w.FilledPolygon({{200, 200}, {260, 186}, {300, 190}, {350, 178}, {400, 186}, {430, 183},
                   {470, 192}, {540, 188}, {600, 194}, {639, 190}, {639, 200}});
  // The headland: an outline, flood-filled with a rock texture.
  static const uint8_t rock[8] = {0x88, 0x05, 0x20, 0x82, 0x11, 0x40, 0x0A, 0x21};
  w.Colour(DarkGray);
  w.Polygon({{0, 150}, {40, 146}, {66, 160}, {104, 164}, {128, 178}, {168, 190}, {210, 204},
             {240, 214}, {0, 214}});
  w.FillPattern(rock, DarkGray);
  w.FloodFill(20, 190, DarkGray);
}

void harbour_lighthouse(RipWriter& w) {
  // Tower in white and red bands, a lit lantern, a red roof.
  w.FillStyle(SolidFill, White);
  w.Colour(LightGray);
  w.FilledPolygon({{70, 160}, {76, 94}, {90, 94}, {96, 160}});
  w.FillStyle(SolidFill, Red);
  w.Colour(Red);
  w.FilledPolygon({{71, 150}, {72, 138}, {94, 138}, {95, 150}});
  w.FilledPolygon({{73, 126}, {74, 114}, {92, 114}, {93, 126}});
  w.FilledPolygon({{75, 104}, {76, 96}, {90, 96}, {91, 104}});
  w.Colour(DarkGray);
  w.Line(72, 94, 94, 94);  // the gallery
  filled_box(w, 76, 80, 90, 93, SolidFill, Yellow);
  w.Colour(Black);
  w.Line(79, 80, 79, 93);
  w.Line(87, 80, 87, 93);
  w.FillStyle(SolidFill, Red);
  w.Colour(Red);
  w.FilledPolygon({{73, 80}, {83, 70}, {93, 80}});
  w.Colour(Yellow);
  w.Pixel(83, 68);
  // Beams: dotted lines drawn in exclusive-or shimmer on sky and sea.
  w.WriteMode(1);
  w.LineStyle(1, 0, 1);
  w.Colour(Yellow);
  for (int i = 0; i < 7; ++i) {
    w.Line(93, 86, 300, 56 + i * 8);
    w.Line(73, 86, 0, 70 + i * 5);
  }
  w.LineStyle(0, 0, 1);
  w.WriteMode(0);
  // Windows of the keeper's house below.
  filled_box(w, 100, 150, 128, 168, SolidFill, LightGray);
  w.FillStyle(SolidFill, Red);
  w.Colour(Red);
  w.FilledPolygon({{96, 150}, {114, 140}, {132, 150}});
  filled_box(w, 105, 155, 110, 161, SolidFill, Yellow);
  filled_box(w, 118, 155, 123, 161, SolidFill, Yellow);
}

void harbour_sea(RipWriter& w) {
  filled_box(w, 0, 200, 639, 349, SolidFill, Blue);
  w.FillStyle(InterleaveFill, Blue);
  w.Bar(0, 300, 639, 349);  // darker water in front
  // The headland mirrored in the water, broken into dotted rows, and the
  // lantern's light on the swell below it.
  Dice dice(11);
  w.Colour(DarkGray);
  w.LineStyle(1, 0, 1);
  for (int y = 216; y < 250; y += 2) {
    const int reach = 230 - (y - 216) * 5;
    if (reach > 0) w.Line(0, y, reach + dice.Next(12), y);
  }
  w.LineStyle(0, 0, 1);
  for (int y = 222; y < 300; y += 4) {
    const int half = 2 + (y - 222) / 14;
    w.Colour(y < 260 ? Yellow : Brown);
    w.Line(83 - half + dice.Next(3), y, 83 + half, y);
  }
  // Swell: dashed and dotted lines, and long curves.
  w.LineStyle(3, 0, 1);
  for (int i = 0; i < 60; ++i) {
    const int y = 206 + dice.Next(140), x = dice.Next(600), length = 20 + dice.Next(60);
    w.Colour(dice.Next(3) == 0 ? Cyan : LightBlue);
    w.Line(x, y, x + length, y);
  }
  w.LineStyle(0, 0, 1);
  w.Colour(Cyan);
  for (int i = 0; i < 6; ++i) {
    const int y = 236 + i * 18;
    w.Bezier({260, y}, {320, y - 8}, {380, y + 8}, {440, y}, 12);
  }
  // The moon's path of light: glints narrowing towards the horizon.
  for (int y = 203; y < 348; y += 3) {
    const int half = 4 + (y - 200) / 5 + dice.Next(6);
    const int shift = dice.Next(9) - 4;
    w.Colour(y < 260 ? White : y < 310 ? Yellow : Brown);
    w.Line(500 - half + shift, y, 500 + half / 2 + shift, y);
  }
}

void harbour_boat(RipWriter& w) {
  w.FillStyle(SolidFill, Brown);
  w.Colour(Black);
  w.FilledPolygon({{300, 262}, {372, 262}, {362, 274}, {312, 274}});
  w.Colour(Brown);
  w.Line(336, 200, 336, 262);  // mast
  w.FillStyle(SolidFill, LightGray);
  w.Colour(White);
  w.FilledPolygon({{338, 204}, {338, 258}, {370, 258}});
  w.FillStyle(SolidFill, LightGray);
  w.FilledPolygon({{334, 212}, {334, 258}, {310, 258}});
  w.Colour(Yellow);
  w.Pixel(336, 199);
  // Its reflection, broken by the swell.
  w.LineStyle(1, 0, 1);
  w.Colour(DarkGray);
  for (int y = 277; y < 300; y += 3) w.Line(312 + (y % 2), y, 362, y);
  w.LineStyle(0, 0, 1);
}

std::string harbour_scene() {
  RipWriter w;
  w.Reset();
  harbour_sky(w);
  harbour_moon(w);
  harbour_land(w);
  harbour_sea(w);
  harbour_lighthouse(w);
  harbour_boat(w);
  w.TextStyle(TriplexFont, Horizontal, 4);
  shadowed_text(w, 180, 8, "Harbour at Night", Blue, White);
  w.TextStyle(SmallFont, Horizontal, 4);
  w.Colour(LightGray);
  w.Text(520, 330, "ormu demo pack");
  return w.Finish();
}

// ---- The week's catch: a dashboard --------------------------------------------

void panel(RipWriter& w, int x0, int y0, int x1, int y1, const char* title) {
  filled_box(w, x0, y0, x1, y1, SolidFill, LightGray);
  bevel(w, x0, y0, x1, y1, White, DarkGray);
  bevel(w, x0 + 6, y0 + 22, x1 - 6, y1 - 6, DarkGray, White);
  w.TextStyle(DefaultFont, Horizontal, 1);
  w.Colour(Black);
  w.Text(x0 + 8, y0 + 8, title);
}

void pie_panel(RipWriter& w) {
  panel(w, 10, 34, 318, 340, "Catch by kind");
  w.Viewport(17, 57, 311, 333);
  w.ClearViewport();
  struct Slice {
    int start, end, pattern, colour, dark;
    const char* label;
  } slices[] = {
      {0, 130, SolidFill, LightRed, Red, "Herring"},
      {130, 200, HatchFill, Yellow, Brown, "Cod"},
      {200, 260, InterleaveFill, LightGreen, Green, "Plaice"},
      {260, 320, SlashFill, LightCyan, Cyan, "Mackerel"},
      {320, 360, CloseDotFill, LightMagenta, Magenta, "Eel"},
  };
  const int cx = 147, cy = 84, rx = 124, ry = 64, depth = 16;
  // The sides first, darker, then the top.
  for (int d = depth; d > 0; d -= 2) {
    for (const Slice& s : slices) {
      if (s.end <= 180) continue;  // the back half never shows
      w.FillStyle(SolidFill, s.dark);
      w.Colour(s.dark);
      w.EllipticalPie(cx, cy + d, s.start < 180 ? 180 : s.start, s.end, rx, ry);
    }
  }
  w.Colour(Black);
  w.EllipticalArc(cx, cy + depth, 180, 360, rx, ry, 'V');
  w.Line(cx - rx, cy, cx - rx, cy + depth);
  w.Line(cx + rx, cy, cx + rx, cy + depth);
  for (const Slice& s : slices) {
    w.FillStyle(s.pattern, s.colour);
    w.Colour(Black);
    w.EllipticalPie(cx, cy, s.start, s.end, rx, ry);
  }
  // The legend: small round pies as keys.
  int y = 180;
  w.TextStyle(SmallFont, Horizontal, 5);
  for (const Slice& s : slices) {
    w.FillStyle(s.pattern, s.colour);
    w.Colour(DarkGray);
    w.PieSlice(24, y + 7, 0, 360, 7);
    w.Colour(White);
    w.Text(38, y - 3, s.label);
    y += 18;
  }
  // The biggest share pulled out of a round pie, with its figure.
  w.FillStyle(SolidFill, LightRed);
  w.Colour(White);
  w.PieSlice(222, 226, 0, 130, 40);
  w.FillStyle(LtSlashFill, DarkGray);
  w.Colour(LightGray);
  w.PieSlice(216, 232, 130, 360, 40);
  w.TextStyle(TriplexFont, Horizontal, 1);
  w.Colour(Yellow);
  w.Text(168, 250, "herring 36%");
  w.Viewport(0, 0, 639, 349);
}

void bar_panel(RipWriter& w) {
  panel(w, 326, 34, 630, 200, "Tons landed, by day");
  w.Viewport(333, 57, 623, 193);
  w.ClearViewport();
  // A dashed grid, drawn wider than the viewport: the edges clip it.
  w.Colour(DarkGray);
  w.LineStyle(3, 0, 1);
  for (int y = 20; y <= 120; y += 25) w.Line(-40, y, 340, y);
  w.LineStyle(0, 0, 1);
  static const int tons[7] = {62, 80, 45, 95, 70, 30, 88};
  static const char* days[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  static const int patterns[7] = {SolidFill, LineFill, LtSlashFill, BkSlashFill,
                                  LtBkSlashFill, XHatchFill, WideDotFill};
  w.TextStyle(DefaultFont, Horizontal, 1);
  for (int i = 0; i < 7; ++i) {
    const int x = 34 + i * 36;
    w.FillStyle(patterns[i], i % 2 ? LightCyan : Yellow);
    w.Bar(x, 120 - tons[i], x + 22, 120);
    w.Colour(White);
    w.Rectangle(x, 120 - tons[i], x + 22, 120);
    w.Colour(LightGray);
    w.Text(x + 3, 125, days[i]);
  }
  w.Colour(White);
  w.Line(28, 10, 28, 120);
  w.Line(28, 120, 286, 120);
  w.TextStyle(SmallFont, Vertical, 4);
  w.Colour(LightGreen);
  w.Text(4, 30, "tons of fish");
  // The trend over the bars, thick.
  w.LineStyle(0, 0, 3);
  w.Colour(LightRed);
  std::vector<Point> trend;
  for (int i = 0; i < 7; ++i) trend.push_back({45 + i * 36, 120 - tons[i] - 6});
  w.Polyline(trend);
  w.LineStyle(0, 0, 1);
  w.Viewport(0, 0, 639, 349);
}

void gauge_panel(RipWriter& w) {
  panel(w, 326, 206, 630, 340, "Fleet at sea");
  w.Viewport(333, 229, 623, 333);
  w.ClearViewport();
  const int cx = 100, cy = 92;
  // Coloured bands of a dial, thick arcs.
  w.LineStyle(0, 0, 3);
  struct Band {
    int start, end, colour;
  } bands[] = {{120, 180, LightRed}, {60, 120, Yellow}, {0, 60, LightGreen}};
  for (const Band& b : bands) {
    w.Colour(b.colour);
    for (int r = 70; r <= 76; r += 3) w.Arc(cx, cy, b.start, b.end, r);
  }
  w.LineStyle(0, 0, 1);
  w.Colour(LightGray);
  for (int a = 0; a <= 180; a += 15) {
    const double t = a * M_PI / 180;
    const int r0 = a % 45 == 0 ? 56 : 62;
    w.Line(cx + static_cast<int>(std::lround(r0 * std::cos(t))), cy - static_cast<int>(std::lround(r0 * 0.775 * std::sin(t))),
           cx + static_cast<int>(std::lround(66 * std::cos(t))), cy - static_cast<int>(std::lround(66 * 0.775 * std::sin(t))));
  }
  // The needle, and its hub.
  w.Colour(White);
  w.LineStyle(0, 0, 3);
  w.Line(cx, cy, cx + 40, cy - 38);
  w.LineStyle(0, 0, 1);
  w.FillStyle(SolidFill, Red);
  w.Colour(White);
  w.FilledEllipse(cx, cy, 7, 5);
  // The boats counted: a half-ellipse border and a flood-filled counter.
  w.Colour(Cyan);
  w.EllipticalArc(cx, cy, 0, 180, 90, 76);
  w.Colour(White);
  w.Rectangle(196, 28, 280, 76);
  w.FillStyle(SolidFill, Blue);
  w.FloodFill(200, 40, White);
  w.TextStyle(TriplexFont, Horizontal, 4);
  w.Colour(Yellow);
  w.Text(208, 30, "37");
  w.TextStyle(SmallFont, Horizontal, 4);
  w.Colour(LightCyan);
  w.Text(200, 80, "boats out");
  w.Viewport(0, 0, 639, 349);
}

std::string chart_scene() {
  RipWriter w;
  w.Reset();
  filled_box(w, 0, 0, 639, 349, SolidFill, DarkGray);
  filled_box(w, 0, 0, 639, 27, SolidFill, Blue);
  bevel(w, 0, 0, 639, 27, LightBlue, Black);
  w.TextStyle(SansSerifFont, Horizontal, 2);
  shadowed_text(w, 12, -4, "Harbour Office  -  The Week's Catch", Black, White);
  pie_panel(w);
  bar_panel(w);
  gauge_panel(w);
  return w.Finish();
}

// ---- Type specimen -----------------------------------------------------------

std::string type_scene() {
  RipWriter w;
  w.Reset();
  w.Colour(Blue);
  w.Rectangle(4, 4, 635, 345);
  w.Colour(LightBlue);
  w.Rectangle(8, 8, 631, 341);
  w.TextStyle(GothicFont, Horizontal, 5);
  shadowed_text(w, 36, 4, "The Type Case", Red, Yellow);
  w.Colour(LightBlue);
  w.Line(36, 56, 604, 56);

  struct Row {
    int font, size, colour, y;
    const char* text;
  } rows[] = {
      {TriplexFont, 1, White, 62, "Triplex 1  The quick brown fox jumps over the lazy dog."},
      {TriplexFont, 3, White, 80, "Triplex 3  Sphinx of black quartz"},
      {SansSerifFont, 1, LightCyan, 108, "Sans Serif 1  Pack my box with five dozen jugs."},
      {SansSerifFont, 3, LightCyan, 126, "Sans Serif 3  Jackdaws love"},
      {GothicFont, 2, LightMagenta, 156, "Gothic 2  Waltz, bad nymph, for quick jigs"},
      {SmallFont, 4, LightGreen, 184, "Small 4  How vexingly quick daft zebras jump!"},
      {SmallFont, 6, LightGreen, 196, "Small 6  Five boxing wizards"},
      {DefaultFont, 1, Yellow, 220, "8x8 size 1  ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"},
      {DefaultFont, 2, Yellow, 232, "8x8 size 2  abcdefg"},
  };
  for (const Row& r : rows) {
    w.TextStyle(r.font, Horizontal, r.size);
    w.Colour(r.colour);
    w.Text(36, r.y, r.text);
  }
  // Sizes side by side, and the characters of the PC beyond ASCII.
  // "Ag" is about 40 font units wide and 31 high; size n scales both.
  static const int factor_percent[7] = {0, 60, 67, 75, 100, 133, 167};
  int x = 36;
  for (int size = 1; size <= 6; ++size) {
    w.TextStyle(TriplexFont, Horizontal, size);
    w.Colour(size % 2 ? LightRed : Yellow);
    w.Text(x, 300 - 31 * factor_percent[size] / 100, "Ag");  // baselines in line
    x += 40 * factor_percent[size] / 100 + 12;
  }
  w.TextStyle(DefaultFont, Horizontal, 3);
  w.Colour(LightCyan);
  w.Text(380, 256, "\x03\x04\x05\x06\x0E\x0F");
  w.TextStyle(DefaultFont, Horizontal, 1);
  w.Colour(LightGray);
  w.Text(380, 290, "\xB0\xB1\xB2\xDB \xC9\xCD\xCB\xCD\xBB \xE0\xE1\xE2\xE3\xE4 \xF4\xF5");
  w.TextStyle(GothicFont, Horizontal, 1);
  w.Colour(LightMagenta);
  w.Text(36, 312, "Gothic 1, and \\ and | escaped in the text");
  // Up the right-hand margin, in two fonts.
  w.TextStyle(SansSerifFont, Vertical, 2);
  w.Colour(LightBlue);
  w.Text(572, 96, "reading upwards");
  w.TextStyle(DefaultFont, Vertical, 2);
  w.Colour(White);
  w.Text(624, 70, "RIPSCRIP 8x8");
  return w.Finish();
}

// ---- Icons and the clipboard: a BBS menu ---------------------------------------

IconPicture anchor_icon() {
  IconCanvas c(28, 26, LightGray);
  c.Ellipse(14, 3, 3, 2, Blue);
  c.FillRect(4, 7, 24, 8, Blue);   // stock
  c.FillRect(13, 6, 15, 22, Blue); // shank
  c.Set(14, 7, LightBlue);
  for (int i = 0; i < 14; ++i) c.Set(14, 9 + i, LightBlue);
  for (int t = 0; t <= 40; ++t) {  // crown
    const double a = M_PI * t / 40;
    const int x = 14 + static_cast<int>(std::lround(11 * std::cos(a)));
    const int y = 15 + static_cast<int>(std::lround(8 * std::sin(a)));
    c.FillRect(x - 1, y, x, y + 1, Blue);
  }
  c.FillPolygon({{0, 13}, {5, 11}, {4, 17}}, Blue);
  c.FillPolygon({{27, 13}, {22, 11}, {23, 17}}, Blue);
  return c.Picture();
}

IconPicture fish_icon() {
  IconCanvas c(28, 16, LightGray);
  c.FillPolygon({{0, 2}, {7, 8}, {0, 14}}, Brown);
  c.FillEllipse(15, 8, 10, 6, Brown);
  c.FillEllipse(16, 6, 8, 3, Yellow);
  c.Line(12, 3, 12, 13, Red);
  c.FillRect(20, 5, 21, 6, White);
  c.Set(21, 6, Black);
  c.Line(24, 10, 26, 10, Black);
  return c.Picture();
}

IconPicture mail_icon() {
  IconCanvas c(28, 18, LightGray);
  c.FillRect(1, 2, 26, 16, White);
  c.Frame(1, 2, 26, 16, Black);
  c.Line(1, 2, 13, 10, Black);
  c.Line(26, 2, 14, 10, Black);
  c.FillRect(20, 4, 24, 8, Red);
  c.Frame(20, 4, 24, 8, LightRed);
  return c.Picture();
}

IconPicture disk_icon() {
  IconCanvas c(24, 24, LightGray);
  c.FillRect(2, 1, 21, 22, Blue);
  c.Frame(2, 1, 21, 22, Black);
  c.FillRect(7, 1, 16, 8, LightGray);
  c.FillRect(12, 2, 14, 7, DarkGray);
  c.FillRect(5, 12, 18, 22, White);
  for (int y = 14; y <= 20; y += 3) c.Line(7, y, 16, y, LightBlue);
  return c.Picture();
}

IconPicture door_icon() {
  IconCanvas c(24, 26, LightGray);
  c.FillRect(5, 1, 18, 24, Brown);
  c.Frame(4, 0, 19, 25, Black);
  c.Frame(7, 3, 16, 11, Black);
  c.Frame(7, 14, 16, 22, Black);
  c.FillRect(14, 12, 15, 13, Yellow);
  return c.Picture();
}

void menu_button(RipWriter& w, int x0, int y0) {
  filled_box(w, x0, y0, x0 + 199, y0 + 37, SolidFill, LightGray);
  bevel(w, x0, y0, x0 + 199, y0 + 37, White, Black);
  bevel(w, x0 + 1, y0 + 1, x0 + 198, y0 + 36, White, DarkGray);
  bevel(w, x0 + 4, y0 + 4, x0 + 37, y0 + 33, DarkGray, White);
}

std::string desk_scene() {
  RipWriter w;
  w.Reset();
  // A palette of our own: brown becomes gold, dark grey a deep sea green.
  static const int palette[16] = {0, 1, 2, 3, 4, 5, 38, 7, 16, 57, 58, 59, 60, 61, 62, 63};
  w.Palette(palette);
  w.PaletteEntry(DarkGray, 8);  // and then one entry on its own: dark teal
  // The water-coloured desk, and a rope border made once and copied below.
  static const uint8_t waves[8] = {0x00, 0x00, 0x18, 0x24, 0xC3, 0x00, 0x00, 0x00};
  w.FillPattern(waves, DarkGray);
  w.Bar(0, 0, 639, 349);
  filled_box(w, 0, 0, 639, 11, SolidFill, Brown);
  w.Colour(Yellow);
  w.LineStyle(4, 0xE4E4, 1);
  w.Line(0, 3, 639, 3);
  w.LineStyle(4, 0x2727, 1);
  w.Line(0, 7, 639, 7);
  w.LineStyle(0, 0, 1);
  w.Colour(Black);
  w.Line(0, 11, 639, 11);
  w.CopyRegion(0, 0, 639, 11, 338);

  // Title with a shadow, and the menu's frame.
  w.TextStyle(SansSerifFont, Horizontal, 4);
  shadowed_text(w, 172, 14, "The Anchor BBS", Black, Yellow);
  w.TextStyle(SmallFont, Horizontal, 5);
  w.Colour(LightCyan);
  w.Text(222, 52, "a RIPscrip menu of icons");

  // One button drawn, then copied to the clipboard and pasted four times.
  menu_button(w, 40, 80);
  w.CopyToClipboard(40, 80, 239, 117);
  for (int i = 1; i < 5; ++i) w.PasteClipboard(40, 80 + i * 48, 0);
  struct Entry {
    const char* icon;
    const char* label;
    const char* hint;
  } entries[] = {
      {"ANCHOR.ICN", "Harbour news", "what came in today"},
      {"MAIL.ICN", "Messages", "3 new for you"},
      {"DISK.ICN", "File area", "art packs, tunes"},
      {"FISH.ICN", "Fish market", "prices of the day"},
      {"DOOR.ICN", "Log off", "fair winds"},
  };
  w.TextStyle(DefaultFont, Horizontal, 1);
  for (int i = 0; i < 5; ++i) {
    const int y = 80 + i * 48;
    w.Icon(46, y + 6, 0, false, entries[i].icon);
    w.Colour(Black);
    w.Text(88, y + 10, entries[i].label);
    w.Colour(DarkGray);
    w.Text(88, y + 22, entries[i].hint);
  }

  // The message board on the right: a viewport cleared and written into.
  filled_box(w, 270, 80, 610, 318, SolidFill, Blue);
  bevel(w, 270, 80, 610, 318, LightBlue, Black);
  w.Viewport(276, 86, 604, 312);
  w.ClearViewport();
  w.TextStyle(TriplexFont, Horizontal, 1);
  w.Colour(Yellow);
  w.Text(8, 2, "Notices");
  w.Colour(Cyan);
  w.LineStyle(2, 0, 1);
  w.Line(8, 26, 320, 26);
  w.LineStyle(0, 0, 1);
  w.TextStyle(DefaultFont, Horizontal, 1);
  static const char* notices[] = {
      "The night ferry sails at ten.", "Nets to mend: see Harald.",
      "New art pack in the file area.", "Fish market opens at five.",
  };
  for (int i = 0; i < 4; ++i) {
    w.Colour(i % 2 ? LightGray : White);
    w.Text(8, 36 + i * 14, notices[i]);
  }
  // A shoal: the fish icon kept in the clipboard and pasted in every mode
  // over a band of colour, so each mode shows.
  w.Icon(16, 104, 0, true, "FISH.ICN");
  filled_box(w, 8, 134, 320, 158, SolidFill, Cyan);
  w.Colour(LightCyan);
  w.TextStyle(SmallFont, Horizontal, 4);
  static const char* modes[] = {"copy", "xor", "or", "and", "not"};
  for (int mode = 0; mode < 5; ++mode) {
    w.PasteClipboard(16 + mode * 62, 140, mode);
    w.Text(20 + mode * 62, 160, modes[mode]);
  }
  // Lines in every style and both widths, crossed in exclusive or.
  for (int style = 0; style < 5; ++style) {
    w.LineStyle(style, 0xF0F0 ^ 0x0C0C, style % 2 ? 3 : 1);
    w.Colour(style + 9);
    w.Line(16, 182 + style * 8, 200, 182 + style * 8);
  }
  w.LineStyle(0, 0, 3);
  w.WriteMode(1);
  w.Colour(Yellow);
  w.Line(220, 178, 318, 220);
  w.Line(220, 220, 318, 178);
  w.WriteMode(0);
  w.LineStyle(0, 0, 1);
  w.Viewport(0, 0, 639, 349);
  // Like every command, the last one has no bar after it: the end of the
  // file runs it.
  w.Colour(White);
  w.TextStyle(DefaultFont, Horizontal, 1);
  w.Text(292, 306, "Leave with any key.");
  return w.Finish();
}

// ---- Fill patterns and line styles ----------------------------------------------

std::string pattern_scene() {
  RipWriter w;
  w.Reset();
  w.TextStyle(SansSerifFont, Horizontal, 2);
  shadowed_text(w, 20, -2, "Patterns of Fill and Line", Blue, White);
  static const char* names[12] = {"Empty", "Solid", "Line", "Light slash", "Slash", "Back slash",
                                  "Light back", "Hatch", "Cross hatch", "Interleave", "Wide dot",
                                  "Close dot"};
  w.TextStyle(DefaultFont, Horizontal, 1);
  for (int i = 0; i < 12; ++i) {
    const int x = 20 + (i % 6) * 102, y = 40 + (i / 6) * 82;
    w.FillStyle(i, 9 + i % 7);
    w.Bar(x, y, x + 90, y + 56);
    w.Colour(LightGray);
    w.Rectangle(x - 1, y - 1, x + 91, y + 57);
    w.Colour(White);
    w.Text(x, y + 62, names[i]);
  }
  // User patterns: a brick wall flood-filled into a circle, tiles in a bar.
  static const uint8_t bricks[8] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
  static const uint8_t diamonds[8] = {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};
  static const uint8_t scales[8] = {0x81, 0x42, 0x3C, 0x00, 0x18, 0x24, 0xC3, 0x00};
  w.Colour(White);
  w.Circle(80, 264, 56);
  w.FillPattern(bricks, LightRed);
  w.FloodFill(80, 264, White);
  w.FillPattern(diamonds, Yellow);
  w.Bar(160, 216, 300, 312);
  w.FillPattern(scales, LightGreen);
  w.Colour(Green);
  w.FilledPolygon({{320, 312}, {370, 216}, {420, 312}});
  w.Colour(White);
  w.Text(16, 326, "bricks, by flood");
  w.Text(198, 320, "diamonds");
  w.Text(344, 320, "scales");
  w.Text(452, 320, "lines: thin, thick");
  // Line styles in both widths, and a user style.
  for (int style = 0; style < 5; ++style) {
    for (int thick = 0; thick < 2; ++thick) {
      w.LineStyle(style, 0xCF30, thick ? 3 : 1);
      w.Colour(LightCyan - thick * 8);
      const int y = 220 + style * 20 + thick * 8;
      w.Line(448, y, 620, y);
    }
  }
  w.LineStyle(0, 0, 1);
  return w.Finish();
}

// ---- Icons of the menu -----------------------------------------------------------

std::vector<SceneFile> icons() {
  return {
      {"ANCHOR.ICN", EncodeIcon(anchor_icon())}, {"FISH.ICN", EncodeIcon(fish_icon())},
      {"MAIL.ICN", EncodeIcon(mail_icon())},     {"DISK.ICN", EncodeIcon(disk_icon())},
      {"DOOR.ICN", EncodeIcon(door_icon())},
  };
}

// A scene with its SAUCE record behind the end-of-file mark, as RIPscrip
// (Character, FileType 3) of 640x350: the browser shows the title, and the
// viewer stops at the mark.
SceneFile scene(const char* name, const std::string& rip, const char* title) {
  ansi_art::SauceFields fields;
  fields.title = title;
  fields.author = "ormu team";
  fields.group = "ormu";
  fields.date = "19960301";
  fields.data_type = 1;
  fields.file_type = 3;
  fields.tinfo1 = 640;
  fields.tinfo2 = 350;
  return {name, rip + ansi_art::sauce_record(fields, static_cast<uint32_t>(rip.size()))};
}

}  // namespace

std::vector<SceneFile> DemoScenes() {
  std::vector<SceneFile> files = {
      scene("HARBOUR.RIP", harbour_scene(), "Harbour at Night"),
      scene("CATCH.RIP", chart_scene(), "The Week's Catch"),
      scene("TYPECASE.RIP", type_scene(), "The Type Case"),
      scene("ANCHOR.RIP", desk_scene(), "The Anchor BBS"),
      scene("PATTERNS.RIP", pattern_scene(), "Patterns of Fill and Line"),
  };
  for (SceneFile& icon : icons()) files.push_back(std::move(icon));
  return files;
}

std::string MixedCommands(size_t bytes) {
  // Shapes of the sizes scenes draw: most within 80 pixels of a point
  // anywhere on the screen, one long line in eight; a plain text line now
  // and then (each one can scroll the whole screen).
  RipWriter w;
  Dice dice(1995);
  w.Reset();
  int count = 0;
  while (w.Size() < bytes) {
    const int x = dice.Next(640), y = dice.Next(350);
    const int x1 = x + dice.Next(161) - 80, y1 = y + dice.Next(101) - 50;
    switch (dice.Next(17)) {
      case 0: w.Line(x, y, dice.Next(8) ? x1 : dice.Next(640), dice.Next(8) ? y1 : dice.Next(350)); break;
      case 1: w.Rectangle(x, y, x1, y1); break;
      case 2: w.FillStyle(dice.Next(12), dice.Next(16)); w.Bar(x, y, x + 40, y + 20); break;
      case 3: w.Circle(x, y, dice.Next(40)); break;
      case 4: w.Arc(x, y, dice.Next(360), dice.Next(360), dice.Next(40)); break;
      case 5: w.PieSlice(x, y, dice.Next(360), dice.Next(360), dice.Next(30)); break;
      case 6: w.EllipticalArc(x, y, 0, 360, dice.Next(40), dice.Next(30)); break;
      case 7: w.FilledEllipse(x, y, dice.Next(30), dice.Next(20)); break;
      case 8: w.Bezier({x, y}, {x1, y}, {x, y1}, {x1, y1}, 8 + dice.Next(12)); break;
      case 9: w.FilledPolygon({{x, y}, {x1, y}, {x, y1}, {(x + x1) / 2, (y + y1) / 2 + 10}}); break;
      case 10: w.Polyline({{x, y}, {x1, y1}, {x, y1}, {x1, y}}); break;
      case 11: w.Colour(dice.Next(16)); w.Pixel(x, y); break;
      case 12: w.LineStyle(dice.Next(5), 0x3C3C, dice.Next(4) ? 1 : 3); break;
      case 13: w.TextStyle(dice.Next(5), dice.Next(2), 1 + dice.Next(4)); w.Text(x, y, "RIPscrip"); break;
      case 14: w.CopyToClipboard(x, y, x + 48, y + 24); w.PasteClipboard(x1, y1, dice.Next(5)); break;
      case 15: w.Colour(dice.Next(16)); break;
      case 16: w.WriteMode(dice.Next(2)); break;
    }
    if (++count % 400 == 0) w.PlainText("plain text between the commands");
  }
  return w.Finish();
}

}  // namespace rip_art

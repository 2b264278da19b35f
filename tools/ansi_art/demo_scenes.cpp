#include "tools/ansi_art/demo_scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "tools/ansi_art/art_canvas.h"
#include "tools/ansi_art/tall_scenes.h"

namespace ansi_art {
namespace {

constexpr const char* Author = "ormu crew";
constexpr const char* Group = "ormu demo pack";
constexpr const char* Date = "20261220";

// Ordered dithering: the 4x4 Bayer threshold of a pixel, 0..1.
double bayer(int x, int y) {
  static const int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (matrix[y & 3][x & 3] + 0.5) / 16.0;
}

// A shaded cell of a gradient through `colours` at position 0..1: the two
// neighbouring colours as background and foreground, the mix of them drawn
// with the shade characters, dithered between shade levels (not colours).
ArtCell shaded_gradient(const std::vector<int>& colours, double position, int x, int y) {
  const double f = std::clamp(position, 0.0, 1.0) * static_cast<double>(colours.size() - 1);
  const size_t i = std::min(static_cast<size_t>(f), colours.size() - 2);
  const double level = (f - static_cast<double>(i)) * 4.0;
  const int whole = static_cast<int>(level);
  const int chosen = std::min(whole + (level - whole > bayer(x, y) ? 1 : 0), 4);
  return shade(colours[i], colours[i + 1], chosen / 4.0);
}

void shade_rows(ArtCanvas& canvas, int first_row, int last_row, const std::vector<int>& colours) {
  for (int y = first_row; y <= last_row; ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const ArtCell cell = shaded_gradient(
          colours, (y - first_row + 0.5) / static_cast<double>(last_row - first_row + 1), x, y);
      canvas.Put(x, y, cell.character, cell.attribute);
    }
  }
}

std::string with_sauce(const std::string& art, SauceFields fields) {
  return art + sauce_record(fields, static_cast<uint32_t>(art.size()));
}

// ---- SUNSET.ANS: bright backgrounds (iCE colours) ------------------------

// 24 rows: with the line end behind the last row the picture is 25 lines,
// one screen.
ArtCanvas sunset_canvas() {
  ArtCanvas canvas(80, 24, true);
  const int horizon = 32;  // pixel row
  shade_rows(canvas, 0, horizon / 2 - 1, {0, 1, 5, 13, 12, 14});
  // The sun, cut by the horizon and by the bands of a summer haze.
  const double cx = 39.5;
  const double cy = 25.0;
  const double radius = 13.0;
  for (int py = 10; py < horizon; ++py) {
    if (py == 24 || py == 27 || py == 29 || py == 31) continue;
    for (int x = 20; x < 60; ++x) {
      const double d = std::hypot(x - cx, py - cy);
      if (d < radius) canvas.Pixel(x, py, d < radius * 0.55 ? 15 : (py < 23 ? 14 : 12));
    }
  }
  // The sea: deep blue with the sun's broken reflection, horizontal glints
  // with gaps that shift from line to line, yellow near the horizon and
  // red further out.
  shade_rows(canvas, horizon / 2, 23, {9, 1, 1, 0});
  for (int py = horizon; py < 48; ++py) {
    const double depth = (py - horizon) / 15.0;
    const int half = static_cast<int>(14 - depth * 11);
    for (int x = 40 - half; x < 40 + half; ++x) {
      if ((x + py * 4) % 9 < 4) canvas.Pixel(x, py, depth < 0.35 ? 14 : (depth < 0.7 ? 12 : 4));
    }
  }
  // Stars in the dark of the sky.
  std::mt19937 random(7);
  for (int i = 0; i < 30; ++i) {
    const int x = static_cast<int>(random() % 80);
    const int y = static_cast<int>(random() % 4);
    if (canvas.At(x, y).character == ' ' && (canvas.At(x, y).attribute >> 4) <= 1) {
      canvas.Put(x, y, i % 3 ? 0xFA : '*', attribute_of(i % 2 ? 15 : 7, canvas.At(x, y).attribute >> 4));
    }
  }
  const std::string title = "ICE COLOURS";
  draw_block_text(canvas, (80 - block_text_width(title)) / 2, 1, title, {15, 15, 11, 11, 3});
  canvas.CentredText(23, " bright backgrounds through the blink bit - try iCEColor on and off ",
                     attribute_of(15, 1));
  // A blank last cell: the last row then ends in CR LF instead of wrapping,
  // which would leave one more (empty) line below the picture.
  canvas.Put(79, 23, ' ', 0x07);
  return canvas;
}

std::string sunset() {
  return with_sauce(encode_ansi(sunset_canvas()), {"Sunset in iCE", Author, Group, Date, 1, 1, 80,
                                                   24, 1 /* iCE colours */});
}

// ---- VALLEY.ANS: a picture much taller than the screen -------------------

double ridge(double x, double base, double a, double f1, double b, double f2, double phase) {
  return base + a * std::sin(x * f1 + phase) + b * std::sin(x * f2 + phase * 1.7);
}

ArtCanvas valley(int lines) {
  ArtCanvas canvas(80, lines);
  const int pixels = lines * 2;
  const int lake_top = 150;
  // Night sky: black into deep blue towards the mountains.
  shade_rows(canvas, 0, 19, {0, 0});
  shade_rows(canvas, 20, std::min(lake_top, pixels) / 2 - 1, {0, 1});
  // The moon with two craters.
  for (int py = 10; py < 34; ++py) {
    for (int x = 52; x < 76; ++x) {
      const double d = std::hypot(x - 63.5, py - 21.5);
      if (d < 9.5) canvas.Pixel(x, py, (std::hypot(x - 60, py - 19) < 2.5 || std::hypot(x - 66, py - 25) < 1.8) ? 7 : 15);
      else if (d < 10.5) canvas.Pixel(x, py, 8);
    }
  }
  // Three ridges, far to near.
  struct Ridge { double base, a, f1, b, f2, phase; int colour, cap; };
  const Ridge ridges[] = {{88, 14, 0.09, 6, 0.23, 0.5, 8, 7},
                          {112, 10, 0.13, 5, 0.31, 2.0, 5, 13},
                          {132, 7, 0.17, 3, 0.41, 4.0, 2, 10}};
  for (const Ridge& r : ridges) {
    for (int x = 0; x < 80; ++x) {
      const double height = ridge(x, r.base, r.a, r.f1, r.b, r.f2, r.phase);
      const int top = static_cast<int>(height);
      for (int py = std::max(top, 0); py < std::min(lake_top, pixels); ++py) {
        canvas.Pixel(x, py, py - top < 2 ? r.cap : r.colour);
      }
      // Moonlight on the slopes that face it (the moon stands to the right):
      // shades of the cap colour over the ridge, fading with depth.
      const double slope = ridge(x + 1, r.base, r.a, r.f1, r.b, r.f2, r.phase) - height;
      for (int y = (top + 3) / 2 + 1; y * 2 < std::min(lake_top, pixels); ++y) {
        const double light = slope * 0.6 - (y * 2 - top) * 0.05 + bayer(x, y) * 0.25;
        if (light <= 0.2) continue;
        // Without iCE colours a bright colour cannot be the background.
        const double amount = std::min(light, 0.75);
        const ArtCell cell = r.colour >= 8 ? shade(r.cap, r.colour, 1.0 - amount)
                                           : shade(r.colour, r.cap, amount);
        canvas.Put(x, y, cell.character, cell.attribute);
      }
    }
  }
  // The lake mirrors the moon.
  shade_rows(canvas, lake_top / 2, std::min(lake_top + 36, pixels) / 2 - 1, {9, 1, 0});
  for (int py = lake_top; py < std::min(lake_top + 36, pixels); ++py) {
    const double depth = (py - lake_top) / 36.0;
    const int half = static_cast<int>(8 - depth * 5);
    for (int x = 63 - half; x < 64 + half; ++x) {
      if ((x + py * 2) % 4 != 0 && py % 3 != 2) canvas.Pixel(x, py, py % 2 ? 7 : 15);
    }
  }
  // Stars: characters over the sky.
  std::mt19937 random(1994);
  for (int i = 0; i < 70; ++i) {
    const int x = static_cast<int>(random() % 80);
    const int y = static_cast<int>(random() % 40);
    if (canvas.At(x, y).character != ' ' || canvas.At(x, y).attribute >> 4 != 0) continue;
    const uint8_t star = i % 5 == 0 ? '*' : (i % 2 ? 0xFA : 0xF9);
    canvas.Put(x, y, star, attribute_of(i % 3 == 0 ? 15 : (i % 3 == 1 ? 7 : 11), 0));
  }
  // The shore, then the text of the pack below the picture.
  const int shore = (lake_top + 36) / 2;
  for (int x = 0; x < 80; ++x) {
    canvas.Put(x, shore, x % 7 == 3 ? 0x06 : Dark, attribute_of(x % 7 == 3 ? 10 : 2, 0));
    canvas.Put(x, shore + 1, Medium, attribute_of(8, 0));
  }
  const std::string title = "THE VALLEY";
  draw_block_text(canvas, (80 - block_text_width(title)) / 2, (shore + 4) * 2, title,
                  {14, 14, 6, 6, 4});
  const char* lines_of_text[] = {
      "a picture of a hundred and twenty lines: it scrolls in line by line",
      "Up and Down step one line - PgUp and PgDn a screen - Home and End the ends",
      "In Read mode the first screen scrolls in and waits; in View mode all of it",
      "",
      "drawn with half blocks and shades by the ormu crew's own art tool",
  };
  int y = shore + 9;
  for (const char* text : lines_of_text) {
    canvas.CentredText(y, text, attribute_of(y % 2 ? 11 : 3, 0));
    ++y;
  }
  // Below the text: a frieze that repeats to the end of the picture.
  for (int row = y + 1; row < lines; ++row) {
    for (int x = 0; x < 80; ++x) {
      const double wave = std::sin((x + row * 3) * 0.2) + std::sin((x - row * 2) * 0.13);
      canvas.Put(x, row, shade(0, 4 + (row / 6) % 3, (wave + 2.0) / 4.0).character,
                 attribute_of(row % 12 < 6 ? 5 : 1, 0));
    }
  }
  return canvas;
}

// ---- COMET.ANS: an ANSiMation, drawn by cursor moves line by line --------

std::string comet() {
  std::string art;
  auto at = [](int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  };
  // The cursor goes back to the top row at every line end, so the CR LF of
  // the line never reaches the bottom row and scrolls the picture.
  const std::string park = "\x1b[1;1H";
  struct Point { int row, column; };
  struct Star { Point at; const char* cell; };
  std::vector<Star> stars;
  std::mt19937 random(64);
  for (int i = 0; i < 24; ++i) {
    const int row = 2 + static_cast<int>(random() % 22);
    const int column = 1 + static_cast<int>(random() % 80);
    stars.push_back({{row, column}, i % 2 ? "\x1b[0;37m\xfa" : "\x1b[1;37m\xf9"});
    art += at(row, column) + stars.back().cell + park + "\r\n";
  }
  // What the comet leaves behind a cell: the star it covered, or black.
  auto behind = [&](Point p) -> std::string {
    for (const Star& star : stars) {
      if (star.at.row == p.row && star.at.column == p.column) return star.cell;
    }
    return "\x1b[0m ";
  };
  std::vector<Point> path;
  for (int t = 0; t < 72; ++t) {
    const double s = t / 71.0;
    path.push_back({static_cast<int>(std::lround(20 - 15 * std::sin(s * 3.14159))), 4 + t});
  }
  const char* tail_colours[] = {"\x1b[1;33m", "\x1b[1;31m", "\x1b[0;31m", "\x1b[0;35m", "\x1b[1;30m"};
  const char tail_chars[] = {'\x0f', '\xdb', '\xb2', '\xb1', '\xb0'};
  // The comet flies along the path, then its tail runs out after it.
  for (size_t t = 0; t < path.size() + 5; ++t) {
    std::string frame;
    for (int k = 4; k >= 0; --k) {
      if (t < static_cast<size_t>(k) || t - static_cast<size_t>(k) >= path.size()) continue;
      const Point p = path[t - static_cast<size_t>(k)];
      frame += at(p.row, p.column) + tail_colours[k] + tail_chars[k];
    }
    if (t >= 5) {
      const Point gone = path[t - 5];
      frame += at(gone.row, gone.column) + behind(gone);
    }
    art += frame + park + "\r\n";
  }
  // The comet bursts into the title, one letter a line.
  const std::string title = "  ormu  -  an ANSiMation  ";
  for (size_t i = 0; i < title.size(); ++i) {
    art += at(12, 28 + static_cast<int>(i)) + (i % 2 ? "\x1b[1;33;41m" : "\x1b[1;37;41m") + title[i] +
           park + "\r\n";
  }
  const std::string note = "played straight onto the screen at the delay setting";
  art += at(14, 41 - static_cast<int>(note.size()) / 2) + "\x1b[0;36m" + note + "\x1b[0m" + park +
         "\r\n";
  return with_sauce(art, {"Comet (ANSiMation)", Author, Group, Date, 1, 2, 80, 25, 0});
}

// ---- INFO50.TXT: a text for the 80x50 mode -------------------------------

std::string info50() {
  std::vector<std::string> lines;
  const std::string bar(76, '\xcd');
  lines.push_back("\xc9" + bar + "\xbb");
  auto boxed = [&](const std::string& text) {
    std::string line = "\xba " + text;
    line.resize(77, ' ');
    lines.push_back(line + "\xba");
  };
  const char* text[] = {
      "ORMU DEMO PACK - the pictures in this directory",
      "",
      "SUNSET.ANS   iCE colours: sixteen background colours through the blink",
      "             bit. With iCEColor off the bright backgrounds blink instead.",
      "VALLEY.ANS   a picture of 120 lines. Scroll it with the cursor keys.",
      "COMET.ANS    an ANSiMation: played onto the screen without scrollback,",
      "             paced by the delay setting (+ and - in the file list).",
      "INFO50.TXT   this text: fifty lines, for the 80x50 display mode (F4).",
      "WIDE160.ANS  a picture 160 columns wide; the viewer shows the left half.",
      "DIVE.ANS     409 lines, all the scrollback holds: see it at 640x480 (F4).",
      "LIGHT50.ANS  fifty lines: one 80x50 screen, or a whole VGA miniature.",
      "",
      "KEYS OF THE FILE LIST",
      "",
      "  Enter      view the highlighted file, or all tagged files",
      "  Space      tag or untag a file",
      "  F2         scrollback on or off",
      "  F3         colours: Normal, iCEColor, Ascii",
      "  F4         display mode: 80x25, 80x50, 640x350, 640x480",
      "  F5         Read or View: whether the picture waits after one screen",
      "  F6         palette theme",
      "  + and -    the delay of the scroll-in and of ANSiMations",
      "",
      "KEYS OF THE VIEWER",
      "",
      "  Up, Down   one line",
      "  PgUp/PgDn  one screen",
      "  Home/End   the top and the bottom of the picture",
      "  Esc/Enter  back to the file list",
      "",
      "ABOUT THE ART",
      "",
      "Every picture here was drawn by a small program of the ormu crew that",
      "paints with half blocks, shades and ordered dithering, and writes the",
      "bytes the way art editors do: a colour sequence only where the colour",
      "changes, cursor moves over black blanks, and a line end only behind a",
      "line shorter than the picture.",
      "",
      "The 80x50 mode uses the 8x8 font: twice the lines on the same screen.",
      "In this mode PgUp and PgDn move fifty lines at a time.",
  };
  for (const char* t : text) boxed(t);
  while (lines.size() < 49) boxed("");
  lines.push_back("\xc8" + bar + "\xbc");
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return with_sauce(out, {"Read me in 80x50", Author, Group, Date, 1, 0, 80, 50, 0});
}

// ---- WIDE160.ANS: a SAUCE width of 160 -----------------------------------

std::string wide160() {
  ArtCanvas canvas(160, 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 160; ++x) {
      const double wave = std::sin(x * 0.15 + y * 0.6) * 0.5 + 0.5;
      const ArtCell cell = x < 80 ? shaded_gradient({0, 3, 11}, wave * (y / 24.0), x, y)
                                  : shaded_gradient({0, 4, 12}, wave, x, y);
      canvas.Put(x, y, cell.character, cell.attribute);
    }
  }
  draw_block_text(canvas, (80 - block_text_width("160 WIDE")) / 2, 8, "160 WIDE",
                  {15, 15, 14, 14, 6});
  canvas.CentredText(24, "", 7);
  canvas.Text(8, 20, " this picture is 160 columns wide: the viewer shows columns 1 to 80 ",
              attribute_of(15, 1));
  canvas.Text(88, 12, " the right half: beyond column 80 nothing is kept ", attribute_of(15, 4));
  return with_sauce(encode_ansi(canvas), {"Wider than the screen", Author, Group, Date, 1, 1, 160,
                                          25, 0});
}

}  // namespace

std::vector<DemoFile> make_demo_pack() {
  return {
      {"SUNSET.ANS", sunset()},
      {"VALLEY.ANS", with_sauce(encode_ansi(valley(120)),
                                {"The Valley at Night", Author, Group, Date, 1, 1, 80, 120, 0})},
      {"COMET.ANS", comet()},
      {"INFO50.TXT", info50()},
      {"WIDE160.ANS", wide160()},
      {"DIVE.ANS", with_sauce(encode_ansi(dive_canvas()), {"The Dive", Author, Group, Date, 1, 1, 80, 408, 0})},
      {"LIGHT50.ANS",
       with_sauce(encode_ansi(lighthouse_canvas()), {"Lighthouse, 80x50", Author, Group, Date, 1, 1, 80, 50, 0})},
  };
}

std::string make_benchmark_art(int lines) {
  // The scenes one below the other, as a long pack picture would stack them.
  const ArtCanvas parts[] = {sunset_canvas(), valley(120)};
  ArtCanvas canvas(80, lines, true);
  for (int y = 0; y < lines;) {
    for (const ArtCanvas& part : parts) {
      for (int row = 0; row < part.height() && y < lines; ++row, ++y) {
        for (int x = 0; x < 80; ++x) {
          const ArtCell& cell = part.At(x, row);
          canvas.Put(x, y, cell.character, cell.attribute);
        }
      }
    }
  }
  return encode_ansi(canvas);
}

std::string make_real_art_statistics(int lines) {
  std::mt19937 random(1993);
  auto below = [&](unsigned n) { return static_cast<int>(random() % n); };
  // Shades and blocks most, then letters and line drawing.
  static const uint8_t Glyphs[] = {0xDB, 0xDB, 0xDC, 0xDC, 0xDF, 0xDF, 0xB0, 0xB1, 0xB2, 0xB2,
                                   0xDD, 0xDE, 0xFE, 0xFA, 0xC4, 0xCD, ' ', ' ', 'a', 'S'};
  std::string out;
  out.reserve(static_cast<size_t>(lines) * 96);
  int foreground = 7, background = 0;
  bool bright = false;
  char sequence[32];
  for (int line = 0; line < lines; ++line) {
    const int length = 40 + below(41);
    for (int column = 0; column < length;) {
      const int pick = below(100);
      if (pick < 18) {  // over black to the next shape
        const int n = 1 + below(9);
        std::snprintf(sequence, sizeof sequence, "\x1b[%dC", n);
        out += sequence;
        column += n;
        continue;
      }
      if (pick < 58) {  // a new foreground, the usual change
        foreground = below(8);
        const bool was_bright = bright;
        bright = below(3) != 0;
        if (bright == was_bright) {
          std::snprintf(sequence, sizeof sequence, "\x1b[3%dm", foreground);
        } else if (bright) {
          std::snprintf(sequence, sizeof sequence, "\x1b[1;3%dm", foreground);
        } else {
          std::snprintf(sequence, sizeof sequence, "\x1b[0;3%d;4%dm", foreground, background);
        }
        out += sequence;
      } else if (pick < 70) {  // a new background
        background = below(8);
        std::snprintf(sequence, sizeof sequence, "\x1b[4%dm", background);
        out += sequence;
      } else if (pick < 76) {  // everything at once
        foreground = below(8);
        background = below(8);
        bright = below(2) != 0;
        std::snprintf(sequence, sizeof sequence, "\x1b[0;%s3%d;4%dm", bright ? "1;" : "", foreground,
                      background);
        out += sequence;
      }
      const int run = 1 + below(7);
      for (int i = 0; i < run && column < length; ++i, ++column) {
        out += static_cast<char>(Glyphs[below(sizeof Glyphs)]);
      }
    }
    out += "\x1b[0m\r\n";
    foreground = 7;
    background = 0;
    bright = false;
  }
  return out;
}

}  // namespace ansi_art

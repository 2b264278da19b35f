/*
 * Paints two 80-column pictures pixel by pixel and then lays text over them. A canvas row holds
 * two pixel rows, so the pictures work in pixel rows up to Rows * 2, while text and single cells
 * are placed by canvas row. Nothing is layered: whatever is painted later replaces what was there,
 * so the order of the steps in both scenes decides what stands in front. The helpers draw straight
 * into the canvas passed to them, and each scene seeds its own generator, so the order of its
 * draws fixes the picture.
 */
#include "tools/ansi_art/tall_scenes.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace ansi_art {
namespace {

// Ordered dithering between two colours over a run of pixel rows.
void dithered_band(ArtCanvas& canvas, int first_py, int last_py, int top_colour, int bottom_colour) {
  // Each threshold from 0 to 15 occurs once, so a 4x4 tile gains the bottom colour one pixel at a
  // time as t grows. Over rows 0 to 21, row 0 gives t * 16 = 0.36, below every threshold, and row
  // 21 gives 15.64, above them all.
  static const int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int py = first_py; py <= last_py; ++py) {
    // Measuring at the middle of the row keeps t strictly between 0 and 1, and the + 1 keeps the
    // divisor at 1 for a band of a single row.
    const double t = (py - first_py + 0.5) / (last_py - first_py + 1);
    for (int x = 0; x < canvas.width(); ++x) {
      canvas.Pixel(x, py, t * 16.0 > matrix[py & 3][x & 3] + 0.5 ? bottom_colour : top_colour);
    }
  }
}

void disc(ArtCanvas& canvas, double cx, double cpy, double radius, int colour) {
  for (int py = static_cast<int>(cpy - radius); py <= static_cast<int>(cpy + radius); ++py) {
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
      if (std::hypot(x - cx, py - cpy) <= radius) canvas.Pixel(x, py, colour);
    }
  }
}

// A fish facing right (or left), body `length` pixels long.
void fish(ArtCanvas& canvas, int x, int py, int length, int colour, int fin_colour, bool right) {
  // x is the tail end of the body, not its middle: the head lies length - 1 pixels away in the
  // direction of dir.
  const int dir = right ? 1 : -1;
  for (int i = 0; i < length; ++i) {
    const double along = static_cast<double>(i) / length;
    // Half a sine wave gives the outline, thin at both ends. A fish of length 12 has 2.64 at its
    // middle, rounded to 3, so it is 7 pixels high there.
    const int half = static_cast<int>(std::lround(std::sin(along * 3.14159) * length * 0.22));
    for (int h = -half; h <= half; ++h) canvas.Pixel(x + dir * i, py + h, colour);
  }
  for (int h = -2; h <= 2; ++h) canvas.Pixel(x - dir, py + h, fin_colour);  // the tail
  // The step of 6 visits just -3 and 3, the two tips of the forked tail.
  for (int h = -3; h <= 3; h += 6) canvas.Pixel(x - 2 * dir, py + h, fin_colour);
  canvas.Pixel(x + dir * (length - 3), py - 1, 0);  // the eye
}

void depth_mark(ArtCanvas& canvas, int y, int metres, int colour) {
  const std::string text = "- " + std::to_string(metres) + " m -";
  // The background comes from the first cell under the text and serves the whole label. The mask
  // with 7 drops the top bit, so a bright background turns into its dark counterpart: 9 becomes 1.
  canvas.Text(2, y, text, attribute_of(colour, canvas.At(2, y).attribute >> 4 & 7));
}

}  // namespace

ArtCanvas dive_canvas() {
  constexpr int Rows = 408;
  ArtCanvas canvas(80, Rows);
  const int pixels = Rows * 2;
  // Sky at dawn, the sun low over the sea; the sea from turquoise at the
  // surface to black at the floor.
  dithered_band(canvas, 0, 21, 1, 5);
  // Each band starts with the colour the band above ended in, which hides the seam.
  dithered_band(canvas, 22, 43, 5, 12);
  dithered_band(canvas, 44, 59, 12, 14);
  // The disc reaches down to row 65. The sea, painted next from row 60, covers its lower part and
  // makes the sun sit on the horizon.
  disc(canvas, 58, 56, 9, 15);
  const int surface = 60;
  dithered_band(canvas, surface, surface + 40, 11, 3);
  dithered_band(canvas, surface + 41, 300, 3, 9);
  dithered_band(canvas, 301, 520, 9, 1);
  dithered_band(canvas, 521, 700, 1, 0);
  for (int py = 701; py < pixels; ++py) {
    for (int x = 0; x < 80; ++x) canvas.Pixel(x, py, 0);
  }
  // The last column stays black, as art keeps its right edge.

  // Waves and the sun's glitter on them.
  for (int x = 0; x < 80; ++x) {
    // The crest moves between rows 60 and 63, so the fill from row 58 down to it always has at
    // least two rows.
    const int crest = surface + static_cast<int>(std::lround(1.5 + 1.5 * std::sin(x * 0.45)));
    for (int py = surface - 2; py < crest; ++py) canvas.Pixel(x, py, 14);
    canvas.Pixel(x, crest, 15);
    if (x > 48 && x < 68 && x % 3 != 0) canvas.Pixel(x, surface + 4 + x % 4, 15);
  }
  const std::string title = "THE DIVE";
  draw_block_text(canvas, (80 - block_text_width(title)) / 2, 8, title, {15, 15, 14, 14, 6});
  // Sun rays under the surface.
  for (int ray = 0; ray < 5; ++ray) {
    for (int py = surface + 8; py < surface + 140; ++py) {
      // A ray moves one column left every five rows: the first goes from column 49 at row 68 to
      // column 23 at row 199.
      const int x = 50 + ray * 5 - (py - surface) / 5;
      // Every third row is left out, shifted by one from ray to ray, so the water shows through.
      if ((py + ray) % 3 && x >= 0 && x < 80) canvas.Pixel(x, py, 11);
    }
  }
  // Schools of fish, brighter near the top.
  std::mt19937 random(409);
  const int school_colours[][2] = {{14, 6}, {12, 4}, {10, 2}, {13, 5}, {11, 3}, {15, 7}};
  for (int s = 0; s < 9; ++s) {
    const int base_py = 120 + s * 60;
    const bool right = s % 2 == 0;
    const int count = 3 + static_cast<int>(random() % 4);
    for (int f = 0; f < count; ++f) {
      // The draws for x, py and the length stand in separate statements because C++ leaves the
      // order of evaluation within one argument list open. An added or moved draw changes every
      // fish after it.
      const int x = 8 + static_cast<int>(random() % 60);
      const int py = base_py + static_cast<int>(random() % 30);
      const auto& c = school_colours[(s + f) % 6];
      fish(canvas, x, py, 7 + static_cast<int>(random() % 6), c[0], c[1], right);
    }
  }
  // A jellyfish drifting in the blue.
  disc(canvas, 20, 400, 7, 13);
  // The disc gets a flat lower edge here, and the rows below it are painted over with a water
  // colour, leaving a dome. The tentacles have to come after that.
  for (int x = 13; x <= 27; ++x) canvas.Pixel(x, 400, 13);
  for (int py = 401; py < 407; ++py) {
    for (int x = 13; x <= 27; ++x) canvas.Pixel(x, py, 9);
  }
  for (int t = 0; t < 6; ++t) {
    for (int py = 407; py < 430; ++py) {
      // The tentacles stand two columns apart and shift sideways by one column every six rows;
      // each has a gap in every fourth row.
      if ((py + t) % 4 != 0) canvas.Pixel(15 + t * 2 + (py / 6 + t) % 2, py, 5);
    }
  }
  // The wreck on the floor: hull, mast, a porthole.
  const int floor = 770;
  for (int py = floor - 30; py < floor; ++py) {
    // The hull narrows upwards, twice as fast on the right as on the left: columns 22 to 59 at row
    // 769, but 27 to 49 at row 740.
    const int inset = (floor - py) / 3;
    for (int x = 22 + inset / 2; x < 60 - inset; ++x) canvas.Pixel(x, py, py % 6 == 0 ? 4 : 6);
  }
  for (int py = floor - 70; py < floor - 30; ++py) canvas.Pixel(40, py, 6);
  for (int x = 33; x <= 47; ++x) canvas.Pixel(x, floor - 60, 6);
  disc(canvas, 30, floor - 18, 2.5, 14);
  // The sea floor: sand and stones, kelp rising from it.
  for (int py = floor; py < pixels; ++py) {
    for (int x = 0; x < 80; ++x) {
      const int hill = static_cast<int>(std::lround(3 * std::sin(x * 0.12) + 2 * std::sin(x * 0.31)));
      // A positive hill lowers the edge of the sand: with hill 3 it begins at row 773 and the
      // black painted earlier stays above it. Stones are tested first, so they win over the light
      // grains.
      if (py >= floor + hill) canvas.Pixel(x, py, (x * 7 + py * 3) % 13 == 0 ? 8 : ((x + py) % 5 == 0 ? 14 : 6));
    }
  }
  for (int k = 0; k < 7; ++k) {
    const int root = 4 + k * 11 + k % 3;
    // The remainder scatters the heights without drawing from the generator: stalks 0, 1 and 2 get
    // 60, 97 and 84.
    const int height = 60 + (k * 37) % 50;
    for (int py = floor + 4; py > floor - height; --py) {
      const int x = root + static_cast<int>(std::lround(2 * std::sin(py * 0.15 + k)));
      canvas.Pixel(x, py, k % 2 ? 2 : 10);
      if (py % 9 == 0) canvas.Pixel(x + 1, py, 10);
    }
  }
  // A chest of gold in the sand.
  for (int py = floor + 10; py < floor + 20; ++py) {
    for (int x = 62; x < 74; ++x) canvas.Pixel(x, py, py == floor + 13 ? 14 : 6);
  }
  canvas.Pixel(68, floor + 15, 14);
  // Bubbles rising all the way, from the diver's line on the left.
  for (int py = surface + 6; py < floor; py += 7) {
    const int x = 6 + (py / 7) % 3;
    canvas.Pixel(x, py, 15);
    if (py % 21 == 0) canvas.Pixel(x + 1, py - 1, 7);
  }
  // y counts canvas rows, hence surface / 2. Marks stand 20 rows, or 40 pixel rows, apart, from 10
  // m at row 50 to 180 m at row 390, clear of the captions.
  for (int metres = 10, y = surface / 2 + 20; y < Rows - 6; metres += 10, y += 20) {
    depth_mark(canvas, y, metres, y < 200 ? 15 : 7);
  }
  canvas.CentredText(Rows - 3, " 409 lines: all the scrollback holds - a dive for the VGA miniature ",
                     attribute_of(14, 0));
  canvas.CentredText(Rows - 2, " drawn by the ormu crew's own art tool ", attribute_of(8, 0));
  return canvas;
}

ArtCanvas lighthouse_canvas() {
  constexpr int Rows = 49;
  ArtCanvas canvas(80, Rows);
  const int pixels = Rows * 2;
  dithered_band(canvas, 0, 40, 0, 1);
  dithered_band(canvas, 41, 62, 1, 9);
  // The sea below the cliff, the cliff on the right.
  dithered_band(canvas, 63, pixels - 1, 1, 0);
  for (int py = 63; py < pixels; py += 3) {
    // The start shifts by three columns from one wave row to the next (0, 3, 6, then 0 again), so
    // the glints don't line up in columns.
    for (int x = (py * 7) % 9; x < 50; x += 9) canvas.Pixel(x, py, 9);
  }
  for (int py = 52; py < pixels; ++py) {
    // The edge runs about a third of a column to the left per row, with a ripple of up to two
    // columns, so the cliff widens downwards over the sea already painted.
    const int edge = 48 - static_cast<int>((py - 52) * 0.35) + static_cast<int>(std::lround(std::sin(py * 0.4) * 2));
    for (int x = std::max(edge, 0); x < 80; ++x) canvas.Pixel(x, py, py - 52 < 3 ? 2 : ((x + py) % 5 ? 8 : 7));
  }
  // The tower: white and red bands, the lamp room, the light.
  const int tower_x = 64;
  for (int py = 22; py < 52; ++py) {
    // The tower is 7 pixels wide at the top and 11 at the foot. Its 30 rows make five bands of
    // six, white first and last.
    const int half = 3 + (py - 22) / 10;
    for (int x = tower_x - half; x <= tower_x + half; ++x) canvas.Pixel(x, py, ((py - 22) / 6) % 2 ? 12 : 15);
  }
  for (int x = tower_x - 4; x <= tower_x + 4; ++x) canvas.Pixel(x, 21, 8);
  for (int py = 15; py < 21; ++py) {
    for (int x = tower_x - 3; x <= tower_x + 3; ++x) canvas.Pixel(x, py, x == tower_x - 3 || x == tower_x + 3 ? 8 : 14);
  }
  for (int x = tower_x - 2; x <= tower_x + 2; ++x) canvas.Pixel(x, 14, 4);
  canvas.Pixel(tower_x, 13, 4);
  // Two beams sweeping left over the sea.
  for (int beam = 0; beam < 2; ++beam) {
    for (int x = 0; x < tower_x - 3; ++x) {
      // Spread and centre both depend on the distance from the lamp, so each beam widens to the
      // left, one rising and the other sinking.
      const double spread = (tower_x - 3 - x) * (beam ? 0.10 : 0.16);
      const double centre = 17 + (tower_x - x) * (beam ? 0.05 : -0.12);
      for (int py = static_cast<int>(centre - spread); py <= static_cast<int>(centre + spread); ++py) {
        if (py < 0 || py >= 62) continue;
        // Close to the lamp the spread is nearly zero; the floor of 0.5 keeps the division
        // meaningful. The inner 60 percent is solid and the rest a checkerboard, which softens the
        // edge.
        const double off = std::abs(py - centre) / std::max(spread, 0.5);
        if (off < 0.6) canvas.Pixel(x, py, 14);
        else if ((x + py) % 2 == 0) canvas.Pixel(x, py, 14);
      }
    }
  }
  // Stars where the beams are not.
  std::mt19937 random(50);
  for (int i = 0; i < 45; ++i) {
    const int x = static_cast<int>(random() % 80);
    const int y = static_cast<int>(random() % 18);
    const ArtCell& cell = canvas.At(x, y);
    // Only a blank cell on black or dark blue takes a star, so beams, tower and earlier stars stay
    // whole. Both coordinates are drawn before this test, so a rejected star doesn't shift the
    // later ones.
    if (cell.character == ' ' && (cell.attribute >> 4) <= 1) {
      canvas.Put(x, y, i % 4 ? 0xFA : '*', attribute_of(i % 3 ? 7 : 15, cell.attribute >> 4));
    }
  }
  const std::string title = "LIGHTHOUSE";
  draw_block_text(canvas, 3, 66, title, {15, 15, 11, 11, 3});
  canvas.Text(3, 40, " eighty by fifty: one screen of the 80x50 mode ", attribute_of(11, 1));
  canvas.Text(3, 41, " and a whole picture in the VGA miniature      ", attribute_of(3, 1));
  // This has to follow the cliff, which has already coloured the corner cell.
  canvas.Put(79, Rows - 1, ' ', 0x07);
  return canvas;
}

}  // namespace ansi_art

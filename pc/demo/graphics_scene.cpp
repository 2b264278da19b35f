/*
 * Paints a sunset and a grid in 640x480 with 16 colours, then animates it through the palette
 * until a key comes. The sky, sun and mountains are first composed in ordinary memory, one byte a
 * pixel, and then split into the four planes. Grid and lettering are drawn afterwards, straight
 * onto the planes, because the plane copy overwrites the whole screen. The drawing routines share
 * the VGA's write mode, set/reset, bit mask and map mask, so each one puts back what it changed
 * for the next.
 */
#include "pc/demo/graphics_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/demo/vga_registers.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace vpcdemo {
namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int BytesPerLine = Width / 8;
constexpr int Horizon = 320;

// The picture's own 16 colours (palette register i → DAC entry i).
enum Colour : uint8_t {
  Night = 0,      // sky, top ...
  SkyLow = 6,     // ... down to the horizon: colours 0..6
  SunYellow = 7,
  SunOrange = 8,
  SunPink = 9,
  GridNear = 10,
  GridFar = 11,
  Floor = 12,
  Mountain = 13,
  White = 14,
  Cyan = 15,
};

constexpr Rgb Palette[16] = {
    {0, 0, 6},    {6, 0, 16},   {14, 2, 26},  {24, 4, 34},  {36, 6, 38},  {48, 12, 36},
    {58, 24, 32}, {63, 56, 22}, {63, 38, 16}, {62, 18, 38}, {63, 16, 56}, {30, 6, 38},
    {5, 0, 12},   {14, 3, 26},  {63, 63, 63}, {18, 58, 63},
};

// Thresholds 0..15, each once in a 4x4 tile, spread so that neighbouring pixels switch to the next
// colour at different fractions.
constexpr int Bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Between colour `low` and `low + 1` by `fraction`, ordered-dithered.
uint8_t dither(int x, int y, uint8_t low, double fraction) {
  // A fraction of 0.5 gives 8.0, which exceeds thresholds 0..7 plus a half, so 8 of 16 pixels take
  // the higher colour. Fraction 0 gives none of them.
  return static_cast<uint8_t>(low + (fraction * 16.0 > Bayer4[y & 3][x & 3] + 0.5 ? 1 : 0));
}

using Picture = std::vector<uint8_t>;  // one colour index a pixel

void paint_sky(Picture& picture) {
  for (int y = 0; y < Horizon; ++y) {
    // The level runs from 0 to just under 6 down the sky. Row 80 has level 1.5: colours 1 and 2,
    // half each. The cap on `low` keeps `low + 1` from passing SkyLow into the sun's colours.
    const double level = static_cast<double>(y) / Horizon * static_cast<int>(SkyLow);
    const int low = std::min<int>(static_cast<int>(level), SkyLow - 1);
    for (int x = 0; x < Width; ++x) {
      picture[y * Width + x] = dither(x, y, static_cast<uint8_t>(low), level - low);
    }
  }
  // The fixed seed puts the stars in the same places on each run. They stay in rows 0..212, and
  // the sun, painted later, covers those behind it.
  uint32_t seed = 7;
  for (int i = 0; i < 260; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 4) % Width);
    const int y = static_cast<int>((seed >> 14) % (Horizon * 2 / 3));
    picture[y * Width + x] = (i % 5 == 0) ? Cyan : White;
  }
}

// A striped sun sinking behind the horizon.
void paint_sun(Picture& picture) {
  constexpr int CentreX = 320, CentreY = 238, Radius = 122;
  for (int y = CentreY - Radius; y < Horizon; ++y) {
    const int dy = y - CentreY;
    if (dy > 0) {
      // Stripes widen towards the horizon.
      const int band = (dy) % 18;
      // Skipped rows leave the sky showing. The gap grows with the depth below the centre: at dy =
      // 18 two rows are skipped, at dy = 72 seven.
      const int gap = 1 + dy / 12;
      if (band < gap) continue;
    }
    // t runs from 0 at the sun's top to just under 1 at the horizon, so the colour goes from
    // yellow through orange to pink. Row 218 has t = 0.5 and level 1, which is plain orange.
    const double t = static_cast<double>(y - (CentreY - Radius)) / (Horizon - (CentreY - Radius));
    const double level = t * 2.0;
    const int low = std::min(1, static_cast<int>(level));
    const int half_width = static_cast<int>(std::sqrt(std::max(0, Radius * Radius - dy * dy)));
    for (int x = CentreX - half_width; x <= CentreX + half_width; ++x) {
      picture[y * Width + x] = dither(x, y, static_cast<uint8_t>(SunYellow + low), level - low);
    }
  }
}

void paint_mountains(Picture& picture) {
  for (int x = 0; x < Width; ++x) {
    // `side` is 0 in the middle and 1 at the left edge, which keeps the ridge low behind the sun
    // and high at the sides. At x = 0 the ridge factor is about 0.74, so the height is 57 rows.
    const double side = std::abs(x - 320) / 320.0;
    const double ridge = 0.55 + 0.25 * std::sin(x * 0.031) + 0.2 * std::sin(x * 0.083 + 1.3);
    const int height = static_cast<int>((8 + 70 * side * side) * ridge);
    for (int y = Horizon - height; y < Horizon; ++y) picture[y * Width + x] = Mountain;
  }
  for (int y = Horizon; y < Height; ++y) std::fill_n(&picture[y * Width], Width, Floor);
}

// Write mode 0 with all of the bit mask: each plane gets its bit of every
// pixel through the map mask, eight pixels a byte.
void copy_to_planes(const Picture& picture) {
  SetWriteMode(0);
  SetSetReset(0, 0);
  SetBitMask(0xFF);
  // A pixel of colour 9 (1001b) sets its bit in planes 0 and 3 and clears it in 1 and 2. The
  // leftmost of eight pixels ends up in bit 7.
  for (int plane = 0; plane < 4; ++plane) {
    SetMapMask(static_cast<uint8_t>(1 << plane));
    for (int y = 0; y < Height; ++y) {
      for (int byte = 0; byte < BytesPerLine; ++byte) {
        uint8_t bits = 0;
        const uint8_t* pixels = &picture[y * Width + byte * 8];
        for (int i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | ((pixels[i] >> plane) & 1));
        pc::PokeGraphics(static_cast<uint32_t>(y * BytesPerLine + byte), bits);
      }
    }
  }
  // The grid and text routines set no map mask themselves and need all four planes open.
  SetMapMask(0x0F);
}

// Set/reset supplies the colour; the bit mask picks the pixel; the read
// before the write loads the latches that keep the other seven.
void plot(int x, int y) {
  // Clipping happens here pixel by pixel, so callers may pass lines that leave the screen. The
  // caller must have set write mode 0 and the colour in set/reset.
  if (x < 0 || x >= Width || y < 0 || y >= Height) return;
  const uint32_t offset = static_cast<uint32_t>(y * BytesPerLine + x / 8);
  SetBitMask(static_cast<uint8_t>(0x80 >> (x & 7)));
  pc::PeekGraphics(offset);
  pc::PokeGraphics(offset, 0xFF);
}

// Bresenham's algorithm for all directions, both end points included; one pass may step in x and y
// together. From (0,0) to (4,2) it plots (0,0), (1,1), (2,1), (3,2), (4,2).
void line(int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void draw_grid() {
  SetWriteMode(0);
  // Rows of the floor, closer together towards the horizon.
  SetSetReset(GridFar, 0x0F);
  // Each distance from the horizon is the last one times 1.38 plus 2, giving rows 323, 326, 330,
  // 336, 344, 356, 371 and so on. Row 371 is the first more than 40 below the horizon and so the
  // first in GridNear.
  for (double y = Horizon + 3; y < Height; y = Horizon + (y - Horizon) * 1.38 + 2) {
    if (y > Horizon + 40) SetSetReset(GridNear, 0x0F);
    SetBitMask(0xFF);
    const int row = static_cast<int>(y);
    for (int byte = 0; byte < BytesPerLine; ++byte) {
      const uint32_t offset = static_cast<uint32_t>(row * BytesPerLine + byte);
      pc::PeekGraphics(offset);
      pc::PokeGraphics(offset, 0xFF);
    }
  }
  // Lines running to the vanishing point.
  SetSetReset(GridNear, 0x0F);
  // The lines stand 12 pixels apart at the horizon and 96 at the bottom. The outer ones end far
  // off the screen, at x = 1664 for i = 14, and rely on the clipping in plot.
  for (int i = -14; i <= 14; ++i) line(320 + i * 12, Horizon, 320 + i * 96, Height - 1);
  SetSetReset(0, 0);
  SetBitMask(0xFF);
}

// Text in the ROM font, each dot `scale` pixels square: write mode 2 takes
// the colour from the written byte, the bit mask says which pixels.
void draw_text(int left, int top, std::string_view text, int scale, uint8_t upper_colour,
               uint8_t lower_colour) {
  const uint8_t* font = pc::GetRomFont8x16();
  SetWriteMode(2);
  for (int glyph_row = 0; glyph_row < 16; ++glyph_row) {
    for (int repeat = 0; repeat < scale; ++repeat) {
      const int y = top + glyph_row * scale + repeat;
      if (y < 0 || y >= Height) continue;
      // One scan line of the whole text is gathered first, so a screen byte shared by two glyphs
      // is written once with both their pixels.
      uint8_t mask[BytesPerLine] = {};
      for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters for codes from 80h up, such as FAh: with a signed char they would index
        // before the font.
        const uint8_t bits = font[static_cast<uint8_t>(text[i]) * 16 + glyph_row];
        for (int bit = 0; bit < 8; ++bit) {
          if (!(bits & (0x80 >> bit))) continue;
          for (int s = 0; s < scale; ++s) {
            const int x = left + (static_cast<int>(i) * 8 + bit) * scale + s;
            if (x >= 0 && x < Width) mask[x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
          }
        }
      }
      const uint8_t colour = glyph_row < 8 ? upper_colour : lower_colour;
      for (int byte = 0; byte < BytesPerLine; ++byte) {
        if (!mask[byte]) continue;
        const uint32_t offset = static_cast<uint32_t>(y * BytesPerLine + byte);
        SetBitMask(mask[byte]);
        pc::PeekGraphics(offset);
        pc::PokeGraphics(offset, colour);
      }
    }
  }
  SetBitMask(0xFF);
  SetWriteMode(0);
}

void draw_centred(int top, std::string_view text, int scale, uint8_t upper, uint8_t lower,
                  int shadow = 0, uint8_t shadow_colour = 0) {
  // Ten characters at scale 4 are 320 pixels wide and start at x = 160. The shadow is drawn first
  // so that the text covers it where they overlap.
  const int left = (Width - static_cast<int>(text.size()) * 8 * scale) / 2;
  if (shadow) draw_text(left + shadow, top + shadow, text, scale, shadow_colour, shadow_colour);
  draw_text(left, top, text, scale, upper, lower);
}

void load_palette() {
  for (uint8_t i = 0; i < 16; ++i) {
    // With register i pointing at DAC entry i, a colour index can be used directly as a DAC index,
    // which the animation of GridNear relies on.
    SetPaletteRegister(i, i);
    SetDacColour(i, Palette[i]);
  }
}

}  // namespace

Next RunGraphicsScene() {
  pc::SetVideoMode(0x12);
  load_palette();
  Picture picture(static_cast<size_t>(Width) * Height);
  paint_sky(picture);
  paint_sun(picture);
  paint_mountains(picture);
  copy_to_planes(picture);
  draw_grid();
  draw_centred(24, "VIRTUAL PC", 4, White, Cyan, 4, GridNear);
  draw_centred(100, "640 x 480  \xFA  16 colours  \xFA  4 bit planes", 1, White, White);
  draw_centred(446, "scene: write mode 0 and map mask  \xFA  text: write mode 2  \xFA  grid: set/reset",
               1, Cyan, Cyan);
  draw_centred(462, "Esc quits  \xFA  any other key goes back to text mode", 1, White, White);

  // A chime on the PC speaker: C, E, G, C.
  for (uint32_t frequency_hz : {523u, 659u, 784u, 1047u}) {
    pc::SoundOn(frequency_hz);
    pc::Delay(70);
  }
  pc::SoundOff();

  // The grid breathes: one DAC entry, rewritten every frame.
  uint64_t frame = 0;
  while (!pc::KeyPressed()) {
    // The glow swings between 0.5 and 1.0, taking red from 31 to 63, over about 113 frames. The
    // title's shadow uses GridNear too, so it pulses with the grid.
    const double glow = 0.75 + 0.25 * std::sin(static_cast<double>(frame++) / 18.0);
    SetDacColour(GridNear, {static_cast<uint8_t>(63 * glow), static_cast<uint8_t>(16 * glow),
                            static_cast<uint8_t>(56 * glow)});
    pc::WaitRetraceEnd();
    pc::WaitRetraceStart();
  }
  return ReadKeyIsEscape() ? Next::Quit : Next::Continue;
}

}  // namespace vpcdemo

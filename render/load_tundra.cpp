// TundraDraw pictures: byte 18h and "TUNDRA24", then a stream of
// characters, 80 to a row, and commands: 1 (row, column: two 32-bit
// big-endian numbers) moves the cursor; 2, 4 and 6 are followed by a
// character and a new foreground (2), background (4) or both (6) as 32-bit
// 00RRGGBB values, then that character is drawn.
//
// A VGA shows 16 colours at once, so the 24-bit colours become a palette
// the way a VGA viewer of the format does it: the DAC gets the first 16
// different colours in the order the picture uses them (each channel cut
// to the DAC's 6 bits), and every later colour takes the nearest of those.
// Backgrounds are bright, never blinking.
#include <cstring>

#include "render/art_loaders.h"
#include "render/cell_canvas.h"

namespace {

constexpr size_t HeaderSize = 9;

struct PaletteBuilder {
  uint8_t (&palette)[16][3];
  int used = 0;

  explicit PaletteBuilder(uint8_t (&p)[16][3]) : palette(p) {}

  uint8_t IndexOf(uint32_t rgb) {
    const int r = (rgb >> 16 & 0xFF) >> 2, g = (rgb >> 8 & 0xFF) >> 2, b = (rgb & 0xFF) >> 2;
    int best = 0, best_distance = 1 << 30;
    for (int i = 0; i < used; ++i) {
      const int dr = palette[i][0] - r, dg = palette[i][1] - g, db = palette[i][2] - b;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance == 0) return static_cast<uint8_t>(i);
      if (distance < best_distance) best_distance = distance, best = i;
    }
    if (used < 16) {
      palette[used][0] = static_cast<uint8_t>(r);
      palette[used][1] = static_cast<uint8_t>(g);
      palette[used][2] = static_cast<uint8_t>(b);
      return static_cast<uint8_t>(used++);
    }
    return static_cast<uint8_t>(best);
  }
};

uint32_t big_endian_32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

bool LoadTundra(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error) {
  if (size < HeaderSize || data[0] != 0x18 || std::memcmp(data + 1, "TUNDRA24", 8) != 0) {
    error = "not a TundraDraw file (no TUNDRA24 header)";
    return false;
  }
  picture.Columns = 80;
  picture.HasPalette = true;
  picture.IceKnown = true;
  picture.Ice = true;
  PaletteBuilder colours(picture.Palette);
  // Light grey on black until the picture says otherwise, as on a text
  // screen. Colours enter the palette only when a character uses them.
  uint32_t foreground = 0xAAAAAA;
  uint32_t background = 0x000000;
  CellCanvas canvas(picture);
  auto draw = [&](uint8_t character) {
    const uint8_t back = colours.IndexOf(background);
    canvas.attribute = static_cast<uint8_t>(back << 4 | colours.IndexOf(foreground));
    canvas.Put(character);
  };
  const uint8_t* p = data + HeaderSize;
  const uint8_t* const end = data + size;
  while (p < end) {
    const uint8_t c = *p++;
    if (c == 1) {
      if (end - p < 8) break;
      canvas.MoveTo(static_cast<int>(big_endian_32(p) & 0x7FFFFFFF),
                    static_cast<int>(big_endian_32(p + 4) & 0x7FFFFFFF));
      p += 8;
      continue;
    }
    if (c == 2 || c == 4 || c == 6) {
      const size_t needed = c == 6 ? 9 : 5;
      if (static_cast<size_t>(end - p) < needed) break;
      const uint8_t character = *p++;
      if (c != 4) {
        foreground = big_endian_32(p) & 0xFFFFFF;
        p += 4;
      }
      if (c != 2) {
        background = big_endian_32(p) & 0xFFFFFF;
        p += 4;
      }
      draw(character);
      continue;
    }
    draw(c);
  }
  return true;
}

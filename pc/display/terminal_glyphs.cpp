#include "pc/display/terminal_glyphs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/cp437.h"
#include "pc/vga/rom_fonts.h"

namespace pc::display {
namespace {

char32_t cp437_character(uint8_t code) { return code == 0 ? U' ' : cp437::ToUnicode(code); }

const uint8_t* rom_font(int height) {
  switch (height) {
    case 16: return vga::RomFont8x16;
    case 14: return vga::RomFont8x14;
    case 8: return vga::RomFont8x8;
    default: return nullptr;
  }
}

// Eighths of `part` out of `whole`, rounded.
int eighths(int part, int whole) { return (part * 8 + whole / 2) / whole; }

// The block element of a glyph that is solid rows at the bottom or top, or
// solid columns at the left or right; 0 when it is none of these.
char32_t block_element(const uint8_t* glyph, int height) {
  int top = 0;
  while (top < height && glyph[top] == 0x00) ++top;
  bool lower = true;
  for (int row = top; row < height; ++row) lower = lower && glyph[row] == 0xFF;
  if (lower) {
    const int n = eighths(height - top, height);
    return n == 0 ? U' ' : n == 8 ? U'\u2588' : char32_t(0x2580 + n);  // ▁ .. ▇
  }
  int bottom = height;
  while (bottom > 0 && glyph[bottom - 1] == 0x00) --bottom;
  bool upper = true;
  for (int row = 0; row < bottom; ++row) upper = upper && glyph[row] == 0xFF;
  if (upper) {
    const int n = eighths(bottom, height);
    if (n == 4) return U'\u2580';  // ▀
    if (n == 1) return U'\u2594';  // ▔
  }
  bool same_rows = true;
  for (int row = 1; row < height; ++row) same_rows = same_rows && glyph[row] == glyph[0];
  if (same_rows) {
    const uint8_t dots = glyph[0];
    const int set = std::popcount(dots);
    if (set > 0 && set < 8 && dots == uint8_t(0xFF << (8 - set))) return char32_t(0x2590 - set);  // ▏ .. ▉
    if (dots == 0x0F) return U'\u2590';  // ▐
    if (dots == 0x01) return U'\u2595';  // ▕
  }
  return 0;
}

}  // namespace

char32_t CharacterOfGlyph(const uint8_t* glyph, int height, uint8_t code) {
  const uint8_t* rom = rom_font(height);
  if (rom == nullptr || std::memcmp(glyph, rom + code * height, static_cast<size_t>(height)) == 0) {
    return cp437_character(code);
  }
  if (const char32_t block = block_element(glyph, height)) return block;
  // The ROM glyph nearest in dots, when it differs by at most half a dot
  // row's worth in every 2 rows.
  int best_code = code, best_distance = height * 8;
  for (int other = 1; other < 256; ++other) {
    int distance = 0;
    for (int row = 0; row < height && distance < best_distance; ++row) {
      distance += std::popcount(static_cast<unsigned>(glyph[row] ^ rom[other * height + row]));
    }
    if (distance < best_distance) {
      best_distance = distance;
      best_code = other;
    }
  }
  return best_distance <= height / 2 ? cp437_character(static_cast<uint8_t>(best_code)) : cp437_character(code);
}

const GlyphCharacters& TerminalGlyphs::CharactersOf(const vga::TextGlyphs& glyphs) {
  if (seen_ && seen_->height == glyphs.height && std::memcmp(seen_->map_a, glyphs.map_a, sizeof glyphs.map_a) == 0 &&
      std::memcmp(seen_->map_b, glyphs.map_b, sizeof glyphs.map_b) == 0) {
    return characters_;
  }
  if (!seen_) seen_ = std::make_unique<vga::TextGlyphs>();
  *seen_ = glyphs;
  const bool same_maps = std::memcmp(glyphs.map_a, glyphs.map_b, sizeof glyphs.map_a) == 0;
  for (int code = 0; code < 256; ++code) {
    characters_.map_a[code] = CharacterOfGlyph(&glyphs.map_a[code * 32], glyphs.height, static_cast<uint8_t>(code));
    characters_.map_b[code] = same_maps ? characters_.map_a[code]
                                        : CharacterOfGlyph(&glyphs.map_b[code * 32], glyphs.height,
                                                           static_cast<uint8_t>(code));
  }
  return characters_;
}

}  // namespace pc::display

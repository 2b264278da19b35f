/*
 * Maps both 256-glyph font maps to Unicode characters, trying the cheapest test first: an exact
 * ROM match, then a shape, then a search through the ROM font. The whole result is cached against
 * a copy of the glyphs, so an unchanged font costs only comparisons.
 */
#include "pc/display/terminal_glyphs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/cp437.h"
#include "pc/display/terminal_glyph_shapes.h"
#include "pc/vga/rom_fonts.h"

namespace pc::display {
namespace {

char32_t cp437_character(uint8_t code) { return code == 0 ? U' ' : cp437::ToUnicode(code); }

// Null for any other height makes CharacterOfGlyph go by the code alone.
const uint8_t* rom_font(int height) {
  switch (height) {
    case 16: return vga::RomFont8x16;
    case 14: return vga::RomFont8x14;
    case 8: return vga::RomFont8x8;
    default: return nullptr;
  }
}

}  // namespace

char32_t CharacterOfGlyph(const uint8_t* glyph, int height, uint8_t code) {
  const uint8_t* rom = rom_font(height);
  // ROM glyphs are packed `height` bytes apart, unlike the 32-byte slots of the maps.
  if (rom == nullptr || std::memcmp(glyph, rom + code * height, static_cast<size_t>(height)) == 0) {
    return cp437_character(code);
  }
  // A blank glyph ends here too: its shape is a space, which is not 0.
  if (const char32_t shape = ShapeOfGlyph(glyph, height)) return shape;
  // The ROM glyph nearest in dots, when it differs by at most half a dot
  // row's worth in every 2 rows.
  int best_code = code, best_distance = height * 8;
  for (int other = 1; other < 256; ++other) {
    int distance = 0;
    for (int row = 0; row < height && distance < best_distance; ++row) {
      distance += std::popcount(static_cast<unsigned>(glyph[row] ^ rom[other * height + row]));
    }
    // Strictly less, so the lowest code wins a tie.
    if (distance < best_distance) {
      best_distance = distance;
      best_code = other;
    }
  }
  // At height 16, 8 differing dots still match; 9 fall back to the glyph's own code.
  return best_distance <= height / 2 ? cp437_character(static_cast<uint8_t>(best_code)) : cp437_character(code);
}

// The reference is to the cache, which a later call with other glyphs overwrites.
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

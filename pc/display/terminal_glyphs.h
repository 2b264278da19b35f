// The characters that show the program's font in the terminal. A code
// whose glyph is the ROM font's shows its code page 437 character; a glyph
// the program drew itself shows the Unicode character of its shape (block
// elements, triangles, braille dots: terminal_glyph_shapes.h), else the
// code page 437 character whose ROM glyph it nearly is, else its own
// code's character.
#pragma once
#include <cstdint>
#include <memory>

#include "pc/vga/vga.h"

namespace pc::display {

// The character for `code` drawn as `glyph` (`height` rows of 8 dots).
char32_t CharacterOfGlyph(const uint8_t* glyph, int height, uint8_t code);

struct GlyphCharacters {
  char32_t map_a[256];
  char32_t map_b[256];
};

// Keeps the characters of the glyphs last seen; works them out again only
// when the glyphs change.
class TerminalGlyphs {
 public:
  const GlyphCharacters& CharactersOf(const vga::TextGlyphs& glyphs);

 private:
  std::unique_ptr<vga::TextGlyphs> seen_;
  GlyphCharacters characters_{};
};

}  // namespace pc::display

// Reading Linux console fonts (PSF version 1 and 2, gzip-compressed or
// plain) into glyph bitmaps and their Unicode table.
//
// Only fonts 8 pixels wide are accepted: each glyph row is one byte, most
// significant bit leftmost, as the VGA's character generator wants them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fontconv {

struct PsfFont {
  int height = 0;                          // rows per glyph
  std::vector<std::vector<uint8_t>> glyphs;  // glyph index -> rows
  // Unicode character -> first glyph index that draws it (empty when the
  // font has no Unicode table).
  std::map<char32_t, int> glyph_of;
};

// Loads `path`; on failure returns false and says why in `error`.
bool LoadPsfFont(const std::string& path, PsfFont& font, std::string& error);

}  // namespace fontconv

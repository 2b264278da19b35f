// The program's font: the ROM font's shapes with our own glyphs on top.
#include <cstring>

#include "data/ormu/ormu_data.h"
#include "pc/video_bios.h"

const uint8_t* GetOrmuFont() {
  static uint8_t font[256 * 16];
  static bool built = false;
  if (!built) {
    std::memcpy(font, pc::GetRomFont8x16(), sizeof font);
    for (size_t at = 0; at + 17 <= OrmuGlyphsSize; at += 17)
      std::memcpy(font + OrmuGlyphs[at] * 16, OrmuGlyphs + at + 1, 16);
    built = true;
  }
  return font;
}

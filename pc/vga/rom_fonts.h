// The video BIOS's ROM fonts, code page 437, 256 glyphs of 8 dots a row
// (most significant bit leftmost). Generated at build time from Debian's
// console-data fonts (see fonts.cmake).
#pragma once
#include <cstdint>

namespace pc::vga {

extern const uint8_t RomFont8x16[256 * 16];
extern const uint8_t RomFont8x14[256 * 14];
extern const uint8_t RomFont8x8[256 * 8];

}  // namespace pc::vga

// XBin pictures. Flags: bit 0 palette, bit 1 font, bit 2 packed cells,
// bit 3 bright backgrounds, bit 4 a 512-character font (foreground bit 3
// then picks the second 256 glyphs). Packed cells come in runs: a byte whose
// top two bits say what repeats (00 nothing, 01 the character, 10 the
// attribute, 11 both) and whose low six bits are the run length minus one.
#include <algorithm>
#include <cstring>

#include "common/little_endian.h"
#include "render/art_loaders.h"

namespace {

constexpr size_t HeaderSize = 11;
constexpr uint8_t FlagPalette = 1, FlagFont = 2, FlagCompress = 4, FlagNonBlink = 8, Flag512 = 16;

// Unpacks runs into `cells` (count cells); a run cut short by the end of
// the data stops there, the rest of the picture stays blank.
void unpack_cells(const uint8_t* p, const uint8_t* end, uint8_t* cells, size_t count) {
  size_t done = 0;
  while (done < count && p < end) {
    const uint8_t head = *p++;
    const int kind = head >> 6;
    const size_t length = std::min<size_t>((head & 0x3F) + 1u, count - done);
    uint8_t character = 0, attribute = 0;
    if (kind == 1 || kind == 3) {
      if (p >= end) return;
      character = *p++;
    }
    if (kind == 2 || kind == 3) {
      if (p >= end) return;
      attribute = *p++;
    }
    for (size_t i = 0; i < length; ++i) {
      uint8_t* cell = cells + 2 * (done + i);
      switch (kind) {
        case 0:
          if (end - p < 2) return;
          cell[0] = *p++;
          cell[1] = *p++;
          break;
        case 1:
          if (p >= end) return;
          cell[0] = character;
          cell[1] = *p++;
          break;
        case 2:
          if (p >= end) return;
          cell[0] = *p++;
          cell[1] = attribute;
          break;
        default:
          cell[0] = character;
          cell[1] = attribute;
          break;
      }
    }
    done += length;
  }
}

}  // namespace

bool LoadXBin(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error) {
  if (size < HeaderSize || std::memcmp(data, "XBIN\x1a", 5) != 0) {
    error = "not an XBin file (no XBIN header)";
    return false;
  }
  const int width = ReadLe16(data + 5);
  const int height = ReadLe16(data + 7);
  const int font_height = data[9];
  const uint8_t flags = data[10];
  if (width == 0 || width > MaxPictureColumns) {
    error = "XBin width " + std::to_string(width) + " is not 1.." + std::to_string(MaxPictureColumns);
    return false;
  }
  const uint8_t* p = data + HeaderSize;
  const uint8_t* const end = data + size;
  if (flags & FlagPalette) {
    if (end - p < 48) {
      error = "XBin palette cut short";
      return false;
    }
    picture.HasPalette = true;
    for (int i = 0; i < 16; ++i)
      for (int c = 0; c < 3; ++c) picture.Palette[i][c] = p[i * 3 + c] & 0x3F;
    p += 48;
  }
  if (flags & FlagFont) {
    if (font_height < 1 || font_height > 32) {
      error = "XBin font height " + std::to_string(font_height) + " is not 1..32";
      return false;
    }
    const int glyphs = (flags & Flag512) ? 512 : 256;
    const size_t font_bytes = static_cast<size_t>(glyphs) * font_height;
    if (static_cast<size_t>(end - p) < font_bytes) {
      error = "XBin font cut short";
      return false;
    }
    picture.FontHeight = font_height;
    picture.FontGlyphs = glyphs;
    picture.Font.assign(p, p + font_bytes);
    p += font_bytes;
  }
  picture.IceKnown = true;
  picture.Ice = (flags & FlagNonBlink) != 0;
  picture.Columns = width;
  const int pixel_rows = picture.FontHeight ? picture.FontHeight : 16;
  picture.Resize(std::min(height, MaxPicturePixelRows / pixel_rows));
  const size_t count = static_cast<size_t>(picture.Rows) * width;
  if (flags & FlagCompress) {
    unpack_cells(p, end, picture.Cells.data(), count);
  } else {
    const size_t bytes = std::min(count * 2, static_cast<size_t>(end - p)) & ~size_t{1};
    if (bytes > 0) std::memcpy(picture.Cells.data(), p, bytes);
  }
  return true;
}

// Artworx ADF pictures: a version byte, 64 DAC colours (6-bit RGB), a
// 256-glyph 8x16 font, then 80-column cells to the end. The 16 text colours
// are the EGA's picks from the 64: 0-5, 20, 7 and 56-63. Backgrounds are
// always bright.
#include <algorithm>
#include <cstring>

#include "render/art_loaders.h"

namespace {

constexpr size_t PaletteBytes = 192;
constexpr size_t FontBytes = 4096;
constexpr size_t HeaderBytes = 1 + PaletteBytes + FontBytes;
constexpr uint8_t EgaColourIndexes[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

bool LoadAdf(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error) {
  if (size < HeaderBytes) {
    error = "ADF file cut short in its palette or font";
    return false;
  }
  picture.HasPalette = true;
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) picture.Palette[i][c] = data[1 + EgaColourIndexes[i] * 3 + c] & 0x3F;
  picture.FontHeight = 16;
  picture.FontGlyphs = 256;
  picture.Font.assign(data + 1 + PaletteBytes, data + HeaderBytes);
  picture.IceKnown = true;
  picture.Ice = true;
  picture.Columns = 80;
  const size_t cell_bytes = size - HeaderBytes;
  picture.Resize(static_cast<int>(std::min<size_t>((cell_bytes + 159) / 160, MaxPictureRows)));
  const size_t bytes = std::min(cell_bytes, picture.Cells.size()) & ~size_t{1};
  if (bytes > 0) std::memcpy(picture.Cells.data(), data + HeaderBytes, bytes);
  return true;
}

// libFuzzer target of one of the renderer's loaders (RENDER_FUZZ_LOADER,
// set by the build): any bytes load or are refused, never touching memory
// outside the input or the picture; the picture's size always matches its
// cells. For ANSI and BIN the first byte picks the width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/art_loaders.h"

namespace {

#if RENDER_FUZZ_ANSI
bool LoadAnsiInColour(const uint8_t* data, size_t size, int width, ArtPicture& picture, std::string& error) {
  return LoadAnsi(data, size, width, false, picture, error);
}
#endif

bool load(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error) {
#if RENDER_FUZZ_WIDTH
  if (size == 0) return false;
  return RENDER_FUZZ_LOADER(data + 1, size - 1, data[0] + 1, picture, error);
#else
  return RENDER_FUZZ_LOADER(data, size, picture, error);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ArtPicture picture;
  std::string error;
  if (load(data, size, picture, error)) {
    if (picture.Cells.size() != static_cast<size_t>(picture.Rows) * picture.Columns * 2) std::abort();
    const int cell_height = picture.FontHeight > 0 ? picture.FontHeight : 16;
    if (picture.Rows * cell_height > MaxPicturePixelRows || picture.Columns > MaxPictureColumns) std::abort();
    if (picture.FontHeight > 0 && picture.Font.size() != static_cast<size_t>(picture.FontGlyphs) * picture.FontHeight)
      std::abort();
  }
  return 0;
}

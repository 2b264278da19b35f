// The IDF decoder on arbitrary bytes: the whole input is the file, handed
// over in pieces whose size comes from its last byte. The canvas and the
// font are buffers of their own, so AddressSanitizer sees any write outside
// them; what the decoder promises about the canvas is checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ansi/idf_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t piece = size > 0 ? 1 + data[size - 1] * 31 : 1;
  MemoryBytes source(data, size, piece);
  auto canvas = std::make_unique<IdfCanvas>();
  auto font = std::make_unique<uint8_t[]>(IdfFontBytes);
  const IdfDecodeResult result = DecodeIdf(source, static_cast<uint32_t>(size), *canvas, font.get());
  if (result.cells < 0 || result.cells > IdfCellLimit) std::abort();
  // Cell 15919 on (the last of row 198, row 199 and below) is never filled.
  if (canvas->cells[79][198][0] || canvas->cells[79][198][1]) std::abort();
  for (int x = 0; x < IdfColumns; ++x) {
    for (int y = 199; y < IdfCanvasRows; ++y) {
      if (canvas->cells[x][y][0] || canvas->cells[x][y][1]) std::abort();
    }
  }
  for (size_t i = 0; i < IdfPaletteBytes; ++i) {
    if (!result.palette_from_file && canvas->palette[i] != StandardTextPalette[i]) std::abort();
  }
  return 0;
}

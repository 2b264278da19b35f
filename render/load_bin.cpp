// BIN pictures: the cells as they are, row after row; an incomplete last
// row is kept, the rest of it blank.
#include <algorithm>
#include <cstring>

#include "render/art_loaders.h"

bool LoadBin(const uint8_t* data, size_t size, int columns, ArtPicture& picture, std::string& error) {
  if (columns < 1 || columns > MaxPictureColumns) {
    error = "BIN width " + std::to_string(columns) + " is not 1.." + std::to_string(MaxPictureColumns);
    return false;
  }
  picture.Columns = columns;
  const size_t row_bytes = static_cast<size_t>(columns) * 2;
  picture.Resize(static_cast<int>(std::min<size_t>((size + row_bytes - 1) / row_bytes, MaxPictureRows)));
  const size_t bytes = std::min(size & ~size_t{1}, picture.Cells.size());
  if (bytes > 0) std::memcpy(picture.Cells.data(), data, bytes);
  return true;
}

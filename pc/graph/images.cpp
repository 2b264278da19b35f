// Screen images: the size of a rectangle's image, copying a rectangle into
// an image, drawing an image with a write mode.
#include <algorithm>
#include <vector>

#include "common/little_endian.h"
#include "pc/graph/graph.h"
#include "pc/graph/graph_state.h"
#include "pc/graph/planar_driver.h"

namespace pc::graph {
namespace {

using detail::ClampCoord;
using detail::State;

constexpr int MaxImageSide = 65536;  // what a header word (side - 1) holds


}  // namespace

size_t ImageBytes(int width, int height) {
  if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide) return 0;
  return ImageHeaderBytes + 4 * size_t(height) * ImagePlaneRowBytes(width) + ImageTrailerBytes;
}

bool ReadImageHeader(const uint8_t* image, size_t length, int& width, int& height) {
  if (image == nullptr || length < ImageHeaderBytes) return false;
  width = ReadLe16(image) + 1;
  height = ReadLe16(image + 2) + 1;
  return true;
}

size_t ImageSize(int left, int top, int right, int bottom) {
  left = ClampCoord(left), right = ClampCoord(right), top = ClampCoord(top), bottom = ClampCoord(bottom);
  size_t bytes = ImageBytes(std::abs(right - left) + 1, std::abs(bottom - top) + 1);
  if (bytes == 0) detail::SetResult(GraphError);
  return bytes;
}

namespace {

int floor_div8(int v) { return v >= 0 ? v / 8 : -((7 - v) / 8); }

}  // namespace

bool GetImage(int left, int top, int right, int bottom, uint8_t* buffer, size_t capacity) {
  left = ClampCoord(left), right = ClampCoord(right), top = ClampCoord(top), bottom = ClampCoord(bottom);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int width = right - left + 1, height = bottom - top + 1;
  const size_t needed = ImageBytes(width, height);
  if (buffer == nullptr || needed == 0 || capacity < needed) {
    detail::SetResult(GraphError);
    return false;
  }
  const detail::GraphState& s = State();
  const int x0 = left + s.viewport.left, y0 = top + s.viewport.top;
  const size_t row_bytes = ImagePlaneRowBytes(width);
  WriteLe16(buffer, uint16_t(width - 1));
  WriteLe16(buffer + 2, uint16_t(height - 1));
  std::fill(buffer + ImageHeaderBytes, buffer + needed, uint8_t(0));
  // Each row: the screen bytes under it (0 off the screen), shifted so the
  // rectangle's left edge lands on bit 7.
  const int base = floor_div8(x0), shift = x0 - base * 8;
  const int first_byte = std::max(base, 0);
  const int last_byte = std::min(base + int(row_bytes), detail::BytesPerRow - 1);
  const uint8_t tail = uint8_t(0xFF << (row_bytes * 8 - size_t(width)));
  // The rows on the screen, each plane's in one read.
  const int first_row = std::max(0, -y0), last_row = std::min(height - 1, s.max_y - y0);
  if (first_row > last_row || first_byte > last_byte) return true;
  const size_t pitch = row_bytes + 1, rows = size_t(last_row - first_row + 1);
  std::vector<uint8_t> screen(pitch * rows, 0);
  for (int plane = 3; plane >= 0; --plane) {
    const detail::PlaneReader reader(plane);
    reader.ReadRows(y0 + first_row, int(rows), first_byte, last_byte - first_byte + 1,
                    &screen[size_t(first_byte - base)], pitch);
    for (size_t r = 0; r < rows; ++r) {
      const uint8_t* in = &screen[r * pitch];
      uint8_t* out = buffer + ImageHeaderBytes + ((size_t(first_row) + r) * 4 + size_t(3 - plane)) * row_bytes;
      if (shift == 0) {
        std::copy(in, in + row_bytes, out);
      } else {
        for (size_t i = 0; i < row_bytes; ++i) out[i] = uint8_t(in[i] << shift | in[i + 1] >> (8 - shift));
      }
      out[row_bytes - 1] &= tail;
    }
  }
  return true;
}

void PutImage(int x, int y, const uint8_t* image, size_t length, int op) {
  int width, height;
  if (!ReadImageHeader(image, length, width, height)) return;
  const detail::GraphState& s = State();
  const int x0 = ClampCoord(x) + s.viewport.left, y0 = ClampCoord(y) + s.viewport.top;
  const size_t row_bytes = ImagePlaneRowBytes(width);
  const size_t rows_held = (length - ImageHeaderBytes) / (4 * row_bytes);
  height = int(std::min<size_t>(size_t(height), rows_held));
  const detail::ClipRect clip = detail::DrawingClip();
  const int first_x = std::max(x0, clip.left), last_x = std::min(x0 + width - 1, clip.right);
  const int first_y = std::max(y0, clip.top), last_y = std::min(y0 + height - 1, clip.bottom);
  if (first_x > last_x || first_y > last_y) return;
  detail::Function function = detail::Function::Replace;
  if (op == XorPut) function = detail::Function::Xor;
  if (op == OrPut) function = detail::Function::Or;
  if (op == AndPut) function = detail::Function::And;
  const uint8_t invert = op == NotPut ? 0xFF : 0x00;
  // Screen byte b holds image bits from 8 * b - x0 on: image byte k - 1's
  // low bits and byte k's high bits, k = b - x0 / 8 (rounded down).
  const int base = floor_div8(x0), shift = x0 - base * 8;
  const int first_byte = first_x >> 3, last_byte = last_x >> 3;
  const int columns = last_byte - first_byte + 1;
  std::vector<uint8_t> lines(size_t(columns) * size_t(last_y - first_y + 1));
  detail::PlaneWriter writer(function);
  // An image row with a zero byte on either side, so every screen byte
  // has both of its image bytes.
  std::vector<uint8_t> padded(row_bytes + 2, 0);
  const int k0 = first_byte - base;  // 0 .. row_bytes
  for (int plane = 3; plane >= 0; --plane) {
    writer.SelectPlane(plane);
    for (int sy = first_y; sy <= last_y; ++sy) {
      const uint8_t* in = image + ImageHeaderBytes + (size_t(sy - y0) * 4 + size_t(3 - plane)) * row_bytes;
      std::copy(in, in + row_bytes, padded.begin() + 1);
      const uint8_t* high = padded.data() + 1 + k0;
      const uint8_t* low = padded.data() + k0;
      uint8_t* line = &lines[size_t(sy - first_y) * size_t(columns)];
      if (shift == 0) {
        for (int i = 0; i < columns; ++i) line[i] = uint8_t(high[i] ^ invert);
      } else {
        for (int i = 0; i < columns; ++i) line[i] = uint8_t((high[i] >> shift | low[i] << (8 - shift)) ^ invert);
      }
    }
    // The edge columns through the bit mask, each in one pass, the bytes
    // between row by row as blocks. Every byte is written once, so the
    // order leaves the same picture, and the last byte written (and read)
    // is the same as row by row.
    const uint8_t first_mask = uint8_t(0xFF >> (first_x & 7)), last_mask = uint8_t(0xFF << (7 - (last_x & 7)));
    const int rows = last_y - first_y + 1;
    if (columns == 1) {
      writer.WriteColumn(first_y, rows, first_byte, lines.data(), 1, uint8_t(first_mask & last_mask));
      continue;
    }
    writer.WriteColumn(first_y, rows, first_byte, lines.data(), size_t(columns), first_mask);
    writer.WriteRows(first_y, rows, first_byte + 1, lines.data() + 1, size_t(columns), columns - 2);
    writer.WriteColumn(first_y, rows, last_byte, lines.data() + columns - 1, size_t(columns), last_mask);
  }
}

}  // namespace pc::graph

// Screen images: the size of a rectangle's image, copying a rectangle into
// an image, drawing an image with a write mode.
#include <algorithm>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/graph/graph_state.h"
#include "pc/graph/planar_driver.h"

namespace pc::graph {
namespace {

using detail::ClampCoord;
using detail::State;

constexpr int MaxImageSide = 65536;  // what a header word (side - 1) holds

void put_word(uint8_t* at, int value) {
  at[0] = uint8_t(value & 0xFF);
  at[1] = uint8_t((value >> 8) & 0xFF);
}

}  // namespace

size_t ImageBytes(int width, int height) {
  if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide) return 0;
  return ImageHeaderBytes + 4 * size_t(height) * ImagePlaneRowBytes(width) + ImageTrailerBytes;
}

bool ReadImageHeader(const uint8_t* image, size_t length, int& width, int& height) {
  if (image == nullptr || length < ImageHeaderBytes) return false;
  width = (image[0] | image[1] << 8) + 1;
  height = (image[2] | image[3] << 8) + 1;
  return true;
}

size_t ImageSize(int left, int top, int right, int bottom) {
  left = ClampCoord(left), right = ClampCoord(right), top = ClampCoord(top), bottom = ClampCoord(bottom);
  size_t bytes = ImageBytes(std::abs(right - left) + 1, std::abs(bottom - top) + 1);
  if (bytes == 0) detail::SetResult(GraphError);
  return bytes;
}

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
  put_word(buffer, width - 1);
  put_word(buffer + 2, height - 1);
  std::fill(buffer + ImageHeaderBytes, buffer + needed, uint8_t(0));
  // Each screen row: the whole bytes it covers, read per plane, then
  // shifted so the rectangle's left edge lands on bit 7.
  const int first_x = std::max(x0, 0), last_x = std::min(x0 + width - 1, s.max_x);
  std::vector<uint8_t> screen(size_t(detail::BytesPerRow) + 1);
  for (int row = 0; row < height; ++row) {
    const int y = y0 + row;
    uint8_t* out = buffer + ImageHeaderBytes + size_t(row) * 4 * row_bytes;
    if (y < 0 || y > s.max_y || first_x > last_x) continue;
    const int first_byte = first_x >> 3, last_byte = last_x >> 3;
    for (int plane = 3; plane >= 0; --plane, out += row_bytes) {
      detail::ReadPlaneBytes(plane, y, first_byte, last_byte - first_byte + 1, screen.data());
      for (int px = first_x; px <= last_x; ++px) {
        if (screen[size_t((px >> 3) - first_byte)] & (0x80 >> (px & 7))) {
          const int ix = px - x0;
          out[ix >> 3] |= uint8_t(0x80 >> (ix & 7));
        }
      }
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
  if (first_x > last_x) return;
  detail::Function function = detail::Function::Replace;
  if (op == XorPut) function = detail::Function::Xor;
  if (op == OrPut) function = detail::Function::Or;
  if (op == AndPut) function = detail::Function::And;
  const bool invert = op == NotPut;
  detail::PlaneWriter writer(function);
  const int first_byte = first_x >> 3, last_byte = last_x >> 3;
  std::vector<uint8_t> line(size_t(last_byte - first_byte + 1));
  for (int plane = 3; plane >= 0; --plane) {
    writer.SelectPlane(plane);
    for (int row = 0; row < height; ++row) {
      const int sy = y0 + row;
      if (sy < clip.top || sy > clip.bottom) continue;
      const uint8_t* in = image + ImageHeaderBytes + size_t(row) * 4 * row_bytes + size_t(3 - plane) * row_bytes;
      // The image row moved to screen byte alignment.
      std::fill(line.begin(), line.end(), uint8_t(0));
      for (int px = first_x; px <= last_x; ++px) {
        const int ix = px - x0;
        bool bit = (in[ix >> 3] & (0x80 >> (ix & 7))) != 0;
        if (bit != invert) line[size_t((px >> 3) - first_byte)] |= uint8_t(0x80 >> (px & 7));
      }
      for (int b = first_byte; b <= last_byte; ++b) {
        uint8_t mask = 0xFF;
        if (b == first_byte) mask &= uint8_t(0xFF >> (first_x & 7));
        if (b == last_byte) mask &= uint8_t(0xFF << (7 - (last_x & 7)));
        writer.Write(sy, b, line[size_t(b - first_byte)], mask);
      }
    }
  }
}

}  // namespace pc::graph

#include "pc/frame_png.h"

#include <png.h>

#include "pc/display/host_library.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace pc {
namespace host {
namespace {

// libpng, loaded when the first capture is written or read: a run that
// takes no screenshot does not map it.
#define VPC_PNG_FUNCTIONS(X)                                                                     \
  X(png_create_write_struct) X(png_create_info_struct) X(png_destroy_write_struct)              \
  X(png_set_longjmp_fn) X(png_init_io) X(png_set_compression_level) X(png_set_filter)           \
  X(png_set_IHDR) X(png_set_PLTE) X(png_write_info) X(png_write_image) X(png_write_end)         \
  X(png_image_begin_read_from_file) X(png_image_finish_read) X(png_image_free)

struct PngLibrary {
  VPC_PNG_FUNCTIONS(VPC_HOST_FUNCTION_MEMBER)
};

const PngLibrary* LoadPng() { VPC_LOAD_HOST_LIBRARY(PngLibrary, "libpng16.so.16", VPC_PNG_FUNCTIONS) }

}  // namespace
}  // namespace host

namespace {

// Chosen by measurement on the browser, a text and a planar screen (4-bit
// indices, levels 1-9, each filter): level 2 without a filter is the
// fastest at 0.3-0.6 ms a frame (level 6 with adaptive filters takes three
// times as long, level 9 twenty), the files 4-8 KB. Filters only slow these
// pictures down: a row of indices seldom resembles its neighbour bytewise.
constexpr int CaptureZlibLevel = 2;
constexpr int CaptureFilters = PNG_FILTER_NONE;

// A frame as PNG rows: palette indices packed at `bit_depth` bits, or RGB
// triples when the frame has more colours than a palette holds.
struct PngPicture {
  int width = 0;
  int height = 0;
  int bit_depth = 8;
  bool indexed = false;
  std::vector<png_color> palette;
  std::vector<png_byte> bytes;
  size_t row_bytes = 0;
};

// The palette index of every pixel (`indices`, width x height); false when
// the frame holds more than 256 colours.
bool index_colours(const Frame& frame, std::vector<png_color>& palette, std::vector<uint8_t>& indices) {
  // Open addressing on the 24-bit colour; neighbouring pixels mostly repeat
  // the last colour, which is checked first.
  constexpr uint32_t Slots = 1024;
  uint32_t keys[Slots];
  uint8_t values[Slots];
  std::fill(std::begin(keys), std::end(keys), UINT32_MAX);
  indices.resize(size_t(frame.width) * size_t(frame.height));
  uint32_t last = UINT32_MAX;
  uint8_t last_index = 0;
  uint8_t* out = indices.data();
  for (int y = 0; y < frame.height; ++y) {
    const uint32_t* pixel = frame.pixels + size_t(y) * MaxFrameWidth;
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t colour = pixel[x] & 0xFFFFFF;
      if (colour != last) {
        uint32_t slot = (colour * 2654435761u) >> 22;
        while (keys[slot] != colour && keys[slot] != UINT32_MAX) slot = (slot + 1) % Slots;
        if (keys[slot] == UINT32_MAX) {
          if (palette.size() == 256) return false;
          keys[slot] = colour;
          values[slot] = uint8_t(palette.size());
          palette.push_back({png_byte(colour >> 16), png_byte(colour >> 8), png_byte(colour)});
        }
        last = colour;
        last_index = values[slot];
      }
      *out++ = last_index;
    }
  }
  return true;
}

void make_indexed(const Frame& frame, PngPicture& picture, const std::vector<uint8_t>& indices) {
  const size_t colours = picture.palette.size();
  picture.indexed = true;
  picture.bit_depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
  const int per_byte = 8 / picture.bit_depth;
  picture.row_bytes = (size_t(frame.width) + per_byte - 1) / per_byte;
  picture.bytes.assign(picture.row_bytes * size_t(frame.height), 0);
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* index = indices.data() + size_t(y) * frame.width;
    png_byte* row = picture.bytes.data() + size_t(y) * picture.row_bytes;
    if (picture.bit_depth == 8) {
      std::copy(index, index + frame.width, row);
      continue;
    }
    for (int x = 0; x < frame.width; ++x) {
      const int shift = 8 - picture.bit_depth * (x % per_byte + 1);
      row[x / per_byte] |= png_byte(index[x] << shift);
    }
  }
}

void make_rgb(const Frame& frame, PngPicture& picture) {
  picture.indexed = false;
  picture.bit_depth = 8;
  picture.row_bytes = size_t(frame.width) * 3;
  picture.bytes.resize(picture.row_bytes * size_t(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    png_bytep row = picture.bytes.data() + size_t(y) * picture.row_bytes;
    const uint32_t* pixel = frame.pixels + size_t(y) * MaxFrameWidth;
    for (int x = 0; x < frame.width; ++x) {
      row[3 * x] = png_byte(pixel[x] >> 16);
      row[3 * x + 1] = png_byte(pixel[x] >> 8);
      row[3 * x + 2] = png_byte(pixel[x]);
    }
  }
}

// The libpng part on its own: nothing here has a destructor that a
// longjmp out of libpng could skip.
bool write_png_rows(const host::PngLibrary& lib, std::FILE* file, const PngPicture& picture, png_bytep* rows) {
  png_structp png = lib.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = lib.png_create_info_struct(png);
  if (info == nullptr || setjmp(*lib.png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf))) != 0) {
    lib.png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  lib.png_init_io(png, file);
  lib.png_set_compression_level(png, CaptureZlibLevel);
  lib.png_set_filter(png, PNG_FILTER_TYPE_BASE, CaptureFilters);
  lib.png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bit_depth,
               picture.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (picture.indexed) {
    lib.png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
  }
  lib.png_write_info(png, info);
  lib.png_write_image(png, rows);
  lib.png_write_end(png, nullptr);
  lib.png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteFramePng(const Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0 || frame.width > MaxFrameWidth || frame.height > MaxFrameHeight) {
    return false;
  }
  PngPicture picture;
  picture.width = frame.width;
  picture.height = frame.height;
  std::vector<uint8_t> indices;
  if (index_colours(frame, picture.palette, indices)) {
    make_indexed(frame, picture, indices);
  } else {
    make_rgb(frame, picture);
  }
  std::vector<png_bytep> rows(size_t(frame.height));
  for (int y = 0; y < frame.height; ++y) rows[y] = picture.bytes.data() + size_t(y) * picture.row_bytes;
  const host::PngLibrary* lib = host::LoadPng();
  if (lib == nullptr) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = write_png_rows(*lib, file, picture, rows.data());
  ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool ReadFramePng(const std::string& path, Frame& frame) {
  const host::PngLibrary* loaded = host::LoadPng();
  if (loaded == nullptr) return false;
  const host::PngLibrary& lib = *loaded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!lib.png_image_begin_read_from_file(&image, path.c_str())) return false;
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(MaxFrameWidth) ||
      image.height > png_uint_32(MaxFrameHeight)) {
    lib.png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!lib.png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  frame.width = int(image.width);
  frame.height = int(image.height);
  for (int y = 0; y < frame.height; ++y) {
    const png_byte* row = rgb.data() + size_t(y) * frame.width * 3;
    for (int x = 0; x < frame.width; ++x) {
      frame.pixels[size_t(y) * MaxFrameWidth + x] =
          uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
    }
  }
  return true;
}

}  // namespace pc

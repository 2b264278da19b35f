#include "pc/frame_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace pc {
namespace {

// The libpng part on its own: nothing here has a destructor that a
// longjmp out of libpng could skip.
bool write_png_rows(std::FILE* file, int width, int height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteFramePng(const Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0 || frame.width > MaxFrameWidth || frame.height > MaxFrameHeight) {
    return false;
  }
  std::vector<png_byte> rgb(size_t(frame.width) * 3 * size_t(frame.height));
  std::vector<png_bytep> rows(size_t(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    png_bytep row = rgb.data() + size_t(y) * frame.width * 3;
    rows[y] = row;
    const uint32_t* pixel = frame.pixels + size_t(y) * MaxFrameWidth;
    for (int x = 0; x < frame.width; ++x) {
      row[3 * x] = png_byte(pixel[x] >> 16);
      row[3 * x + 1] = png_byte(pixel[x] >> 8);
      row[3 * x + 2] = png_byte(pixel[x]);
    }
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = write_png_rows(file, frame.width, frame.height, rows.data());
  ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool ReadFramePng(const std::string& path, Frame& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(MaxFrameWidth) ||
      image.height > png_uint_32(MaxFrameHeight)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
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

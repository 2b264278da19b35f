/*
 * Decodes PNG bytes held in memory through libpng's simplified read API into one packed integer a
 * pixel.
 */
#include "tests/ansi_e2e/png_pixels.h"

#include <png.h>

#include <cstring>

PngPixels DecodePng(const std::string& bytes) {
  PngPixels pixels;
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return pixels;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> data(PNG_IMAGE_SIZE(image));
  // Row stride 0 means rows without padding, so pixel i starts at byte 3 * i below.
  if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) return pixels;
  // Set only after both reads succeed, so a failure returns width 0.
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgb.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
  for (size_t i = 0; i < pixels.rgb.size(); ++i) {
    pixels.rgb[i] = static_cast<uint32_t>(data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2]);
  }
  return pixels;
}

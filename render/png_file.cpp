#include "render/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text art is long runs of few colours: indexed rows, unfiltered, at zlib's
// default level (bench/render measures the choice).
constexpr int CompressionLevel = 6;

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

struct PngPalette {
  std::unordered_map<uint32_t, uint8_t> index_of;
  std::vector<png_color> colours;
  bool indexed = true;  // at most 256 colours
};

PngPalette collect_palette(const RgbImage& image) {
  PngPalette palette;
  for (uint32_t p : image.Pixels) {
    if (palette.index_of.count(p)) continue;
    if (palette.colours.size() == 256) {
      palette.indexed = false;
      break;
    }
    palette.index_of.emplace(p, static_cast<uint8_t>(palette.colours.size()));
    palette.colours.push_back(
        png_color{static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
  }
  return palette;
}

bool write_png(const RgbImage& image, PngPalette& palette, std::FILE* out) {
  const bool indexed = palette.indexed;
  PngWriter w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!w.png) return false;
  w.info = png_create_info_struct(w.png);
  if (!w.info) return false;
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, out);
  png_set_compression_level(w.png, CompressionLevel);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    png_set_PLTE(w.png, w.info, palette.colours.data(), static_cast<int>(palette.colours.size()));
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_write_info(w.png, w.info);
  std::vector<png_byte> row(static_cast<size_t>(image.Width) * (indexed ? 1 : 3));
  for (int y = 0; y < image.Height; ++y) {
    const uint32_t* pixels = image.Pixels.data() + static_cast<size_t>(y) * image.Width;
    for (int x = 0; x < image.Width; ++x) {
      if (indexed) {
        row[x] = palette.index_of[pixels[x]];
      } else {
        row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
      }
    }
    png_write_row(w.png, row.data());
  }
  png_write_end(w.png, w.info);
  return true;
}

}  // namespace

bool WritePngFile(const RgbImage& image, const std::string& path, std::string& error) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  fchmod(fd, 0644);
  std::FILE* out = fdopen(fd, "wb");
  PngPalette palette = collect_palette(image);
  bool ok = out != nullptr && write_png(image, palette, out);
  if (out != nullptr) {
    ok = std::fflush(out) == 0 && ok;
    if (!ok && errno != 0) error = std::strerror(errno);
    ok = std::fclose(out) == 0 && ok;
  } else {
    close(fd);
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    if (error.empty()) error = "the picture could not be written";
    std::remove(temporary.c_str());
  }
  return ok;
}

#include "render/png_file.h"

#include "pc/host_files.h"
#include "render/row_deflate.h"

#include <libdeflate.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>


namespace {

// Compression of RGB pictures (scaled or stretched, so their colours are
// mixed): libdeflate's level 6, unfiltered. RENDER_PNG_LEVEL (1..12) lets
// the benchmark try the others. 4-bit pictures are text cells, which the
// row compressor packs smaller in a fraction of the time.
int compression_level() {
  const char* level = std::getenv("RENDER_PNG_LEVEL");
  const int n = level ? std::atoi(level) : 6;
  return n < 1 ? 1 : (n > 12 ? 12 : n);
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put_u32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  put_u32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

// A zlib stream of `rows` through libdeflate; empty when out of memory.
std::vector<uint8_t> compress_with_libdeflate(const uint8_t* rows, size_t rows_size) {
  std::vector<uint8_t> packed;
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(compression_level());
  if (compressor == nullptr) return packed;
  // Only the packed bytes are ever touched, so the bound is neither
  // zero-filled nor given large pages (which the system clears whole).
  const size_t bound = libdeflate_zlib_compress_bound(compressor, rows_size);
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[bound]);
  const size_t size = libdeflate_zlib_compress(compressor, rows, rows_size, buffer.get(), bound);
  libdeflate_free_compressor(compressor);
  packed.assign(buffer.get(), buffer.get() + size);
  return packed;
}

// The whole PNG file in memory, its pixels the zlib stream `packed`.
void encode_png(int width, int height, uint8_t bit_depth, uint8_t colour_type, const std::vector<uint32_t>& palette,
                const std::vector<uint8_t>& packed, std::vector<uint8_t>& png) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.assign(signature, signature + 8);
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {bit_depth, colour_type, 0, 0, 0});
  put_chunk(png, "IHDR", header.data(), header.size());
  if (!palette.empty()) {
    std::vector<uint8_t> plte;
    for (uint32_t c : palette) plte.insert(plte.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    put_chunk(png, "PLTE", plte.data(), plte.size());
  }
  // IDAT chunks of at most 1 GiB each.
  for (size_t at = 0; at < packed.size(); at += size_t{1} << 30) {
    put_chunk(png, "IDAT", packed.data() + at, std::min(packed.size() - at, size_t{1} << 30));
  }
  put_chunk(png, "IEND", nullptr, 0);
}

bool fail(std::string& error, const char* why) {
  error = why;
  return false;
}

}  // namespace

PalettePngFile::PalettePngFile(int width) : width_(width), compressor_(1 + (static_cast<size_t>(width) + 1) / 2) {}

void PalettePngFile::AddRows(const uint8_t* rows, size_t count) {
  compressor_.AddRows(rows, count);
  height_ += static_cast<int>(count);
}

bool PalettePngFile::Write(const std::vector<uint32_t>& colours, const std::string& path, std::string& error) {
  std::vector<uint32_t> palette = colours;
  if (palette.empty()) palette.push_back(0);
  std::vector<uint8_t> png;
  encode_png(width_, height_, 4, 3, palette, compressor_.Finish(), png);
  return pc::ReplaceHostFile(path, png, error);
}

bool WritePngFile(const PaletteImage& image, const std::string& path, std::string& error) {
  PalettePngFile file(image.Width);
  file.AddRows(image.Rows.data(), static_cast<size_t>(image.Height));
  return file.Write(image.Colours, path, error);
}

bool WritePngFile(const RgbImage& image, const std::string& path, std::string& error) {
  const size_t row_bytes = static_cast<size_t>(image.Width) * 3;
  std::vector<uint8_t> rows((row_bytes + 1) * image.Height);
  for (int y = 0; y < image.Height; ++y) {
    uint8_t* row = rows.data() + (row_bytes + 1) * y;
    *row++ = 0;
    const uint32_t* pixels = image.Pixels.data() + static_cast<size_t>(y) * image.Width;
    for (int x = 0; x < image.Width; ++x) {
      row[3 * x] = static_cast<uint8_t>(pixels[x] >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(pixels[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(pixels[x]);
    }
  }
  const std::vector<uint8_t> packed = compress_with_libdeflate(rows.data(), rows.size());
  if (packed.empty()) return fail(error, "not enough memory to pack the picture");
  std::vector<uint8_t> png;
  encode_png(image.Width, image.Height, 8, 2, {}, packed, png);
  return pc::ReplaceHostFile(path, png, error);
}

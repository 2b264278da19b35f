// Writing a picture as a PNG file: a PaletteImage with 4 bits a pixel, an
// RgbImage as RGB. The file appears
// whole or not at all: it is written under a temporary name in the same
// folder and renamed over the target when complete.
#pragma once
#include <string>

#include "render/render_picture.h"
#include "render/row_deflate.h"

// A 4-bit picture whose rows come band by band, compressed as they come;
// Write makes the file once the last has come.
class PalettePngFile {
 public:
  explicit PalettePngFile(int width);
  // `count` rows of 1 + (width + 1) / 2 bytes, filter byte first.
  void AddRows(const uint8_t* rows, size_t count);
  bool Write(const std::vector<uint32_t>& colours, const std::string& path, std::string& error);

 private:
  int width_;
  int height_ = 0;
  RowCompressor compressor_;
};

bool WritePngFile(const PaletteImage& image, const std::string& path, std::string& error);
bool WritePngFile(const RgbImage& image, const std::string& path, std::string& error);

// Reading a captured frame (PNG) back as pixels, to look at colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

// Empty (width 0) when the bytes are not a PNG.
PngPixels DecodePng(const std::string& bytes);

// Turning an ArtPicture into pixels exactly as the viewer's text mode shows
// it: the cells go into the virtual PC's text memory one screen at a time,
// with the picture's font, palette and colour mode loaded the way a DOS
// viewer loads them, and the VGA's scan-out draws them.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/frame.h"
#include "render/art_picture.h"

struct RenderLook {
  int Dots = 9;              // character cell width: 8 or 9 dots
  int RomFontHeight = 16;    // the ROM font when the picture has none: 16, 14 or 8
  bool Ice = true;           // bright backgrounds instead of blinking
  bool LegacyAspect = false; // rows stretched as a 4:3 monitor showed 400 lines
};

// 0x00RRGGBB pixels, row by row.
struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// One byte a pixel, an index into at most 256 colours (0x00RRGGBB). A text
// screen shows at most 16.
struct PaletteImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  std::vector<uint32_t> Colours;
};

void RenderPicture(const ArtPicture& picture, const RenderLook& look, PaletteImage& image);
void ConvertToRgb(const PaletteImage& image, RgbImage& result);
// The whole frame as a PaletteImage (graphics screens).
void FillPaletteImage(const pc::Frame& frame, PaletteImage& image);

// A picture scaled down to `width` pixels (height in proportion) by
// averaging the source area behind each pixel.
void ScaleDown(const RgbImage& source, int width, RgbImage& result);
// Rows stretched by 1.35 (400 lines shown as 540), each output row the
// area-weighted mix of the source rows it covers.
void StretchLegacyAspect(const RgbImage& source, RgbImage& result);

// Turning an ArtPicture into pixels exactly as the viewer's text mode shows
// it: the cells go into the virtual PC's text memory one screen at a time,
// with the picture's font, palette and colour mode loaded the way a DOS
// viewer loads them, and the VGA's scan-out draws them.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "pc/frame.h"
#include "render/art_picture.h"

struct RenderLook {
  int Dots = 9;              // character cell width: 8 or 9 dots
  int RomFontHeight = 16;    // the ROM font when the picture has none: 16, 14 or 8
  bool Ice = true;           // bright backgrounds instead of blinking
  bool LegacyAspect = false; // rows stretched as a 4:3 monitor showed 400 lines
};

// Memory for large pictures: not zero-filled, since every byte is written
// before it is read. In small pages: asking for 2 MiB pages saves a little
// where the system has them free, but where memory is fragmented each one
// waits for the system to compact it, several milliseconds a picture.
template <typename T>
struct PictureAllocator {
  using value_type = T;
  PictureAllocator() = default;
  template <typename U>
  PictureAllocator(const PictureAllocator<U>&) {}
  T* allocate(size_t n);
  void deallocate(T* p, size_t) { std::free(p); }
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U>
  bool operator==(const PictureAllocator<U>&) const {
    return true;
  }
};
void* AllocatePictureMemory(size_t bytes);
template <typename T>
T* PictureAllocator<T>::allocate(size_t n) {
  return static_cast<T*>(AllocatePictureMemory(n * sizeof(T)));
}

// 0x00RRGGBB pixels, row by row.
struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// Four bits a pixel, an index into at most 16 colours (0x00RRGGBB): all
// that a 16-colour VGA screen shows. Rows are kept the way a PNG stores
// them, so they are compressed as they stand: a filter byte (0), then two
// pixels a byte, the left one in the high half. Reset leaves the pixels
// undefined: whoever fills the image writes every row whole.
struct PaletteImage {
  int Width = 0;
  int Height = 0;
  size_t RowBytes = 0;  // 1 + (Width + 1) / 2
  std::vector<uint8_t, PictureAllocator<uint8_t>> Rows;
  std::vector<uint32_t> Colours;

  void Reset(int width, int height) {
    Width = width;
    Height = height;
    RowBytes = 1 + (static_cast<size_t>(width) + 1) / 2;
    Rows.clear();
    Rows.resize(RowBytes * static_cast<size_t>(height));
    for (size_t at = 0; at < Rows.size(); at += RowBytes) Rows[at] = 0;
    Colours.clear();
  }
  uint8_t* Pixels(int y) { return Rows.data() + RowBytes * static_cast<size_t>(y) + 1; }
  uint8_t IndexAt(int x, int y) const {
    const uint8_t pair = Rows[RowBytes * static_cast<size_t>(y) + 1 + static_cast<size_t>(x) / 2];
    return x % 2 ? pair & 0x0F : pair >> 4;
  }
};

void RenderPicture(const ArtPicture& picture, const RenderLook& look, PaletteImage& image);
// The same pixels a screen's height at a time: each band of finished rows
// (the picture's whole width, filter bytes in front) goes to `take_rows`
// as soon as it is drawn, so the whole picture is never in memory.
// `colours` gets the palette the rows index.
void DrawPictureRows(const ArtPicture& picture, const RenderLook& look, std::vector<uint32_t>& colours,
                     const std::function<void(const PaletteImage& band, int rows)>& take_rows);
void ConvertToRgb(const PaletteImage& image, RgbImage& result);

// A picture scaled down to `width` pixels (height in proportion) by
// averaging the source area behind each pixel.
void ScaleDown(const RgbImage& source, int width, RgbImage& result);
// Rows stretched by 1.35 (400 lines shown as 540), each output row the
// area-weighted mix of the source rows it covers.
void StretchLegacyAspect(const RgbImage& source, RgbImage& result);

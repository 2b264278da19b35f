// Graphics frames in real pixels, for terminals that show pictures (sixel,
// the kitty graphics protocol): where on the grid the picture goes and the
// frame scaled to its size in the terminal's pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/frame.h"

namespace pc::display {

struct PixelPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major, `width` a row
};

// A picture's place: its top-left cell, the cells it covers, its size in
// pixels.
struct PicturePlace {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PicturePlace&) const = default;
};

// The picture of a `frame_height`-line frame on a grid of `columns` x
// `usable_rows` cells of `cell_width` x `cell_height` pixels, centred, sized
// as the window sizes it (FitPicture: 4:3, a whole multiple of the line
// count where one fits). Nothing (zero size) when the cell size is unknown.
// `max_width` x `max_height` (0: no limit) bounds the picture.
PicturePlace PlacePicture(int columns, int usable_rows, int cell_width, int cell_height, int frame_height,
                          int max_width = 0, int max_height = 0);

// `frame` scaled to `width` x `height`, each pixel the frame's pixel under
// its centre: the frame's colours and no others (a palette picture).
void ScaleFrame(const Frame& frame, int width, int height, PixelPicture& picture);
// `frame` scaled to `width` x `height` as the window scales it (columns and
// rows that fall between two dots mix them).
void ScaleFrameSharply(const Frame& frame, int width, int height, PixelPicture& picture);

}  // namespace pc::display

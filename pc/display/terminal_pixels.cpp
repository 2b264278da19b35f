/*
 * Works out where a picture goes on the terminal's grid and scales frames to a size in pixels. The
 * two scalers share their contract: they resize and clear the caller's picture first, so it can be
 * used again for another frame, and an empty frame leaves it black. They differ in how a pixel is
 * made, by copying one source pixel or by handing the frame to SharpScaler.
 */
#include "pc/display/terminal_pixels.h"

#include <algorithm>

#include "pc/display/sharp_scaler.h"

namespace pc::display {

PicturePlace PlacePicture(int columns, int usable_rows, int cell_width, int cell_height, int frame_height,
                          int max_width, int max_height) {
  PicturePlace place;
  // The cell sizes are divisors below, so zero must not get past here.
  if (columns <= 0 || usable_rows <= 0 || cell_width <= 0 || cell_height <= 0) return place;
  int area_width = columns * cell_width, area_height = usable_rows * cell_height;
  if (max_width > 0) area_width = std::min(area_width, max_width);
  if (max_height > 0) area_height = std::min(area_height, max_height);
  const PixelRect fit = FitPicture(area_width, area_height, frame_height);
  place.width = fit.w;
  place.height = fit.h;
  // Rounds up, so a partly covered cell counts: 645 pixels in cells of 8 take 81 columns.
  place.columns = (place.width + cell_width - 1) / cell_width;
  place.rows = (place.height + cell_height - 1) / cell_height;
  // An odd cell left over goes to the right or below: 67 of 80 columns start at column 6.
  place.column = (columns - place.columns) / 2;
  place.row = (usable_rows - place.rows) / 2;
  return place;
}

void ScaleFrame(const Frame& frame, int width, int height, PixelPicture& picture) {
  picture.width = std::max(0, width);
  picture.height = std::max(0, height);
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  if (frame.width <= 0 || frame.height <= 0) return;
  std::vector<int> source_x(static_cast<size_t>(picture.width));
  // The centre of pixel x lies (2x + 1) / (2 * width) of the way across, which stays inside the
  // frame. From 320 to 640, pixels 0 and 1 take column 0 and pixel 2 takes column 1.
  for (int x = 0; x < picture.width; ++x) source_x[x] = static_cast<int>((2LL * x + 1) * frame.width / (2LL * picture.width));
  for (int y = 0; y < picture.height; ++y) {
    const int sy = static_cast<int>((2LL * y + 1) * frame.height / (2LL * picture.height));
    // Frame rows lie MaxFrameWidth apart whatever the frame's width; the picture's rows are
    // packed.
    const uint32_t* row = &frame.pixels[static_cast<size_t>(sy) * MaxFrameWidth];
    uint32_t* out = &picture.pixels[static_cast<size_t>(y) * picture.width];
    for (int x = 0; x < picture.width; ++x) out[x] = row[source_x[x]];
  }
}

void ScaleFrameSharply(const Frame& frame, int width, int height, PixelPicture& picture) {
  picture.width = std::max(0, width);
  picture.height = std::max(0, height);
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  if (frame.width <= 0 || frame.height <= 0 || picture.width == 0 || picture.height == 0) return;
  SharpScaler scaler;
  // The target rectangle is the whole picture, so there is no border here.
  scaler.Configure(frame.width, frame.height, PixelRect{0, 0, picture.width, picture.height});
  scaler.Paint(frame, PixelRect{0, 0, frame.width, frame.height}, picture.pixels.data(), picture.width);
}

}  // namespace pc::display

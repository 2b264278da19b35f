/*
 * Finds what changed between two frames and paints just that part, enlarged, into the output.
 * Changed lines are gathered into bands or one rectangle in frame coordinates, which Paint maps to
 * output pixels. Configure must come before Paint, since it builds the column and row tables Paint
 * reads, and again whenever the frame size or the picture rectangle changes.
 */
#include "pc/display/sharp_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pc::display {
namespace {

// Weights run from 0 to 256. Red and blue share one multiplication because each product stays
// within its own 16 bits (0xFF * 256 is 0xFF00); green lies between them and is worked out apart.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight_a) {
  const uint32_t weight_b = 256 - weight_a;
  const uint32_t red_blue = (((a & 0xFF00FF) * weight_a + (b & 0xFF00FF) * weight_b) >> 8) & 0xFF00FF;
  const uint32_t green = (((a & 0x00FF00) * weight_a + (b & 0x00FF00) * weight_b) >> 8) & 0x00FF00;
  return red_blue | green;
}

// The first and the last pixel where two lines known to differ differ,
// found a block at a time (a changed number in the middle of a text line
// leaves hundreds of equal pixels on each side).
constexpr int CompareBlock = 16;

// The dot-by-dot loop has no bound of its own: without a difference inside the width it would run
// past the line.
int first_difference(const uint32_t* a, const uint32_t* b, int width) {
  int x = 0;
  while (x + CompareBlock <= width && std::memcmp(a + x, b + x, sizeof(uint32_t) * CompareBlock) == 0) {
    x += CompareBlock;
  }
  while (a[x] == b[x]) ++x;
  return x;
}

int last_difference(const uint32_t* a, const uint32_t* b, int width) {
  int end = width;
  while (end - CompareBlock >= 0 &&
         std::memcmp(a + end - CompareBlock, b + end - CompareBlock, sizeof(uint32_t) * CompareBlock) == 0) {
    end -= CompareBlock;
  }
  int x = end - 1;
  while (a[x] == b[x]) --x;
  return x;
}

// Adds the changes of line `y` to `bands`.
void add_changed_line(const Frame& frame, const Frame& previous, int y, ChangedBands& bands) {
  const uint32_t* now = &frame.pixels[y * MaxFrameWidth];
  const uint32_t* before = &previous.pixels[y * MaxFrameWidth];
  if (std::memcmp(now, before, sizeof(uint32_t) * static_cast<size_t>(frame.width)) == 0) return;
  const int first = first_difference(now, before, frame.width);
  const int last = last_difference(now, before, frame.width);
  PixelRect* band = bands.count > 0 ? &bands.band[bands.count - 1] : nullptr;
  const bool joins = band != nullptr && (y - (band->y + band->h) < ChangedBands::BandGapLines ||
                                         bands.count == ChangedBands::Max);
  if (!joins) {
    bands.band[bands.count++] = {first, y, last - first + 1, 1};
    return;
  }
  const int left = std::min(band->x, first);
  const int right = std::max(band->x + band->w - 1, last);
  *band = {left, band->y, right - left + 1, y - band->y + 1};
}

}  // namespace

PixelRect FitPicture(int output_width, int output_height, int frame_height) {
  if (output_width <= 0 || output_height <= 0 || frame_height <= 0) return {};
  // 400 lines in 1100x850 get scale 2, so 1066x800 at (17, 25). 480 lines in 600x300 get scale 0
  // and fall back to 400x300.
  int scale = output_height / frame_height;
  while (scale > 0 && scale * frame_height * 4 / 3 > output_width) --scale;
  const int height =
      scale >= 1 ? scale * frame_height : std::min(output_height, output_width * 3 / 4);
  const int width = std::min(output_width, height * 4 / 3);
  return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

ChangedBands FindChangedBands(const Frame& frame, const Frame& previous, const FrameLines& looked_at) {
  ChangedBands bands;
  for (int i = 0; i < looked_at.count; ++i) {
    const FrameLines::Band& lines = looked_at.band[i];
    // The default range reaches to MaxFrameHeight, so it is cut to the lines this frame has.
    const int end = std::min(frame.height, lines.first + lines.count);
    for (int y = std::max(0, lines.first); y < end; ++y) add_changed_line(frame, previous, y, bands);
  }
  return bands;
}

PixelRect FindChangedArea(const Frame& frame, const Frame& previous) {
  const ChangedBands bands = FindChangedBands(frame, previous);
  if (bands.count == 0) return {};
  int left = frame.width, right = -1;
  for (int i = 0; i < bands.count; ++i) {
    left = std::min(left, bands.band[i].x);
    right = std::max(right, bands.band[i].x + bands.band[i].w - 1);
  }
  // Bands are in order, so the first gives the top and the last the bottom; left and right need
  // the loop.
  const PixelRect& bottom = bands.band[bands.count - 1];
  return {left, bands.band[0].y, right - left + 1, bottom.y + bottom.h - bands.band[0].y};
}

// Output pixel i covers source positions [i, i + 1) × source / output;
// it takes the source dot it starts in, mixed with the next by how much of
// the interval falls there.
std::vector<SharpScaler::Tap> SharpScaler::make_taps(int source_size, int output_size) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(0, output_size)));
  for (int i = 0; i < output_size; ++i) {
    const int64_t start = static_cast<int64_t>(i) * source_size;  // in 1/output_size dots
    const int64_t end = start + source_size;
    const int64_t first = start / output_size;
    const int64_t boundary = (first + 1) * output_size;
    Tap tap;
    tap.first = static_cast<uint16_t>(first);
    // From 720 dots to 1066 pixels, pixel 1 covers 720 to 1440 with the boundary at 1066: its
    // weight is 346 * 256 / 720 = 123, leaving 133 for dot 1. A mixed weight stays below 256, so
    // 256 can mean "no mixing", and the last dot keeps it so that no dot beyond the frame is read.
    if (end > boundary && first + 1 < source_size) {
      tap.weight = static_cast<uint16_t>((boundary - start) * 256 / source_size);
    }
    taps[static_cast<size_t>(i)] = tap;
  }
  return taps;
}

void SharpScaler::Configure(int frame_width, int frame_height, PixelRect picture) {
  frame_width_ = frame_width;
  frame_height_ = frame_height;
  picture_ = picture;
  columns_ = make_taps(frame_width, picture.w);
  rows_ = make_taps(frame_height, picture.h);
}

PixelRect SharpScaler::Paint(const Frame& frame, PixelRect area, uint32_t* output,
                             int pitch) const {
  if (picture_.w <= 0 || picture_.h <= 0 || area.w <= 0 || area.h <= 0) return {};
  // The output span of a source span, with a pixel to spare each side for
  // the mixed edge pixels.
  const auto span = [](int first, int count, int source, int out, int& begin, int& end) {
    // Start rounds down and end rounds up. Dots 100 to 107 of 720, shown 1066 wide, give pixels
    // 147 up to but not including 161.
    begin = std::max(0, static_cast<int>(static_cast<int64_t>(first) * out / source) - 1);
    end = std::min(out, static_cast<int>((static_cast<int64_t>(first + count) * out + source - 1) / source) + 1);
  };
  int x_begin, x_end, y_begin, y_end;
  span(area.x, area.w, frame_width_, picture_.w, x_begin, x_end);
  span(area.y, area.h, frame_height_, picture_.h, y_begin, y_end);

  const uint32_t* previous_row = nullptr;
  int previous_source = -1;
  for (int y = y_begin; y < y_end; ++y) {
    const Tap row_tap = rows_[static_cast<size_t>(y)];
    uint32_t* out = output + static_cast<ptrdiff_t>(picture_.y + y) * pitch + picture_.x;
    // At whole multiples the repeated rows are copied from the output row above instead of being
    // sampled again.
    if (row_tap.weight == 256 && row_tap.first == previous_source && previous_row) {
      std::memcpy(out + x_begin, previous_row + x_begin, sizeof(uint32_t) * static_cast<size_t>(x_end - x_begin));
      continue;
    }
    const uint32_t* upper = &frame.pixels[row_tap.first * MaxFrameWidth];
    const uint32_t* lower = row_tap.weight == 256 ? upper : upper + MaxFrameWidth;
    for (int x = x_begin; x < x_end; ++x) {
      const Tap tap = columns_[static_cast<size_t>(x)];
      uint32_t pixel = tap.weight == 256 ? upper[tap.first] : mix(upper[tap.first], upper[tap.first + 1], tap.weight);
      if (row_tap.weight != 256) {
        const uint32_t below = tap.weight == 256 ? lower[tap.first]
                                                 : mix(lower[tap.first], lower[tap.first + 1], tap.weight);
        pixel = mix(pixel, below, row_tap.weight);
      }
      out[x] = pixel;
    }
    // A mixed row is not remembered, because its pixels belong to two source lines and cannot
    // stand for either.
    previous_row = row_tap.weight == 256 ? out : nullptr;
    previous_source = row_tap.weight == 256 ? row_tap.first : -1;
  }
  return {picture_.x + x_begin, picture_.y + y_begin, x_end - x_begin, y_end - y_begin};
}

}  // namespace pc::display

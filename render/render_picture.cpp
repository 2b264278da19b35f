#include "render/render_picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/ports.h"
#include "pc/screen_picture.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "render/row_hash.h"
#include "shell/screenfx.h"

namespace {

constexpr int ScreenColumns = 80;
constexpr int ScreenLines = 400;

void write_register(uint16_t port, uint8_t index, uint8_t value) {
  pc::OutPort(port, index);
  pc::OutPort(static_cast<uint16_t>(port + 1), value);
}

uint8_t read_register(uint16_t port, uint8_t index) {
  pc::OutPort(port, index);
  return pc::InPort(static_cast<uint16_t>(port + 1));
}

// The CRT controller shows `lines` scan lines (1..1024), so a scan-out
// draws no more than a short last screen of the picture needs. Registers
// 00h-07h are write-protected in text mode: the protection is lifted for
// the overflow register and put back.
void set_displayed_lines(int lines) {
  const int end = lines - 1;
  const uint8_t retrace_end = read_register(0x3D4, 0x11);
  write_register(0x3D4, 0x11, retrace_end & 0x7F);
  const uint8_t overflow = read_register(0x3D4, 0x07);
  write_register(0x3D4, 0x07, static_cast<uint8_t>((overflow & ~0x42) | (end >> 7 & 0x02) | (end >> 3 & 0x40)));
  write_register(0x3D4, 0x12, static_cast<uint8_t>(end));
  write_register(0x3D4, 0x11, retrace_end);
}

// The scan lines of a character: the file's font's, or the ROM font's.
int cell_height_of(const ArtPicture& picture, const RenderLook& look) {
  if (picture.FontHeight > 0) return picture.FontHeight;
  return look.RomFontHeight == 8 ? 8 : 16;
}

// Text mode 03h set up for the picture; returns the cell height.
int prepare_screen(const ArtPicture& picture, const RenderLook& look) {
  // Bit 7: the text memory keeps its contents; every cell that is shown
  // is written before each scan-out.
  pc::SetVideoMode(0x83);
  pc::SetCursorShape(0x20, 0x00);  // no cursor
  const int cell_height = cell_height_of(picture, look);
  if (picture.FontHeight > 0) {
    pc::LoadUserFont(picture.Font.data(), static_cast<uint8_t>(cell_height), 0, 256, 0);
    if (picture.FontGlyphs == 512) {
      // Foreground bit 3 picks the second 256 glyphs: map A (bit 3 set) is
      // block 1, map B block 0.
      pc::LoadUserFont(picture.Font.data() + 256 * cell_height, static_cast<uint8_t>(cell_height), 1, 256, 0);
      write_register(0x3C4, 0x03, 0x04);
    }
    const uint8_t max_scan = read_register(0x3D4, 0x09);
    write_register(0x3D4, 0x09, static_cast<uint8_t>((max_scan & 0xE0) | (cell_height - 1)));
  } else if (cell_height == 8) {
    pc::LoadRomFont8x8(0);
  }
  if (look.Dots == 8) write_register(0x3C4, 0x01, read_register(0x3C4, 0x01) | 0x01);
  pc::SetBlinkEnabled(!look.Ice);
  // The file's own colours, or the viewer's: palette theme 0.
  const uint8_t(&colours)[16][3] = picture.HasPalette ? picture.Palette : PaletteThemes[0];
  for (int i = 0; i < 16; ++i) {
    pc::OutPort(0x3C8, ColourDacIndex[i]);
    for (int c = 0; c < 3; ++c) pc::OutPort(0x3C9, colours[i][c]);
  }
  return cell_height;
}

}  // namespace

namespace {

// Maps the frame's colours to palette indexes through a small table keyed
// by a hash of the colour: one load and one compare a pixel, the linear
// search only for a colour seen the first time or a colliding one.
class ColourIndexer {
 public:
  explicit ColourIndexer(std::vector<uint32_t>& colours) : colours_(colours) {
    // Frame pixels are 0x00RRGGBB, so no pixel matches an empty slot.
    for (Slot& slot : slots_) slot.colour = 0xFF000000u;
  }
  [[gnu::always_inline]] uint8_t IndexOf(uint32_t colour) {
    const Slot& slot = slots_[hash(colour)];
    return slot.colour == colour ? slot.index : find(colour);
  }

 private:
  struct Slot {
    uint32_t colour;
    uint8_t index;
  };
  static uint32_t hash(uint32_t colour) { return (colour * 0x9E3779B1u) >> 24; }

  [[gnu::noinline]] uint8_t find(uint32_t colour) {
    size_t i = 0;
    while (i < colours_.size() && colours_[i] != colour) ++i;
    if (i == colours_.size()) {
      // The screen shows at most 16 colours; should more come, they share the last.
      if (colours_.size() == 16) {
        i = 15;
      } else {
        colours_.push_back(colour);
      }
    }
    Slot& slot = slots_[hash(colour)];
    slot.colour = colour;
    slot.index = static_cast<uint8_t>(i);
    return slot.index;
  }

  std::vector<uint32_t>& colours_;
  Slot slots_[256];
};

// For each mask of eight pixels (bit k pixel k, from the left), the four
// bytes of their nibbles with 0xF where the bit is set, in memory order.
struct NibbleMasks {
  uint32_t words[256];
  NibbleMasks() {
    for (int mask = 0; mask < 256; ++mask) {
      uint8_t bytes[4] = {};
      for (int k = 0; k < 8; ++k)
        if (mask & (1 << k)) bytes[k / 2] |= k % 2 ? 0x0F : 0xF0;
      std::memcpy(&words[mask], bytes, 4);
    }
  }
};
const NibbleMasks Nibbles;

// Bit k set where pixel k of the eight equals `colour`.
inline unsigned mask_of(const uint32_t* pixels, uint32_t colour) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
  const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(left, wanted))) |
                               _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(right, wanted))) << 4);
#else
  unsigned mask = 0;
  for (int k = 0; k < 8; ++k) mask |= static_cast<unsigned>(pixels[k] == colour) << k;
  return mask;
#endif
}

// One row of `width` frame pixels into a 4-bit row (two pixels a byte, the
// left one high; an odd last pixel leaves the low half 0). Text cells have
// two colours, so eight pixels are nearly always of one or two colours:
// those take one or two look-ups and a mask.
void index_row(const uint32_t* from, int width, uint8_t* row, ColourIndexer& indexer) {
  int x = 0;
  for (; x + 8 <= width; x += 8, row += 4) {
    const uint32_t* eight = from + x;
    const uint32_t first = eight[0];
    const unsigned first_mask = mask_of(eight, first);
    const uint32_t first_nibbles = indexer.IndexOf(first) * 0x11111111u;
    uint32_t word;
    if (first_mask == 0xFF) {
      word = first_nibbles;
    } else {
      const uint32_t other = eight[std::countr_zero(~first_mask & 0xFFu)];
      if ((first_mask | mask_of(eight, other)) == 0xFF) {
        const uint32_t select = Nibbles.words[first_mask];
        word = (first_nibbles & select) | (indexer.IndexOf(other) * 0x11111111u & ~select);
      } else {
        for (int k = 0; k < 8; k += 2) {
          row[k / 2] = static_cast<uint8_t>(indexer.IndexOf(eight[k]) << 4 | indexer.IndexOf(eight[k + 1]));
        }
        continue;
      }
    }
    std::memcpy(row, &word, 4);
  }
  for (; x + 2 <= width; x += 2) *row++ = static_cast<uint8_t>(indexer.IndexOf(from[x]) << 4 | indexer.IndexOf(from[x + 1]));
  if (x < width) *row = static_cast<uint8_t>(indexer.IndexOf(from[x]) << 4);
}

// Rows of a frame into rows of `image` from pixel row `top` and pixel
// `first` (even) on. A frame row equal to the one above it, as most scan
// lines of block and space characters are, is a copy of the row made; so
// is one equal to an earlier row of the frame (a blank line, the same
// glyph row in a line of the same characters), found by its hash.
void index_rows(const pc::Frame& frame, int width, int rows, PaletteImage& image, int top, int first,
                ColourIndexer& indexer) {
  struct Seen {
    uint64_t hash;
    int y;
  };
  Seen seen[128];
  for (Seen& s : seen) s.y = -1;
  const size_t row_pixels = static_cast<size_t>(width);
  const size_t packed = (row_pixels + 1) / 2;
  for (int y = 0; y < rows; ++y) {
    const uint32_t* from = frame.pixels + static_cast<size_t>(y) * pc::MaxFrameWidth;
    uint8_t* row = image.Pixels(top + y) + first / 2;
    if (y > 0 && std::memcmp(from, from - pc::MaxFrameWidth, sizeof(uint32_t) * row_pixels) == 0) {
      std::memcpy(row, row - image.RowBytes, packed);
      continue;
    }
    const uint64_t hash = HashRowBytes(from, sizeof(uint32_t) * row_pixels);
    Seen& s = seen[hash % 128];
    if (s.y >= 0 && s.hash == hash &&
        std::memcmp(from, frame.pixels + static_cast<size_t>(s.y) * pc::MaxFrameWidth, sizeof(uint32_t) * row_pixels) == 0) {
      std::memcpy(row, image.Pixels(top + s.y) + first / 2, packed);
    } else {
      index_row(from, width, row, indexer);
      s = {hash, y};
    }
  }
}

}  // namespace

void* AllocatePictureMemory(size_t bytes) {
  void* memory = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void FillPaletteImage(const pc::Frame& frame, PaletteImage& image) {
  image.Reset(frame.width, frame.height);
  ColourIndexer indexer(image.Colours);
  index_rows(frame, frame.width, frame.height, image, 0, 0, indexer);
}

void ConvertToRgb(const PaletteImage& image, RgbImage& result) {
  result.Width = image.Width;
  result.Height = image.Height;
  result.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      result.Pixels[static_cast<size_t>(y) * image.Width + x] = image.Colours[image.IndexAt(x, y)];
}

void DrawPictureRows(const ArtPicture& picture, const RenderLook& look, std::vector<uint32_t>& colours,
                     const std::function<void(const PaletteImage& band, int rows)>& take_rows) {
  const int cell_height = prepare_screen(picture, look);
  const int rows = std::max(picture.Rows, 1);
  const int screen_rows = ScreenLines / cell_height;
  // One screen's height of rows, used again for every screen: the scan-out
  // draws colour numbers straight into them, tile by tile across.
  PaletteImage band;
  band.Reset(picture.Columns * look.Dots, std::min(rows, screen_rows) * cell_height);
  pc::PaletteFrame frame;
  frame.stride = band.RowBytes;
  static const uint8_t blank_row[2 * ScreenColumns] = {};
  for (int top = 0; top < rows; top += screen_rows) {
    const int tile_rows = std::min(screen_rows, rows - top);
    if (tile_rows < screen_rows) set_displayed_lines(tile_rows * cell_height);
    for (int left = 0; left < picture.Columns; left += ScreenColumns) {
      const int tile_columns = std::min(ScreenColumns, picture.Columns - left);
      for (int r = 0; r < tile_rows; ++r) {
        const uint32_t offset = static_cast<uint32_t>(r * ScreenColumns * 2);
        if (top + r < picture.Rows) {
          pc::WriteTextBlock(offset, picture.Cell(top + r, left), static_cast<size_t>(tile_columns) * 2);
        } else {
          pc::WriteTextBlock(offset, blank_row, static_cast<size_t>(tile_columns) * 2);
        }
      }
      // Tiles start at a multiple of 80 cells: an even dot.
      frame.rows = band.Pixels(0) + left * look.Dots / 2;
      frame.max_width = tile_columns * look.Dots;
      frame.max_height = tile_rows * cell_height;
      pc::ScanOutScreen(frame);
    }
    take_rows(band, tile_rows * cell_height);
  }
  colours.assign(frame.colours, frame.colours + frame.colour_count);
}

void RenderPicture(const ArtPicture& picture, const RenderLook& look, PaletteImage& image) {
  image.Reset(picture.Columns * look.Dots, std::max(picture.Rows, 1) * cell_height_of(picture, look));
  size_t done = 0;
  DrawPictureRows(picture, look, image.Colours, [&](const PaletteImage& band, int rows) {
    const size_t bytes = band.RowBytes * static_cast<size_t>(rows);
    std::memcpy(image.Rows.data() + done, band.Rows.data(), bytes);
    done += bytes;
  });
}

namespace {

// One output line of a box-filtered resize along one axis: the weights of
// the source samples [first, last] that the output sample covers.
struct Span {
  int first;
  int last;
  double first_weight;
  double last_weight;
};

Span covered(int index, double scale) {
  const double from = index * scale, to = (index + 1) * scale;
  Span s{static_cast<int>(from), static_cast<int>(std::ceil(to)) - 1, 0, 0};
  s.first_weight = std::min(to, s.first + 1.0) - from;
  s.last_weight = s.last > s.first ? to - s.last : s.first_weight;
  return s;
}

// Resizes `source` to width x height, each output pixel the area-weighted
// mean of the source pixels it covers.
void resize_by_area(const RgbImage& source, int width, int height, RgbImage& result) {
  result.Width = width;
  result.Height = height;
  result.Pixels.assign(static_cast<size_t>(width) * height, 0);
  const double sx = static_cast<double>(source.Width) / width;
  const double sy = static_cast<double>(source.Height) / height;
  for (int y = 0; y < height; ++y) {
    const Span rows = covered(y, sy);
    for (int x = 0; x < width; ++x) {
      const Span columns = covered(x, sx);
      double sum[3] = {0, 0, 0}, total = 0;
      for (int v = rows.first; v <= rows.last && v < source.Height; ++v) {
        const double wy = v == rows.first ? rows.first_weight : (v == rows.last ? rows.last_weight : 1.0);
        for (int u = columns.first; u <= columns.last && u < source.Width; ++u) {
          const double wx =
              u == columns.first ? columns.first_weight : (u == columns.last ? columns.last_weight : 1.0);
          const uint32_t p = source.Pixels[static_cast<size_t>(v) * source.Width + u];
          const double w = wx * wy;
          sum[0] += w * (p >> 16 & 0xFF);
          sum[1] += w * (p >> 8 & 0xFF);
          sum[2] += w * (p & 0xFF);
          total += w;
        }
      }
      uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) {
        const auto value = static_cast<uint32_t>(std::lround(total > 0 ? sum[c] / total : 0));
        pixel = pixel << 8 | std::min<uint32_t>(value, 255);
      }
      result.Pixels[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
}

}  // namespace

void ScaleDown(const RgbImage& source, int width, RgbImage& result) {
  width = std::clamp(width, 1, std::max(source.Width, 1));
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(source.Height) * width / source.Width)));
  resize_by_area(source, width, height, result);
}

void StretchLegacyAspect(const RgbImage& source, RgbImage& result) {
  resize_by_area(source, source.Width, static_cast<int>(std::lround(source.Height * 1.35)), result);
}

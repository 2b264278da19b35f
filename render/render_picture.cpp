#include "render/render_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "pc/ports.h"
#include "pc/screen_picture.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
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

void* AllocatePictureMemory(size_t bytes) {
  void* memory = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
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

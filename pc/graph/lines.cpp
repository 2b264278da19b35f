// Lines, rectangles and polylines in the current line style, thickness and
// write mode.
#include <algorithm>
#include <cstdlib>

#include "pc/graph/graph.h"
#include "pc/graph/line_raster.h"

namespace pc::graph {
namespace detail {

namespace {
// Dotted, centre and dashed words; bit 15 is the first pixel.
constexpr uint16_t StyleWords[4] = {0xFFFF, 0x3333, 0x1E3F, 0x1F1F};

// One Bresenham pass from (x, y) over major + 1 pixels. The pixels of one
// byte come one after the other along a line, so they are gathered in
// locals and handed to the writer a byte at a time (the same as plotting
// each), the pixels outside the clip left out.
template <bool XMajor>
void raster_pass(PixelWriter& writer, const ClipRect& clip, int x, int y, int sx, int sy, int major, int minor,
                 uint16_t pattern) {
  constexpr uint32_t None = ~uint32_t(0);
  uint32_t offset = None;
  uint8_t bits = 0;
  int d = 2 * minor - major;
  for (int i = 0; i <= major; ++i) {
    if ((pattern & (0x8000 >> (i & 15))) && clip.Contains(x, y)) {
      const uint32_t at = uint32_t(y) * BytesPerRow + uint32_t(x >> 3);
      if (at != offset) {
        if (offset != None) writer.PlotBits(offset, bits);
        offset = at;
        bits = 0;
      }
      bits |= uint8_t(0x80 >> (x & 7));
    }
    if (d >= 0) {
      if (XMajor) y += sy; else x += sx;
      d -= 2 * major;
    }
    d += 2 * minor;
    if (XMajor) x += sx; else y += sy;
  }
  if (offset != None) writer.PlotBits(offset, bits);
}

// raster_pass for a line wholly inside the clip: the byte offset and the
// pixel's bit follow the steps instead of being worked out per pixel.
template <bool XMajor>
void raster_inside(PixelWriter& writer, int x, int y, int sx, int sy, int major, int minor, uint16_t pattern) {
  uint32_t offset = uint32_t(y) * BytesPerRow + uint32_t(x >> 3);
  const uint32_t row_step = sy > 0 ? BytesPerRow : uint32_t(-BytesPerRow);
  uint8_t bit = uint8_t(0x80 >> (x & 7)), bits = 0;
  uint32_t style = pattern;  // bit 15 the pixel's
  int d = 2 * minor - major;
  for (int i = 0; i <= major; ++i) {
    // Without branches on the style and the decision, which follow the
    // line and would be mispredicted.
    bits |= uint8_t(bit & (0u - (style >> 15)));
    style = (style << 1 | style >> 15) & 0xFFFF;
    const bool minor_step = d >= 0;
    d += 2 * minor - (2 * major & -int(minor_step));
    const bool x_step = XMajor || minor_step, y_step = !XMajor || minor_step;
    // Leaving the byte: to the next row, or past its edge bit.
    const bool leaves = y_step || (x_step && bit == (sx > 0 ? 0x01 : 0x80));
    if (leaves && bits != 0) {
      writer.PlotBits(offset, bits);
      bits = 0;
    }
    if (x_step) {
      if (sx > 0) {
        bit = uint8_t(bit >> 1);
        if (bit == 0) bit = 0x80, ++offset;
      } else {
        bit = uint8_t(bit << 1);
        if (bit == 0) bit = 0x01, --offset;
      }
    }
    if (y_step) offset += row_step;
  }
  if (bits != 0) writer.PlotBits(offset, bits);
}

}  // namespace

uint16_t CurrentLinePattern() {
  const GraphState& s = State();
  return s.line.style == UserBitLine ? s.line.pattern : StyleWords[s.line.style];
}

Function CurrentLineFunction() { return State().write_mode == XorPut ? Function::Xor : Function::Replace; }

void RasterLine(PixelWriter& writer, const ClipRect& clip, int x0, int y0, int x1, int y1,
                uint16_t pattern, int thickness) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  const bool x_major = dx >= dy;
  const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
  // Quick rejection: a line whose bounding box misses the clip draws nothing.
  const int wide = thickness == ThickWidth ? 1 : 0;
  const int left = std::min(x0, x1) - wide, right = std::max(x0, x1) + wide;
  const int top = std::min(y0, y1) - wide, bottom = std::max(y0, y1) + wide;
  if (right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom) return;
  const bool inside = left >= clip.left && right <= clip.right && top >= clip.top && bottom <= clip.bottom;
  // A thick line is the line and its two neighbours across the major axis;
  // no pixel belongs to two of them, so they can be drawn one by one.
  for (int across = -wide; across <= wide; ++across) {
    const int x = x0 + (x_major ? 0 : across), y = y0 + (x_major ? across : 0);
    if (x_major) {
      if (inside) raster_inside<true>(writer, x, y, sx, sy, major, minor, pattern);
      else raster_pass<true>(writer, clip, x, y, sx, sy, major, minor, pattern);
    } else {
      if (inside) raster_inside<false>(writer, x, y, sx, sy, major, minor, pattern);
      else raster_pass<false>(writer, clip, x, y, sx, sy, major, minor, pattern);
    }
  }
  // The next line may cover the end points again, which exclusive-or
  // must see as a second write.
  writer.Separate();
}

}  // namespace detail

using detail::ClampCoord;
using detail::State;

namespace {

// One line in viewport coordinates with the current settings.
void draw_line(detail::PixelWriter& writer, int x0, int y0, int x1, int y1) {
  const detail::GraphState& s = State();
  detail::RasterLine(writer, detail::DrawingClip(), ClampCoord(x0) + s.viewport.left,
                     ClampCoord(y0) + s.viewport.top, ClampCoord(x1) + s.viewport.left,
                     ClampCoord(y1) + s.viewport.top, detail::CurrentLinePattern(), s.line.thickness);
}

}  // namespace

void SetLineStyle(int style, uint16_t pattern, int thickness) {
  if (style < SolidLine || style > UserBitLine || (thickness != NormalWidth && thickness != ThickWidth)) {
    detail::SetResult(GraphError);
    return;
  }
  State().line = {style, style == UserBitLine ? pattern : State().line.pattern, thickness};
}

LineSettingsType GetLineSettings() { return State().line; }

void SetWriteMode(int mode) {
  // 0..4 as lines know them: the odd ones exclusive-or, the even ones copy.
  if (mode < 0 || mode > NotPut) return;
  State().write_mode = mode & 1;
}

int GetWriteMode() { return State().write_mode; }

void Line(int x0, int y0, int x1, int y1) {
  detail::PixelWriter writer(State().colour, detail::CurrentLineFunction());
  draw_line(writer, x0, y0, x1, y1);
}

void LineTo(int x, int y) {
  Line(State().cp_x, State().cp_y, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) {
  LineTo(ClampCoord(State().cp_x + ClampCoord(dx)), ClampCoord(State().cp_y + ClampCoord(dy)));
}

void Rectangle(int left, int top, int right, int bottom) {
  left = ClampCoord(left), right = ClampCoord(right), top = ClampCoord(top), bottom = ClampCoord(bottom);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  detail::PixelWriter writer(State().colour, detail::CurrentLineFunction());
  // Each corner once, so an exclusive-or rectangle has whole corners.
  draw_line(writer, left, top, right, top);
  if (bottom != top) draw_line(writer, left, bottom, right, bottom);
  if (bottom - top >= 2) {
    draw_line(writer, left, top + 1, left, bottom - 1);
    if (right != left) draw_line(writer, right, top + 1, right, bottom - 1);
  }
}

void DrawPoly(int count, const PointType* points) {
  if (count < 2 || points == nullptr) return;
  detail::PixelWriter writer(State().colour, detail::CurrentLineFunction());
  // A segment that closes the current figure (back to its first point, the
  // figure having at least two segments) ends it: the next segment is not
  // drawn and the point after it starts a new figure, so one point list can
  // hold several closed figures.
  int start = 0;
  for (int i = 1; i < count; ++i) {
    draw_line(writer, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    if (i - start >= 2 && points[i].x == points[start].x && points[i].y == points[start].y) {
      start = i + 1;
      ++i;
    }
  }
}

}  // namespace pc::graph

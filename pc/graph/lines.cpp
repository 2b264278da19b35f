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

inline void plot(PixelWriter& writer, const ClipRect& clip, int x, int y) {
  if (clip.Contains(x, y)) writer.Plot(x, y);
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
  if (std::max(x0, x1) + wide < clip.left || std::min(x0, x1) - wide > clip.right ||
      std::max(y0, y1) + wide < clip.top || std::min(y0, y1) - wide > clip.bottom)
    return;
  // A thick line is the line and its two neighbours across the major axis;
  // no pixel belongs to two of them, so they can be drawn one by one.
  for (int across = -wide; across <= wide; ++across) {
    int x = x0 + (x_major ? 0 : across), y = y0 + (x_major ? across : 0);
    int d = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
      if (pattern & (0x8000 >> (i & 15))) plot(writer, clip, x, y);
      if (d >= 0) {
        if (x_major) y += sy; else x += sx;
        d -= 2 * major;
      }
      d += 2 * minor;
      if (x_major) x += sx; else y += sy;
    }
  }
  // The next line may cover the end points again, which exclusive-or
  // must see as a second write.
  writer.Flush();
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

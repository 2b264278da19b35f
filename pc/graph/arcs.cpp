// Circles, arcs, ellipses, pie slices, sectors and filled ellipses.
//
// Outlines come from an integer midpoint ellipse (quadrant points mirrored
// into the four quadrants); an arc keeps the outline pixels whose
// parametric angle lies in its range. Thick outlines are the outlines of
// the radii minus one, as given and plus one. Interiors are even-odd filled
// polygons of the outline's parametric points, drawn before the outline.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pc/graph/angle_sweep.h"
#include "pc/graph/graph.h"
#include "pc/graph/line_raster.h"
#include "pc/graph/planar_driver.h"
#include "pc/graph/span_fill.h"

namespace pc::graph {
namespace {

using detail::ClampCoord;
using detail::ScreenPoint;
using detail::State;

using detail::AngleRange;
using detail::Pi;
using detail::Sweep;

AngleRange make_range(int start, int end) {
  AngleRange r;
  if (long(end) - long(start) >= 360) {
    r.full = true;
    r.start = std::fmod(double(start), 360.0);
    if (r.start < 0) r.start += 360.0;
    r.sweep = 360.0;
    return r;
  }
  int s = ((start % 360) + 360) % 360, e = ((end % 360) + 360) % 360;
  if (s == e) {
    if (start == end) r.empty = true; else r.full = true;  // e.g. 90..450 wraps whole
    r.start = s;
    r.sweep = r.full ? 360.0 : 0.0;
    return r;
  }
  if (e < s) e += 360;
  r.start = s;
  r.sweep = e - s;
  return r;
}

// The quadrant points (x >= 0, y >= 0) of the midpoint ellipse with radii
// a (x) and b (y), both at least 1.
void quadrant_points(int a, int b, std::vector<ScreenPoint>& out) {
  const long long a2 = (long long)a * a, b2 = (long long)b * b;
  long long x = 0, y = b;
  long long dx = 0, dy = 2 * a2 * y;
  // Region 1: slope above -1; decisions scaled by 4 to stay integer.
  long long d1 = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    out.push_back({int(x), int(y)});
    ++x;
    dx += 2 * b2;
    if (d1 < 0) {
      d1 += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      d1 += 4 * (dx - dy + b2);
    }
  }
  // Region 2.
  long long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    out.push_back({int(x), int(y)});
    --y;
    dy -= 2 * a2;
    if (d2 > 0) {
      d2 += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      d2 += 4 * (dx - dy + a2);
    }
  }
}

// The outline pixels (screen coordinates, each once) of an ellipse around
// (cx, cy) within the angle range.
void outline_pixels(int cx, int cy, int a, int b, const AngleRange& range, std::vector<ScreenPoint>& out) {
  if (a <= 1 && b <= 1) {
    out.push_back({cx, cy});
    return;
  }
  a = std::max(a, 1);
  b = std::max(b, 1);
  static std::vector<ScreenPoint> quadrant;  // scratch, kept for its capacity
  quadrant.clear();
  quadrant_points(a, b, quadrant);
  const Sweep sweep(range, a, b);
  for (const ScreenPoint& q : quadrant) {
    const int sx[4] = {1, -1, -1, 1}, sy[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
      const int px = q.x * sx[k], py = q.y * sy[k];
      if (sweep.Contains(px, py)) out.push_back({cx + px, cy + py});
    }
  }
}

// Sorts the points by row, then column, and drops repeats. An outline has
// few points per row, so the rows are counted out first (a counting sort)
// and only each row's columns are sorted: a full sort of the points was
// most of an outline's time.
void sort_unique(std::vector<ScreenPoint>& points) {
  if (points.size() < 2) return;
  int top = points[0].y, bottom = points[0].y;
  for (const ScreenPoint& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  // Scratch buffers, kept for their capacity: outlines come by the thousand.
  static std::vector<uint32_t> row_start, next;
  static std::vector<int> columns;
  row_start.assign(size_t(bottom - top) + 2, 0);
  for (const ScreenPoint& p : points) ++row_start[size_t(p.y - top) + 1];
  for (size_t r = 1; r < row_start.size(); ++r) row_start[r] += row_start[r - 1];
  columns.resize(points.size());
  next.assign(row_start.begin(), row_start.end() - 1);
  for (const ScreenPoint& p : points) columns[next[size_t(p.y - top)]++] = p.x;
  points.clear();
  for (size_t r = 0; r + 1 < row_start.size(); ++r) {
    const auto first = columns.begin() + row_start[r], last = columns.begin() + row_start[r + 1];
    std::sort(first, last);
    const int y = top + int(r);
    for (auto c = first; c != last; ++c)
      if (c == first || *c != *(c - 1)) points.push_back({*c, y});
  }
}

ScreenPoint arc_point(int a, int b, double degrees) {
  const double t = degrees * Pi / 180.0;
  return {int(std::lround(a * std::cos(t))), -int(std::lround(b * std::sin(t)))};
}

// Records the arc's centre and end points (viewport coordinates).
void remember_arc(int x, int y, int a, int b, const AngleRange& range) {
  const ScreenPoint s = arc_point(a, b, range.start), e = arc_point(a, b, range.start + range.sweep);
  State().arc = {x, y, x + s.x, y + s.y, x + e.x, y + e.y};
}

// The outline in the drawing colour: normal width always copies, thick
// outlines follow the write mode.
void draw_outline(int x, int y, int a, int b, const AngleRange& range) {
  const detail::GraphState& s = State();
  const int cx = x + s.viewport.left, cy = y + s.viewport.top;
  static std::vector<ScreenPoint> pixels;  // scratch, kept for its capacity
  pixels.clear();
  if (s.line.thickness == ThickWidth) {
    for (int d = -1; d <= 1; ++d) outline_pixels(cx, cy, std::max(a + d, 0), std::max(b + d, 0), range, pixels);
  } else {
    outline_pixels(cx, cy, a, b, range, pixels);
  }
  sort_unique(pixels);
  const detail::ClipRect clip = detail::DrawingClip();
  detail::PixelWriter writer(s.colour, s.line.thickness == ThickWidth ? detail::CurrentLineFunction()
                                                                      : detail::Function::Replace);
  for (const ScreenPoint& p : pixels)
    if (clip.Contains(p.x, p.y)) writer.Plot(p.x, p.y);
}

// The interior: on each row, the pixels whose centres lie strictly inside
// the ellipse and, for a slice, within its angles, so that the outline
// drawn afterwards covers every edge.
void fill_interior(int x, int y, int a, int b, const AngleRange& range) {
  const detail::GraphState& s = State();
  const int cx = x + s.viewport.left, cy = y + s.viewport.top;
  const detail::ClipRect clip = detail::DrawingClip();
  if (a < 1 || b < 1 || clip.Empty()) return;
  const Sweep sweep(range, a, b);
  detail::PatternWriter writer(detail::CurrentFillRows(), s.fill.colour);
  const int dy_first = std::max(-b, clip.top - cy), dy_last = std::min(b, clip.bottom - cy);
  for (int dy = dy_first; dy <= dy_last; ++dy) {
    const double t = 1.0 - double(dy) * dy / (double(b) * b);
    if (t <= 0) continue;
    const double half = a * std::sqrt(t);
    int reach = int(std::ceil(half)) - 1;
    if (reach < 0) continue;
    int x0 = std::max(cx - reach, clip.left), x1 = std::min(cx + reach, clip.right);
    if (range.full) {
      if (x0 <= x1) writer.Span(cy + dy, x0, x1);
      continue;
    }
    detail::SliceRowRuns(sweep, cx, dy, x0, x1, [&](int first, int last) { writer.Span(cy + dy, first, last); });
  }
}

// Two radii from the arc's ends to the centre, solid, in the line
// thickness and colour.
void draw_radii(int x, int y, int a, int b, const AngleRange& range) {
  const detail::GraphState& s = State();
  const int cx = x + s.viewport.left, cy = y + s.viewport.top;
  const ScreenPoint p0 = arc_point(a, b, range.start), p1 = arc_point(a, b, range.start + range.sweep);
  detail::PixelWriter writer(s.colour, detail::CurrentLineFunction());
  const detail::ClipRect clip = detail::DrawingClip();
  detail::RasterLine(writer, clip, cx, cy, cx + p0.x, cy + p0.y, 0xFFFF, s.line.thickness);
  detail::RasterLine(writer, clip, cx, cy, cx + p1.x, cy + p1.y, 0xFFFF, s.line.thickness);
}

int aspect_y_radius(int radius) {
  int xasp, yasp;
  GetAspectRatio(xasp, yasp);
  return int((long long)radius * xasp / yasp);
}

void ellipse_figure(int x, int y, int start, int end, int a, int b, bool filled, bool radii) {
  x = ClampCoord(x), y = ClampCoord(y);
  a = std::abs(ClampCoord(a)), b = std::abs(ClampCoord(b));
  const AngleRange range = make_range(start, end);
  remember_arc(x, y, a, b, range);
  if (range.empty) return;
  if (filled) fill_interior(x, y, a, b, range);
  draw_outline(x, y, a, b, range);
  if (radii && !range.full) draw_radii(x, y, a, b, range);
}

}  // namespace

void Circle(int x, int y, int radius) {
  radius = std::abs(ClampCoord(radius));
  if (radius == 0) return;
  ellipse_figure(x, y, 0, 360, radius, aspect_y_radius(radius), false, false);
}

void Arc(int x, int y, int start_angle, int end_angle, int radius) {
  radius = std::abs(ClampCoord(radius));
  ellipse_figure(x, y, start_angle, end_angle, radius, aspect_y_radius(radius), false, false);
}

void PieSlice(int x, int y, int start_angle, int end_angle, int radius) {
  radius = std::abs(ClampCoord(radius));
  ellipse_figure(x, y, start_angle, end_angle, radius, aspect_y_radius(radius), true, true);
}

void Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  ellipse_figure(x, y, start_angle, end_angle, x_radius, y_radius, false, false);
}

void FillEllipse(int x, int y, int x_radius, int y_radius) {
  ellipse_figure(x, y, 0, 360, x_radius, y_radius, true, false);
}

void Sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  ellipse_figure(x, y, start_angle, end_angle, x_radius, y_radius, true, true);
}

ArcCoordsType GetArcCoords() { return State().arc; }

}  // namespace pc::graph

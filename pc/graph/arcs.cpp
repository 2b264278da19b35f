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

// The quadrant outline (x >= 0, y >= 0) of the midpoint ellipse with radii
// a (x) and b (y), both at least 1, as one run of x a row: the midpoint
// steps visit every y from b down to 0, and x only grows, so the points of
// one y are the run lo[y]..hi[y].
void quadrant_runs(int a, int b, std::vector<int>& lo, std::vector<int>& hi) {
  lo.assign(size_t(b) + 1, 0);
  hi.assign(size_t(b) + 1, -1);
  long long last_y = -1;
  auto visit = [&](long long x, long long y) {
    if (y != last_y) lo[size_t(y)] = int(x), last_y = y;
    hi[size_t(y)] = int(x);
  };
  const long long a2 = (long long)a * a, b2 = (long long)b * b;
  long long x = 0, y = b;
  long long dx = 0, dy = 2 * a2 * y;
  // Region 1: slope above -1; decisions scaled by 4 to stay integer.
  long long d1 = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    visit(x, y);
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
    visit(x, y);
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

// One ellipse of an outline (a thick outline has three): its quadrant runs
// and the angle test at its own radii. Radii of at most 1 make the single
// centre pixel, whatever the angles.
struct OutlineRing {
  bool point = false;
  int extent = 0;  // rows above and below the centre
  std::vector<int> lo, hi;
  Sweep sweep{AngleRange{}, 1, 1};
  void Prepare(int a, int b, const AngleRange& range) {
    point = a <= 1 && b <= 1;
    if (point) {
      extent = 0;
      return;
    }
    a = std::max(a, 1);
    b = std::max(b, 1);
    extent = b;
    quadrant_runs(a, b, lo, hi);
    if (!range.full) sweep = Sweep(range, a, b);  // a whole ring needs no angles
  }
};

// A run of an outline row, offsets from the centre, and its ring.
struct RowRun {
  int first, last, ring;
};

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
// outlines follow the write mode. Row by row from the top, left to right,
// each pixel once (the three rings of a thick outline overlap, and
// exclusive-or must see a pixel once).
void draw_outline(int x, int y, int a, int b, const AngleRange& range) {
  const detail::GraphState& s = State();
  const int cx = x + s.viewport.left, cy = y + s.viewport.top;
  static OutlineRing rings[3];  // scratch, kept for the runs' capacity
  const bool thick = s.line.thickness == ThickWidth;
  const int ring_count = thick ? 3 : 1;
  int extent = 0;
  for (int r = 0; r < ring_count; ++r) {
    const int d = thick ? r - 1 : 0;
    rings[r].Prepare(std::max(a + d, 0), std::max(b + d, 0), range);
    extent = std::max(extent, rings[r].extent);
  }
  const detail::ClipRect clip = detail::DrawingClip();
  detail::PixelWriter writer(s.colour, thick ? detail::CurrentLineFunction() : detail::Function::Replace);
  const int dy_first = std::max(-extent, clip.top - cy), dy_last = std::min(extent, clip.bottom - cy);
  auto plot_run = [&](int dy, int from, int to) {  // offsets from the centre, cut to the clip
    from = std::max(cx + from, clip.left), to = std::min(cx + to, clip.right);
    if (from <= to) writer.PlotRun(cy + dy, from, to);
  };
  if (ring_count == 1 && range.full && !rings[0].point) {
    // One whole ring: the row's two runs, one where they meet at x = 0.
    const OutlineRing& ring = rings[0];
    for (int dy = dy_first; dy <= dy_last; ++dy) {
      const int lo = ring.lo[size_t(std::abs(dy))], hi = ring.hi[size_t(std::abs(dy))];
      if (lo == 0) {
        plot_run(dy, -hi, hi);
      } else {
        plot_run(dy, -hi, -lo);
        plot_run(dy, lo, hi);
      }
    }
    return;
  }
  bool any_point = false;
  for (int r = 0; r < ring_count; ++r) any_point = any_point || rings[r].point;
  if (range.full && !any_point) {
    // Whole rings of a thick outline: the right half's runs of the rings
    // that reach the row, merged; the left half mirrors them, and a
    // stretch from x = 0 is one across the middle.
    for (int dy = dy_first; dy <= dy_last; ++dy) {
      int first[3], last[3], n = 0;
      for (int r = 0; r < ring_count; ++r) {
        const OutlineRing& ring = rings[r];
        if (std::abs(dy) > ring.extent) continue;
        int k = n++;
        for (; k > 0 && first[k - 1] > ring.lo[size_t(std::abs(dy))]; --k) first[k] = first[k - 1], last[k] = last[k - 1];
        first[k] = ring.lo[size_t(std::abs(dy))], last[k] = ring.hi[size_t(std::abs(dy))];
      }
      int m = 0;
      for (int k = 0; k < n; ++k) {
        if (m > 0 && first[k] <= last[m - 1]) {
          last[m - 1] = std::max(last[m - 1], last[k]);
        } else {
          first[m] = first[k], last[m] = last[k], ++m;
        }
      }
      for (int k = m - 1; k >= 0; --k)
        if (first[k] > 0) plot_run(dy, -last[k], -first[k]);
      if (m > 0 && first[0] == 0) plot_run(dy, -last[0], last[0]);
      for (int k = 0; k < m; ++k)
        if (first[k] > 0) plot_run(dy, first[k], last[k]);
    }
    return;
  }
  for (int dy = dy_first; dy <= dy_last; ++dy) {
    RowRun runs[6];
    int count = 0;
    for (int r = 0; r < ring_count; ++r) {
      const OutlineRing& ring = rings[r];
      if (std::abs(dy) > ring.extent) continue;
      if (ring.point) {
        runs[count++] = {0, 0, r};
        continue;
      }
      const int lo = ring.lo[size_t(std::abs(dy))], hi = ring.hi[size_t(std::abs(dy))];
      runs[count++] = {-hi, -lo, r};
      runs[count++] = {lo, hi, r};
    }
    for (int i = 1; i < count; ++i)  // by first offset; at most six
      for (int k = i; k > 0 && runs[k].first < runs[k - 1].first; --k) std::swap(runs[k], runs[k - 1]);
    // Overlapping runs are one stretch of the row; a pixel of it belongs to
    // the outline when one of its runs holds it within its ring's angles.
    for (int i = 0; i < count;) {
      int last = runs[i].last, j = i + 1;
      while (j < count && runs[j].first <= last) last = std::max(last, runs[j++].last);
      const int x0 = std::max(cx + runs[i].first, clip.left), x1 = std::min(cx + last, clip.right);
      if (range.full) {
        if (x0 <= x1) writer.PlotRun(cy + dy, x0, x1);
        i = j;
        continue;
      }
      if (ring_count == 1 && !rings[0].point) {
        // One ring's stretch: its pixels within the angles.
        for (int px = x0; px <= x1; ++px)
          if (rings[0].sweep.Contains(px - cx, dy)) writer.Plot(px, cy + dy);
        i = j;
        continue;
      }
      for (int px = x0; px <= x1; ++px) {
        bool in = false;
        for (int k = i; k < j && !in; ++k) {
          const RowRun& run = runs[k];
          in = px - cx >= run.first && px - cx <= run.last &&
               (rings[run.ring].point || rings[run.ring].sweep.Contains(px - cx, dy));
        }
        if (in) writer.Plot(px, cy + dy);
      }
      i = j;
    }
  }
}

// The interior: on each row, the pixels whose centres lie strictly inside
// the ellipse and, for a slice, within its angles, so that the outline
// drawn afterwards covers every edge.
void fill_interior(int x, int y, int a, int b, const AngleRange& range) {
  const detail::GraphState& s = State();
  const int cx = x + s.viewport.left, cy = y + s.viewport.top;
  const detail::ClipRect clip = detail::DrawingClip();
  if (a < 1 || b < 1 || clip.Empty()) return;
  const Sweep sweep(range.full ? AngleRange{} : range, a, b);  // a whole figure needs no angles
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

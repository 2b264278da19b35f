// Fill styles and the filled figures without curves: bars, filled
// polygons, flood fill.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/graph/line_raster.h"
#include "pc/graph/planar_driver.h"
#include "pc/graph/span_fill.h"

namespace pc::graph {
namespace {

// Row k is pixel row k of the 8x8 cell, bit 7 the leftmost pixel.
constexpr uint8_t FillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

using detail::ClampCoord;
using detail::State;

}  // namespace

namespace detail {

// Even-odd scanline fill: each row collects where the polygon's sides cross it, sorts those x
// values and fills between successive pairs. Points and clip are both in screen coordinates, and
// pattern and colour come from the current fill state.
void FillPolygonSpans(const std::vector<ScreenPoint>& points, const ClipRect& clip) {
  const size_t n = points.size();
  if (n < 2 || clip.Empty()) return;
  int y_min = points[0].y, y_max = points[0].y;
  for (const ScreenPoint& p : points) {
    y_min = std::min(y_min, p.y);
    y_max = std::max(y_max, p.y);
  }
  // Only the row range is cut to the clip; the edges keep their full ends, so clipping never
  // shifts a crossing.
  y_min = std::max(y_min, clip.top);
  y_max = std::min(y_max, clip.bottom);
  if (y_min > y_max) return;
  PatternWriter writer(CurrentFillRows(), State().fill.colour);
  // The edges that are not level, each from its upper end (scratch, kept
  // for the capacity: polygons come by the thousand).
  struct Edge {
    ScreenPoint top, bottom;
  };
  static std::vector<Edge> edges;
  static std::vector<double> crossings;
  edges.clear();
  for (size_t i = 0; i < n; ++i) {
    const ScreenPoint& a = points[i];
    // The last point joins back to the first, so an open list is closed here. If the caller
    // repeated the first point, that extra edge is level and gets dropped.
    const ScreenPoint& b = points[i + 1 < n ? i + 1 : 0];
    if (a.y != b.y) edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
  }
  for (int y = y_min; y <= y_max; ++y) {
    crossings.clear();
    for (const Edge& e : edges) {
      // An edge owns its top row but not its bottom one, so a vertex shared by two descending
      // edges counts once and crossings stay paired. The polygon's lowest row therefore gets no
      // span.
      if (y < e.top.y || y >= e.bottom.y) continue;
      // For an edge from (10,0) to (20,4), row 1 gives 10 + 1 * 10 / 4 = 12.5.
      crossings.push_back(e.top.x + double(y - e.top.y) * (e.bottom.x - e.top.x) / double(e.bottom.y - e.top.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Rounds inwards: crossings 12.5 and 17.5 fill 13..17, while 12.2 and 12.8 give 13..12,
      // which is skipped. The tolerance keeps a pixel whose crossing misses a whole number only by
      // rounding error.
      int x0 = int(std::ceil(crossings[i] - 1e-9)), x1 = int(std::floor(crossings[i + 1] + 1e-9));
      x0 = std::max(x0, clip.left);
      x1 = std::min(x1, clip.right);
      if (x0 <= x1) writer.Span(y, x0, x1);
    }
  }
}

}  // namespace detail

// The result points into the static table, so the caller must not free it. Numbers outside the
// table get the empty pattern.
const uint8_t* PredefinedFillPattern(int pattern) {
  if (pattern < EmptyFill || pattern > CloseDotFill) return FillPatterns[EmptyFill];
  return FillPatterns[pattern];
}

// A rejected call leaves the previous fill in force. UserFill is accepted and uses whatever
// pattern is already stored.
void SetFillStyle(int pattern, int colour) {
  if (pattern < EmptyFill || pattern > UserFill || colour < 0 || colour > 15) {
    detail::SetResult(GraphError);
    return;
  }
  State().fill = {pattern, colour};
}

// Copies the eight rows and selects them at once, so the caller's array may be reused afterwards.
void SetFillPattern(const uint8_t pattern[8], int colour) {
  if (pattern == nullptr || colour < 0 || colour > 15) {
    detail::SetResult(GraphError);
    return;
  }
  std::copy(pattern, pattern + 8, State().user_pattern);
  State().fill = {UserFill, colour};
}

FillSettingsType GetFillSettings() { return State().fill; }

// Gives the stored user pattern even while a predefined style is selected; the destination needs
// room for eight bytes.
void GetFillPattern(uint8_t pattern[8]) { std::copy(State().user_pattern, State().user_pattern + 8, pattern); }

void Bar(int left, int top, int right, int bottom) {
  const detail::GraphState& s = State();
  left = ClampCoord(left) + s.viewport.left, right = ClampCoord(right) + s.viewport.left;
  top = ClampCoord(top) + s.viewport.top, bottom = ClampCoord(bottom) + s.viewport.top;
  // Corners may come in either order, but the clipping below needs them sorted first.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const detail::ClipRect clip = detail::DrawingClip();
  left = std::max(left, clip.left), right = std::min(right, clip.right);
  top = std::max(top, clip.top), bottom = std::min(bottom, clip.bottom);
  if (left > right || top > bottom) return;
  detail::PatternWriter writer(detail::CurrentFillRows(), s.fill.colour);
  for (int y = top; y <= bottom; ++y) writer.Span(y, left, right);
}

void FillPoly(int count, const PointType* points) {
  if (count < 2 || points == nullptr) return;
  const detail::GraphState& s = State();
  std::vector<detail::ScreenPoint> screen(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    screen[size_t(i)] = {ClampCoord(points[i].x) + s.viewport.left, ClampCoord(points[i].y) + s.viewport.top};
  // Filling precedes the outline, which then covers the edge pixels. The fill takes screen
  // coordinates, whereas DrawPoly gets the caller's original points.
  detail::FillPolygonSpans(screen, detail::DrawingClip());
  DrawPoly(count, points);
  const PointType& first = points[0];
  const PointType& last = points[count - 1];
  // The fill closed the figure itself; an open list still needs its last side drawn.
  if (first.x != last.x || first.y != last.y) {
    PointType closing[2] = {last, first};
    DrawPoly(2, closing);
  }
}

}  // namespace pc::graph

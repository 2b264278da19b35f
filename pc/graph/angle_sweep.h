// Which offsets from an ellipse's centre lie within an arc's angles, and
// the runs of a pie slice's row that do.
//
// Sweep::Contains is the test of one offset. Along a row both of its cross
// products are monotone in x (exact integer products, then one rounded
// multiplication and subtraction each, all monotone), so each of the two
// conditions changes at most once; SliceRowRuns finds those points by
// walking from the roots of the products and gives the same runs as
// testing every pixel
// (SliceRowRunsByPixel, the reference tests/pc_graph compares it with).
#pragma once
#include <cmath>

namespace pc::graph::detail {

constexpr double Pi = 3.14159265358979323846;

// The angle range of a figure: full, or from `start` counter-clockwise
// over `sweep` degrees (0 < sweep < 360); empty when both angles are equal.
struct AngleRange {
  bool full = false;
  bool empty = false;
  double start = 0;
  double sweep = 0;
};

// Whether an offset from the centre lies within the range's angles,
// measured as parametric angles of the ellipse (the offset scaled by the
// other radius), decided by cross products with the two end directions.
struct Sweep {
  bool full;
  double ux, uy, vx, vy;
  bool reflex;
  double a, b;
  Sweep(const AngleRange& range, int x_radius, int y_radius)
      : full(range.full), reflex(range.sweep > 180.0), a(x_radius), b(y_radius) {
    const double s = range.start * Pi / 180.0, e = (range.start + range.sweep) * Pi / 180.0;
    ux = std::cos(s), uy = std::sin(s), vx = std::cos(e), vy = std::sin(e);
  }
  bool AfterStart(int dx, int dy) const { return ux * (-dy * a) - uy * (dx * b) >= -1e-9; }
  bool BeforeEnd(int dx, int dy) const { return (dx * b) * vy - (-dy * a) * vx >= -1e-9; }
  bool Combine(bool after_start, bool before_end) const {
    return reflex ? (after_start || before_end) : (after_start && before_end);
  }
  bool Contains(int dx, int dy) const { return full || Combine(AfterStart(dx, dy), BeforeEnd(dx, dy)); }
};

// emit(first, last) for each maximal run of x in [x0, x1] (left to right)
// whose offset (x - cx, dy) the sweep contains.
template <typename Emit>
void SliceRowRunsByPixel(const Sweep& sweep, int cx, int dy, int x0, int x1, Emit emit) {
  int run = 0;
  bool in_run = false;
  for (int px = x0; px <= x1 + 1; ++px) {
    const bool in = px <= x1 && sweep.Contains(px - cx, dy);
    if (in && !in_run) run = px, in_run = true;
    if (!in && in_run) {
      emit(run, px - 1);
      in_run = false;
    }
  }
}

namespace sweep_detail {

// The first x in (x0, x1] where the monotone condition differs from its
// value at x0, or x1 + 1 when it never does. `estimate` is about where the
// condition's boundary lies (the root of its linear cross product); the
// search walks from there, so a good estimate takes a test or two, and
// any estimate still gives the exact point.
template <typename Condition>
int change_point(int x0, int x1, Condition condition, double estimate) {
  const bool first = condition(x0);
  if (x1 <= x0 || condition(x1) == first) return x1 + 1;
  int c = (x0 + x1 + 1) / 2;
  if (std::isfinite(estimate)) c = int(std::floor(std::fmin(std::fmax(estimate, x0 + 1.0), double(x1))));
  // condition(x0) == first != condition(x1), x0 < c <= x1.
  while (c > x0 + 1 && condition(c - 1) != first) --c;
  while (condition(c) == first) ++c;
  return c;
}

}  // namespace sweep_detail

template <typename Emit>
void SliceRowRuns(const Sweep& sweep, int cx, int dy, int x0, int x1, Emit emit) {
  if (x0 > x1) return;
  auto after_start = [&](int px) { return sweep.AfterStart(px - cx, dy); };
  auto before_end = [&](int px) { return sweep.BeforeEnd(px - cx, dy); };
  // Where each cross product reaches the tolerance: linear in x.
  const double after_root = cx + (sweep.ux * (-dy * sweep.a) + 1e-9) / (sweep.uy * sweep.b);
  const double before_root = cx + (-1e-9 - dy * sweep.a * sweep.vx) / (sweep.b * sweep.vy);
  const int a = sweep_detail::change_point(x0, x1, after_start, after_root);
  const int b = sweep_detail::change_point(x0, x1, before_end, before_root);
  // Between the change points both conditions hold still.
  const int points[4] = {x0, a < b ? a : b, a < b ? b : a, x1 + 1};
  int run = 0;
  bool in_run = false;
  for (int i = 0; i < 3; ++i) {
    if (points[i] >= points[i + 1]) continue;
    const bool in = sweep.full || sweep.Combine(after_start(points[i]), before_end(points[i]));
    if (in && !in_run) run = points[i], in_run = true;
    if (!in && in_run) {
      emit(run, points[i] - 1);
      in_run = false;
    }
  }
  if (in_run) emit(run, x1);
}

}  // namespace pc::graph::detail

/*
 * Paints shapes into an in-memory picture of one byte per pixel, stored row by row. Lines,
 * outlines and fills all end in Set, which does the clipping, so the shape methods compute
 * coordinates without checking bounds. Later calls overwrite earlier ones, so callers draw from
 * back to front.
 */
#include "tools/rip_art/icon_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rip_art {

IconCanvas::IconCanvas(int width, int height, int background) {
  picture_.width = width;
  picture_.height = height;
  picture_.pixels.assign(static_cast<size_t>(width * height), static_cast<uint8_t>(background));
}

void IconCanvas::Set(int x, int y, int colour) {
  // Pixels outside the picture are dropped silently, so shapes may hang over an edge.
  if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
  picture_.pixels[static_cast<size_t>(y * picture_.width + x)] = static_cast<uint8_t>(colour);
}

// Both corners are included; reversed corners paint nothing.
void IconCanvas::FillRect(int x0, int y0, int x1, int y1, int colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y, colour);
}

void IconCanvas::Frame(int x0, int y0, int x1, int y1, int colour) {
  Line(x0, y0, x1, y0, colour);
  Line(x0, y1, x1, y1, colour);
  Line(x0, y0, x0, y1, colour);
  Line(x1, y0, x1, y1, colour);
}

void IconCanvas::Line(int x0, int y0, int x1, int y1, int colour) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's error term with dy kept negative: one loop serves every slope and direction, and
  // both end points are drawn.
  int error = dx + dy;
  for (;;) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * error;
    if (e2 >= dy) error += dy, x0 += sx;
    if (e2 <= dx) error += dx, y0 += sy;
  }
}

void IconCanvas::FillEllipse(int cx, int cy, int rx, int ry, int colour) {
  for (int y = -ry; y <= ry; ++y) {
    // The 0.25 avoids dividing by zero when ry is 0 and keeps the end rows wider than a point: rx
    // 10, ry 6 at y 6 gives half = 1, three pixels.
    const double f = 1.0 - double(y * y) / double(ry * ry + 0.25);
    const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, f))));
    for (int x = -half; x <= half; ++x) Set(cx + x, cy + y, colour);
  }
}

void IconCanvas::Ellipse(int cx, int cy, int rx, int ry, int colour) {
  const int steps = 8 * (rx + ry) + 8;
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    Set(cx + static_cast<int>(std::lround(rx * std::cos(a))), cy + static_cast<int>(std::lround(ry * std::sin(a))),
        colour);
  }
}

void IconCanvas::FillPolygon(const std::vector<Point>& p, int colour) {
  for (int y = 0; y < picture_.height; ++y) {
    std::vector<double> xs;
    for (size_t i = 0; i < p.size(); ++i) {
      const Point a = p[i], b = p[(i + 1) % p.size()];
      // Half-open test: a vertex shared by two edges isn't counted twice, and horizontal edges are
      // skipped, so the division is never by zero.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
        xs.push_back(a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i])); x <= static_cast<int>(std::floor(xs[i + 1])); ++x)
        Set(x, y, colour);
  }
  // The outline adds the bottom row and edge pixels that the scan leaves out.
  for (size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    Line(a.x, a.y, b.x, b.y, colour);
  }
}

}  // namespace rip_art

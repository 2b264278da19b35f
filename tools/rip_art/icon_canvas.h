// A small pixel painter for the demo icons: rectangles, lines, ellipses and
// filled polygons on an IconPicture.
#pragma once
#include <vector>

#include "tools/rip_art/rip_writer.h"

namespace rip_art {

class IconCanvas {
 public:
  IconCanvas(int width, int height, int background);
  void Set(int x, int y, int colour);
  void FillRect(int x0, int y0, int x1, int y1, int colour);
  void Frame(int x0, int y0, int x1, int y1, int colour);
  void Line(int x0, int y0, int x1, int y1, int colour);
  void FillEllipse(int cx, int cy, int rx, int ry, int colour);
  void Ellipse(int cx, int cy, int rx, int ry, int colour);
  void FillPolygon(const std::vector<Point>& points, int colour);
  const IconPicture& Picture() const { return picture_; }

 private:
  IconPicture picture_;
};

}  // namespace rip_art

// Even-odd scan conversion of closed outlines into spans of the current
// fill pattern: filled polygons, pie slices, sectors and filled ellipses
// share it. Screen coordinates; spans are cut to `clip`.
#pragma once
#include <vector>

#include "pc/graph/graph_state.h"

namespace pc::graph::detail {

struct ScreenPoint {
  int x, y;
};

// Fills the interior of the closed polygon (the last point connects back
// to the first): on each scan line y, the pixels whose centres lie between
// pairs of edge crossings (edges counted from their upper end up to, not
// including, their lower end).
void FillPolygonSpans(const std::vector<ScreenPoint>& points, const ClipRect& clip);

}  // namespace pc::graph::detail

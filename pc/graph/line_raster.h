// Line rasterising shared by lines, polylines, outlines and stroked text:
// integer Bresenham from the first end point (both ends drawn), the style
// word read from bit 15 at the first pixel, thick lines widened across
// their major axis. Screen coordinates; pixels outside `clip` are dropped
// one by one, so a clipped line keeps the pixels and pattern phase of the
// whole line.
#pragma once
#include <cstdint>

#include "pc/graph/graph_state.h"
#include "pc/graph/planar_driver.h"

namespace pc::graph::detail {

void RasterLine(PixelWriter& writer, const ClipRect& clip, int x0, int y0, int x1, int y1,
                uint16_t pattern, int thickness);

// The style word of the current line settings.
uint16_t CurrentLinePattern();
// The function of the current write mode for lines.
Function CurrentLineFunction();

}  // namespace pc::graph::detail

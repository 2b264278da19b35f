// The library's one state record and what every part of it shares: the
// result code, the clip rectangle in screen coordinates, the current fill
// pattern's rows.
#pragma once
#include <cstdint>

#include "pc/graph/graph.h"

namespace pc::graph::detail {

struct ClipRect {
  int left, top, right, bottom;  // inclusive, screen coordinates
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool Empty() const { return left > right || top > bottom; }
};

struct GraphState {
  bool driver_registered = false;
  bool fonts_registered[5] = {true, false, false, false, false};
  bool active = false;
  uint8_t saved_video_mode = 3;
  int driver = EgaDriver;
  int mode = EgaHigh;
  int max_x = 639;
  int max_y = 349;
  int result = GraphOk;

  ViewPortType viewport{0, 0, 639, 349, true};
  int cp_x = 0, cp_y = 0;
  int colour = 15;
  int background = 0;
  LineSettingsType line{SolidLine, 0xFFFF, NormalWidth};
  int write_mode = CopyPut;
  FillSettingsType fill{SolidFill, 15};
  uint8_t user_pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  PaletteType palette{};
  TextSettingsType text{DefaultFont, HorizDir, 1, LeftText, TopText};
  int user_mult_x = 1, user_div_x = 1, user_mult_y = 1, user_div_y = 1;
  ArcCoordsType arc{};
};

// Coordinates are 16-bit in the library's interface; anything wider is cut
// to that range first, so no computation below can overflow.
inline int ClampCoord(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }

GraphState& State();
void SetResult(int code);

// The rectangle drawing may touch: the viewport when clipping is on, the
// screen otherwise (never beyond the screen).
ClipRect DrawingClip();
// The viewport itself, cut to the screen (flood fill and clear stay in it
// whatever the clip flag).
ClipRect ViewportRect();
// The 8 rows of the current fill pattern.
const uint8_t* CurrentFillRows();

}  // namespace pc::graph::detail

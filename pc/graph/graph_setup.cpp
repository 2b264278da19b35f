// Start and end of graphics, the default state, result codes, viewport,
// clearing, colours and the palette.
#include <algorithm>

#include "pc/graph/graph.h"
#include "pc/graph/graph_state.h"
#include "pc/graph/planar_driver.h"
#include "pc/video_bios.h"

namespace pc::graph {
namespace detail {

// Holds the library's one settings record and the calls that start graphics, end it and change its
// basic settings. State() builds the record on first use and hands out the same object each time,
// so every call here reads and writes shared state. InitGraph needs a registered driver; it sets
// the video mode, records the screen size and lets GraphDefaults fill in the rest. Calls that
// refuse their arguments leave a code through SetResult, which GraphResult later collects. Palette
// changes go both to the record and to the card's registers, so GetPalette answers without reading
// the hardware.
GraphState& State() {
  static GraphState state;
  return state;
}

void SetResult(int code) { State().result = code; }

ClipRect ViewportRect() {
  const GraphState& s = State();
  return {std::max(s.viewport.left, 0), std::max(s.viewport.top, 0), std::min(s.viewport.right, s.max_x),
          std::min(s.viewport.bottom, s.max_y)};
}

// With clipping off the viewport still shifts coordinates, but drawing may reach the whole screen.
ClipRect DrawingClip() {
  const GraphState& s = State();
  if (s.viewport.clip) return ViewportRect();
  return {0, 0, s.max_x, s.max_y};
}

// For UserFill the pointer leads into the live state, not to a copy, so it shows any later change
// to the stored pattern.
const uint8_t* CurrentFillRows() {
  const GraphState& s = State();
  return s.fill.pattern == UserFill ? s.user_pattern : PredefinedFillPattern(s.fill.pattern);
}

}  // namespace detail

using detail::State;
using detail::SetResult;

namespace {

// All values lie in 0..63, so they fit the signed palette entries and can't be mistaken for the -1
// that means "leave this entry".
constexpr uint8_t DefaultEgaPalette[PaletteSize] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Clears by drawing an all-zero pattern in colour 0, independent of the current fill settings.
// Both corners are inclusive, hence the <= in the loop.
void fill_screen_rect(const detail::ClipRect& r) {
  if (r.Empty()) return;
  static const uint8_t empty[8] = {};
  detail::PatternWriter writer(empty, 0);
  for (int y = r.top; y <= r.bottom; ++y) writer.Span(y, r.left, r.right);
}

}  // namespace

// Reading clears the code, so a second call in a row returns GraphOk. Successful setters don't
// clear an older error; it stays until it is read here or InitGraph succeeds.
int GraphResult() {
  int code = State().result;
  State().result = GraphOk;
  return code;
}

const char* GraphErrorMessage(int code) {
  switch (code) {
    case GraphOk: return "No error";
    case GraphNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
    case GraphNotDetected: return "Graphics hardware not detected";
    case GraphFileNotFound: return "Device driver file not found";
    case GraphInvalidDriver: return "Invalid device driver file";
    case GraphNoLoadMem: return "Not enough memory to load driver";
    case GraphNoScanMem: return "Out of memory in scan fill";
    case GraphNoFloodMem: return "Out of memory in flood fill";
    case GraphFontNotFound: return "Font file not found";
    case GraphNoFontMem: return "Not enough memory to load font";
    case GraphInvalidMode: return "Invalid graphics mode for selected driver";
    case GraphError: return "Graphics error";
    case GraphIoError: return "Graphics I/O error";
    case GraphInvalidFont: return "Invalid font file";
    case GraphInvalidFontNum: return "Invalid font number";
    case GraphInvalidDeviceNum: return "Invalid device number";
    case GraphInvalidVersion: return "Invalid version number";
    default: return "Graphics error";
  }
}

int RegisterEgaVgaDriver() {
  State().driver_registered = true;
  return EgaDriver;
}

int RegisterStrokedFont(int font) {
  // The range check also guards the index into the five-entry fonts_registered array. Font 0 is
  // refused because it is built in and already marked as registered.
  if (font < TriplexFont || font > GothicFont) {
    SetResult(GraphInvalidFontNum);
    return GraphInvalidFontNum;
  }
  State().fonts_registered[font] = true;
  return font;
}

void InitGraph(int& driver, int& mode, const char*) {
  detail::GraphState& s = State();
  const bool ega_present = GetEgaInformation().bh != 0xFF;
  if (driver == Detect) {
    if (!ega_present) {
      driver = GraphNotDetected;
      SetResult(GraphNotDetected);
      return;
    }
    driver = VgaDriver;
    mode = VgaHigh;
  }
  int code = GraphOk;
  uint8_t video_mode = 0;
  // The first failing test decides the code: an unknown driver number is reported before a missing
  // registration, and a bad mode only once driver and card are accepted.
  if (driver != EgaDriver && driver != VgaDriver) {
    code = GraphInvalidDriver;
  } else if (!s.driver_registered) {
    code = GraphFileNotFound;  // no driver files on this machine
  } else if (!ega_present) {
    code = GraphNotDetected;
  } else if (driver == EgaDriver && mode == EgaHigh) {
    video_mode = 0x10;
  } else if (driver == VgaDriver && mode == 1) {  // VGAMED: 640x350
    video_mode = 0x10;
  } else if (driver == VgaDriver && mode == VgaHigh) {
    video_mode = 0x12;
  } else {
    code = GraphInvalidMode;
  }
  if (code != GraphOk) {
    driver = code;
    SetResult(code);
    return;
  }
  // Only the first InitGraph saves the mode. A second call without CloseGraph would otherwise save
  // the graphics mode, and CloseGraph could not return to the earlier one.
  if (!s.active) s.saved_video_mode = GetVideoMode();
  SetVideoMode(video_mode);
  s.active = true;
  s.driver = driver;
  s.mode = mode;
  s.max_x = 639;
  // The size must be stored before GraphDefaults runs, because the default viewport is built from
  // max_x and max_y.
  s.max_y = video_mode == 0x12 ? 479 : 349;
  GraphDefaults();
  SetResult(GraphOk);
}

void CloseGraph() {
  detail::GraphState& s = State();
  if (!s.active) return;
  s.active = false;
  SetVideoMode(s.saved_video_mode);
}

// Driver, mode, screen size, registrations and the result code are left alone.
void GraphDefaults() {
  detail::GraphState& s = State();
  s.viewport = {0, 0, s.max_x, s.max_y, true};
  s.cp_x = s.cp_y = 0;
  s.colour = GetMaxColor();
  s.background = 0;
  s.line = {SolidLine, 0xFFFF, NormalWidth};
  s.write_mode = CopyPut;
  s.fill = {SolidFill, GetMaxColor()};
  std::fill(std::begin(s.user_pattern), std::end(s.user_pattern), uint8_t(0xFF));
  s.text = {DefaultFont, HorizDir, 1, LeftText, TopText};
  s.user_mult_x = s.user_div_x = s.user_mult_y = s.user_div_y = 1;
  s.arc = {};
  s.palette = GetDefaultPalette();
  for (int i = 0; i < PaletteSize; ++i) SetPaletteRegister(uint8_t(i), uint8_t(s.palette.colors[i]));
}

bool GraphicsActive() { return State().active; }

int GetMaxX() { return State().max_x; }
int GetMaxY() { return State().max_y; }
int GetMaxColor() { return 15; }

void GetAspectRatio(int& x_aspect, int& y_aspect) {
  // The mode is told apart by its height. At 350 lines a circle of radius 100 gets a y radius of
  // 100 * 7750 / 10000 = 77.
  x_aspect = State().max_y == 479 ? 10000 : 7750;
  y_aspect = 10000;
}

void SetViewPort(int left, int top, int right, int bottom, bool clip) {
  detail::GraphState& s = State();
  if (left < 0 || top < 0 || right > s.max_x || bottom > s.max_y || left > right || top > bottom) {
    SetResult(GraphError);
    return;
  }
  s.viewport = {left, top, right, bottom, clip};
  // The current position is relative to the viewport, so the old one would point somewhere else on
  // the screen.
  s.cp_x = s.cp_y = 0;
}

ViewPortType GetViewSettings() { return State().viewport; }

void ClearViewPort() {
  // Uses ViewportRect rather than DrawingClip, so only the viewport is cleared even when clipping
  // is off.
  fill_screen_rect(detail::ViewportRect());
  State().cp_x = State().cp_y = 0;
}

void ClearDevice() {
  fill_screen_rect({0, 0, State().max_x, State().max_y});
  State().cp_x = State().cp_y = 0;
}

// The mask wraps instead of refusing: 17 becomes 1 and -1 becomes 15.
void SetColor(int colour) { State().colour = colour & 0x0F; }
int GetColor() { return State().colour; }

void SetBkColor(int colour) {
  detail::GraphState& s = State();
  if (colour < 0 || colour > 15) {
    SetResult(GraphError);
    return;
  }
  s.background = colour;
  // The value is copied once; changing entry `colour` later does not change the background with
  // it.
  int value = s.palette.colors[colour];
  s.palette.colors[0] = int8_t(value);
  SetPaletteRegister(0, uint8_t(value));
}

int GetBkColor() { return State().background; }

void SetPalette(int entry, int value) {
  if (entry < 0 || entry >= PaletteSize || value < 0 || value > 63) {
    SetResult(GraphError);
    return;
  }
  State().palette.colors[entry] = int8_t(value);
  SetPaletteRegister(uint8_t(entry), uint8_t(value));
}

void SetAllPalette(const PaletteType& palette) {
  if (palette.size < 1 || palette.size > PaletteSize) {
    SetResult(GraphError);
    return;
  }
  // All entries are checked before the first is written, so a bad value late in the list can't
  // leave the palette half changed.
  for (int i = 0; i < palette.size; ++i) {
    if (palette.colors[i] < -1 || palette.colors[i] > 63) {
      SetResult(GraphError);
      return;
    }
  }
  for (int i = 0; i < palette.size; ++i) {
    if (palette.colors[i] == -1) continue;
    State().palette.colors[i] = palette.colors[i];
    SetPaletteRegister(uint8_t(i), uint8_t(palette.colors[i]));
  }
}

PaletteType GetPalette() { return State().palette; }

PaletteType GetDefaultPalette() {
  PaletteType p{};
  p.size = PaletteSize;
  for (int i = 0; i < PaletteSize; ++i) p.colors[i] = int8_t(DefaultEgaPalette[i]);
  return p;
}

void PutPixel(int x, int y, int colour) {
  const detail::GraphState& s = State();
  // Clamping comes before the viewport offset is added, so even extreme arguments can't overflow
  // the sum. With the viewport's left edge at 100, x = 5 becomes screen column 105.
  x = detail::ClampCoord(x) + s.viewport.left;
  y = detail::ClampCoord(y) + s.viewport.top;
  if (!detail::DrawingClip().Contains(x, y)) return;
  detail::PixelWriter writer(colour, detail::Function::Replace);
  writer.Plot(x, y);
}

int GetPixel(int x, int y) {
  const detail::GraphState& s = State();
  x = detail::ClampCoord(x) + s.viewport.left;
  y = detail::ClampCoord(y) + s.viewport.top;
  // Only the screen edges count here: a pixel outside the viewport is still read, even with
  // clipping on.
  if (x < 0 || y < 0 || x > s.max_x || y > s.max_y) return 0;
  return detail::ReadPixel(x, y);
}

void MoveTo(int x, int y) {
  State().cp_x = detail::ClampCoord(x);
  State().cp_y = detail::ClampCoord(y);
}
void MoveRel(int dx, int dy) {
  // Both the step and the sum are clamped, so the position stays in 16-bit range: 32000 moved by
  // 1000 stops at 32767.
  State().cp_x = detail::ClampCoord(State().cp_x + detail::ClampCoord(dx));
  State().cp_y = detail::ClampCoord(State().cp_y + detail::ClampCoord(dy));
}
int GetX() { return State().cp_x; }
int GetY() { return State().cp_y; }

}  // namespace pc::graph

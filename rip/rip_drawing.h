// The viewer's own drawing routines behind the RIPscrip commands, where a
// command is more than one call of the graphics library.
#pragma once
#include <cstdint>
#include <string_view>

// The current colour: set by "c", used by "X". 0 at program start; it keeps
// its value from one view to the next.
extern uint16_t CurrentColour;

// One pixel in the current colour straight into the four planes at absolute
// screen (x, y), bypassing viewport, clipping and write mode. Pixels off the
// 640x350 screen are dropped.
void DrawDirectPixel(int x, int y);

// Cubic Bezier from (x1, y1) to (x4, y4) in `count` straight segments; a
// count below 1 draws nothing.
void DrawBezier(const int point[8], int count);

// Polygons from a command's vertex digits (4 per vertex: x:2 y:2), at most
// MaxPolygonVertices vertices including the closing one; surplus vertices
// are dropped and missing digits read as 0.
constexpr int MaxPolygonVertices = 1024;
enum class PolygonKind : uint8_t { Closed, Filled, Open };
void DrawRipPolygon(PolygonKind kind, int count, std::string_view vertex_digits);

// The clipboard commands.
void CopyToClipboard(int x0, int y0, int x1, int y1);
void PasteClipboard(int x, int y, int mode);
void CopyRegion(int x0, int y0, int x1, int y1, int line);
void DrawIcon(int x, int y, int mode, bool keep, std::string_view file_name);
// Full-screen viewport, cleared screen, empty clipboard.
void ResetRipScreen();

// An icon name is a plain name in the current directory: no drive, no path
// separator, no "..", not empty.
bool IsPlainIconName(std::string_view file_name);
// Icon files larger than this are not read.
constexpr uint32_t MaxIconFileBytes = 1u << 20;

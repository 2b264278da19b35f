// One RIPscrip command decoded: which operation, and its parameters as
// numbers.
//
// A command is its letter (or "1" and a letter for level-1 commands)
// followed by MegaNum parameters of fixed widths, without separators.
// Every parameter is decoded from the characters the command holds at its
// positions; a parameter cut off by the end of a short command is decoded
// from the characters that are there (one digit counts as that digit), and
// one missing altogether is 0. Characters beyond the listed parameters are
// ignored. Nothing is validated: values go to the drawing as decoded.
#pragma once
#include <cstdint>
#include <string_view>

enum class RipOperation : uint8_t {
  Ignored,
  Line,              // L x0 y0 x1 y1
  Rectangle,         // R x0 y0 x1 y1
  Bar,               // B x0 y0 x1 y1
  Circle,            // C x y radius
  Arc,               // A x y start end radius
  PieSlice,          // I x y start end radius
  EllipticalArc,     // O, V x y start end xradius yradius
  FilledEllipse,     // o x y xradius yradius
  EllipticalPie,     // i x y start end xradius yradius
  Bezier,            // Z x1 y1 x2 y2 x3 y3 x4 y4 count
  Polygon,           // P n, then the vertices
  FilledPolygon,     // p n, then the vertices
  Polyline,          // l n, then the vertices
  FloodFill,         // F x y border
  Pixel,             // X x y
  Colour,            // c colour
  ColourAgain,       // c with one digit only: the current colour selected again
  LineStyle,         // = style pattern:4 thickness
  FillStyle,         // S pattern colour
  FillPattern,       // s row1..row8 colour
  WriteMode,         // W mode
  PaletteEntry,      // a colour value
  Palette,           // Q value1..value16
  TextStyle,         // Y font direction size
  Text,              // @ x y, then the text
  Viewport,          // v x0 y0 x1 y1
  ClearViewport,     // E
  Reset,             // *
  CopyToClipboard,   // 1C x0 y0 x1 y1
  PasteClipboard,    // 1P x y mode
  Icon,              // 1I x y mode keep:1, two unused digits, then the file name
  CopyRegion,        // 1G x0 y0 x1 y1, two unused digits, line
};

constexpr int MaxRipParameters = 17;

struct RipCall {
  RipOperation Operation = RipOperation::Ignored;
  int32_t Value[MaxRipParameters] = {};  // the decoded parameters in order
  uint8_t ValueCount = 0;
  // "@": the text; "1I": the file name; polygons: the vertex digits.
  std::string_view Tail;
};

RipCall DecodeRipCommand(std::string_view command);

// The command's parameter of `width` digits at 1-based `position`, decoded
// from the characters present there.
int32_t RipParameter(std::string_view command, int position, int width);

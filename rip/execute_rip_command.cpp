// The command table's operations on the graphics library.
#include "rip/execute_rip_command.h"

#include <string_view>

#include "pc/graph/graph.h"
#include "rip/meganum.h"
#include "rip/rip_command.h"
#include "rip/rip_drawing.h"

namespace graph = pc::graph;

namespace {

// Parameter i as a signed 16-bit coordinate or count.
int p(const RipCall& call, int i) { return LowWord(call.Value[i]); }

// Values 0 to 7 are the pattern's eight rows and value 8 the colour. Two digits reach 1295, more
// than a byte holds, so the mask keeps the low eight bits: "ZZ" is 50Fh and gives 0Fh.
void set_fill_pattern(const RipCall& call) {
  uint8_t rows[8];
  for (int i = 0; i < 8; ++i) rows[i] = static_cast<uint8_t>(call.Value[i] & 0xFF);
  graph::SetFillPattern(rows, p(call, 8));
}

// Decoding gives 0 for parameters that a short command lacks, so the whole palette is still set.
// The byte turns signed on the way: "73" is 255 and becomes -1.
void set_palette(const RipCall& call) {
  graph::PaletteType palette{};
  palette.size = graph::PaletteSize;
  for (int i = 0; i < graph::PaletteSize; ++i) palette.colors[i] = static_cast<int8_t>(call.Value[i] & 0xFF);
  graph::SetAllPalette(palette);
}

void run(const RipCall& c) {
  using Op = RipOperation;
  switch (c.Operation) {
    case Op::Ignored: break;
    case Op::Line: graph::Line(p(c, 0), p(c, 1), p(c, 2), p(c, 3)); break;
    case Op::Rectangle: graph::Rectangle(p(c, 0), p(c, 1), p(c, 2), p(c, 3)); break;
    case Op::Bar: graph::Bar(p(c, 0), p(c, 1), p(c, 2), p(c, 3)); break;
    case Op::Circle: graph::Circle(p(c, 0), p(c, 1), p(c, 2)); break;
    case Op::Arc: graph::Arc(p(c, 0), p(c, 1), p(c, 2), p(c, 3), p(c, 4)); break;
    case Op::PieSlice: graph::PieSlice(p(c, 0), p(c, 1), p(c, 2), p(c, 3), p(c, 4)); break;
    case Op::EllipticalArc: graph::Ellipse(p(c, 0), p(c, 1), p(c, 2), p(c, 3), p(c, 4), p(c, 5)); break;
    case Op::FilledEllipse: graph::FillEllipse(p(c, 0), p(c, 1), p(c, 2), p(c, 3)); break;
    case Op::EllipticalPie: graph::Sector(p(c, 0), p(c, 1), p(c, 2), p(c, 3), p(c, 4), p(c, 5)); break;
    case Op::Bezier: {
      int points[8];
      for (int i = 0; i < 8; ++i) points[i] = p(c, i);
      DrawBezier(points, p(c, 8));
      break;
    }
    // The vertex count was decoded, but the vertices are still base-36 text in Tail: their number
    // varies, so the table's fixed widths cannot describe them.
    case Op::Polygon: DrawRipPolygon(PolygonKind::Closed, p(c, 0), c.Tail); break;
    case Op::FilledPolygon: DrawRipPolygon(PolygonKind::Filled, p(c, 0), c.Tail); break;
    case Op::Polyline: DrawRipPolygon(PolygonKind::Open, p(c, 0), c.Tail); break;
    case Op::FloodFill: graph::FloodFill(p(c, 0), p(c, 1), p(c, 2)); break;
    case Op::Pixel: DrawDirectPixel(p(c, 0), p(c, 1)); break;
    // Stored before use, since ColourAgain has no value of its own and reads it back.
    case Op::Colour:
      CurrentColour = static_cast<uint16_t>(c.Value[0]);
      graph::SetColor(CurrentColour);
      break;
    case Op::ColourAgain: graph::SetColor(CurrentColour); break;
    case Op::LineStyle:
      // Four digits can pass 16 bits, so the line pattern is masked and stays unsigned: "1EKF"
      // gives FFFFh, where p() would give -1.
      graph::SetLineStyle(p(c, 0), static_cast<uint16_t>(c.Value[1] & 0xFFFF), p(c, 2));
      break;
    case Op::FillStyle: graph::SetFillStyle(p(c, 0), p(c, 1)); break;
    case Op::FillPattern: set_fill_pattern(c); break;
    case Op::WriteMode: graph::SetWriteMode(p(c, 0)); break;
    case Op::PaletteEntry: graph::SetPalette(p(c, 0), p(c, 1)); break;
    case Op::Palette: set_palette(c); break;
    case Op::TextStyle: graph::SetTextStyle(p(c, 0), p(c, 1), p(c, 2)); break;
    case Op::Text: graph::OutTextXY(p(c, 0), p(c, 1), c.Tail); break;
    case Op::Viewport: graph::SetViewPort(p(c, 0), p(c, 1), p(c, 2), p(c, 3), true); break;
    case Op::ClearViewport: graph::ClearViewPort(); break;
    case Op::Reset: ResetRipScreen(); break;
    case Op::CopyToClipboard: CopyToClipboard(p(c, 0), p(c, 1), p(c, 2), p(c, 3)); break;
    case Op::PasteClipboard: PasteClipboard(p(c, 0), p(c, 1), p(c, 2)); break;
    // Only the digit 1 sets the flag; any other value, or a missing digit, leaves it off.
    case Op::Icon: DrawIcon(p(c, 0), p(c, 1), p(c, 2), c.Value[3] == 1, c.Tail); break;
    case Op::CopyRegion: CopyRegion(p(c, 0), p(c, 1), p(c, 2), p(c, 3), p(c, 4)); break;
  }
}

}  // namespace

// The view and the Tail cut from it point into the caller's buffer without a copy, so the buffer
// must stay unchanged until this returns.
void ExecuteRipCommand(const char* command, uint16_t length) {
  run(DecodeRipCommand(std::string_view(command, length)));
}

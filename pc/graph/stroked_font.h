// The stroked fonts as the converter (tools/hersheyconv) builds them from
// the Hershey fonts: per character a list of points, each a move or a line
// from the previous one, in coordinate units (`divisor` of them make one
// font unit), y up from the baseline, x right from the glyph's left edge.
#pragma once
#include <cstdint>

namespace pc::graph::detail {

struct StrokePoint {
  int8_t x, y;
  uint8_t draw;  // 1: a line from the previous point; 0: a move
};

struct StrokedFontData {
  int cap;        // font units from the baseline up to the top of capitals
  int descender;  // font units from the baseline to the bottom of descenders (negative)
  int divisor;    // coordinate units per font unit
  int first_code, last_code;
  const StrokePoint* points;
  const uint16_t* starts;  // per code: its first point; one more entry at the end
  const uint8_t* widths;   // per code: the advance in font units
};

// Fonts 1..4: Triplex, Small, Sans Serif, Gothic.
extern const StrokedFontData TriplexStrokes;
extern const StrokedFontData SmallStrokes;
extern const StrokedFontData SansSerifStrokes;
extern const StrokedFontData GothicStrokes;

}  // namespace pc::graph::detail

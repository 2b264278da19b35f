// Text: the 8x8 bitmap font (the ROM's 8x8 glyphs, each dot a size x size
// block) and the four stroked fonts, horizontal or rotated a quarter turn
// counter-clockwise, placed by the justification, in the drawing colour and
// the write mode.
#include <algorithm>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/graph/line_raster.h"
#include "pc/graph/planar_driver.h"
#include "pc/graph/stroked_font.h"
#include "pc/video_bios.h"

namespace pc::graph {
namespace {

using detail::State;

// Stroked sizes 1..10 as fractions of the font's own units (size 4).
struct Scale {
  int mult, div;
};
constexpr Scale StrokedScales[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

const detail::StrokedFontData* stroked_font(int font) {
  switch (font) {
    case TriplexFont: return &detail::TriplexStrokes;
    case SmallFont: return &detail::SmallStrokes;
    case SansSerifFont: return &detail::SansSerifStrokes;
    case GothicFont: return &detail::GothicStrokes;
    default: return nullptr;
  }
}

Scale scale_x() {
  const detail::GraphState& s = State();
  if (s.text.char_size == 0) return {s.user_mult_x, s.user_div_x};
  return StrokedScales[s.text.char_size - 1];
}

Scale scale_y() {
  const detail::GraphState& s = State();
  if (s.text.char_size == 0) return {s.user_mult_y, s.user_div_y};
  return StrokedScales[s.text.char_size - 1];
}

bool has_glyph(const detail::StrokedFontData& font, uint8_t code) {
  return code >= font.first_code && code <= font.last_code;
}

int advance(const detail::StrokedFontData& font, uint8_t code, const Scale& sx) {
  return font.widths[code - font.first_code] * sx.mult / sx.div;
}

void draw_bitmap_text(int x, int y, std::string_view text) {
  const detail::GraphState& s = State();
  const int n = s.text.char_size, cell = 8 * n;
  const int w = TextWidth(text), h = TextHeight(text);
  const bool vertical = s.text.direction == VertDir;
  // The text's top-left corner on the screen.
  int left, top;
  if (!vertical) {
    left = x - (s.text.horiz == CenterText ? w / 2 : s.text.horiz == RightText ? w : 0);
    top = y - (s.text.vert == CenterText ? h / 2 : s.text.vert == BottomText ? h : 0);
  } else {
    left = x - (s.text.horiz == LeftText ? h : s.text.horiz == CenterText ? h / 2 : 0);
    top = y - (s.text.vert == CenterText ? w / 2 : s.text.vert == BottomText ? w : 0);
  }
  left += s.viewport.left;
  top += s.viewport.top;
  const detail::ClipRect clip = detail::DrawingClip();
  const uint8_t* glyphs = GetRomFont8x8();
  detail::PixelWriter writer(s.colour, detail::CurrentLineFunction());
  for (size_t i = 0; i < text.size(); ++i) {
    // The character's cell; one not wholly inside the clip is left out.
    const long long far_left = vertical ? left : left + (long long)i * cell;
    const long long far_top = vertical ? top + (long long)w - ((long long)i + 1) * cell : top;
    if (far_left < clip.left || far_top < clip.top || far_left + cell - 1 > clip.right ||
        far_top + cell - 1 > clip.bottom)
      continue;
    const int cell_left = int(far_left), cell_top = int(far_top);
    const uint8_t* glyph = glyphs + size_t(uint8_t(text[i])) * 8;
    // Screen row by row, left to right, so the dots of one byte go in one
    // write; each pixel of the cell is written once, so the order leaves
    // the same picture in every write mode. Turned a quarter, glyph row g
    // is cell column g and glyph column 7 - r cell row r.
    for (int row = 0; row < 8; ++row) {
      for (int by = 0; by < n; ++by) {
        const int screen_y = cell_top + row * n + by;
        for (int column = 0; column < 8; ++column) {
          const bool dot = vertical ? glyph[column] & (0x80 >> (7 - row)) : glyph[row] & (0x80 >> column);
          if (dot) writer.PlotRun(screen_y, cell_left + column * n, cell_left + column * n + n - 1);
        }
      }
    }
  }
}

// The points of a font's glyphs scaled to one of sizes 1..10, each glyph
// worked out the first time it is drawn (two divisions a point were most
// of the cost of stroked text).
struct ScaledGlyphs {
  std::vector<int16_t> x, y;  // per point
  std::vector<bool> done;     // per code
};

const ScaledGlyphs& scaled_glyph(const detail::StrokedFontData& font, int font_number, int size, int index) {
  static ScaledGlyphs cache[4][10];
  ScaledGlyphs& g = cache[font_number - TriplexFont][size - 1];
  if (g.done.empty()) {
    const size_t points = font.starts[font.last_code - font.first_code + 1];
    g.x.assign(points, 0);
    g.y.assign(points, 0);
    g.done.assign(size_t(font.last_code - font.first_code + 1), false);
  }
  if (!g.done[size_t(index)]) {
    const Scale scale = StrokedScales[size - 1];
    const int div_x = scale.div * font.divisor, div_y = scale.div * font.divisor;
    for (int p = font.starts[index]; p < font.starts[index + 1]; ++p) {
      g.x[size_t(p)] = int16_t(font.points[p].x * scale.mult / div_x);
      g.y[size_t(p)] = int16_t(font.points[p].y * scale.mult / div_y);
    }
    g.done[size_t(index)] = true;
  }
  return g;
}

void draw_stroked_text(const detail::StrokedFontData& font, int x, int y, std::string_view text) {
  const detail::GraphState& s = State();
  const Scale sx = scale_x(), sy = scale_y();
  const int w = TextWidth(text), h = TextHeight(text);
  const bool vertical = s.text.direction == VertDir;
  // The pen: where the first character's origin sits on the baseline.
  int pen, baseline;
  if (!vertical) {
    pen = x - (s.text.horiz == CenterText ? w / 2 : s.text.horiz == RightText ? w : 0);
    baseline = y + (s.text.vert == TopText ? h : s.text.vert == CenterText ? h / 2 : 0);
  } else {
    baseline = x + (s.text.horiz == LeftText ? h : s.text.horiz == CenterText ? h / 2 : 0);
    pen = y + (s.text.vert == TopText ? w : s.text.vert == CenterText ? w / 2 : 0);
  }
  const int ox = s.viewport.left, oy = s.viewport.top;
  const detail::ClipRect clip = detail::DrawingClip();
  detail::PixelWriter writer(s.colour, detail::CurrentLineFunction());
  const int div_x = sx.div * font.divisor, div_y = sy.div * font.divisor;
  for (char c : text) {
    const uint8_t code = uint8_t(c);
    if (!has_glyph(font, code)) continue;
    if (pen < -(1 << 20) || pen > (1 << 20)) break;  // far off the screen, and stays so
    const int index = code - font.first_code;
    const ScaledGlyphs* scaled = s.text.char_size > 0 ? &scaled_glyph(font, s.text.font, s.text.char_size, index) : nullptr;
    int last_x = 0, last_y = 0;
    for (int p = font.starts[index]; p < font.starts[index + 1]; ++p) {
      const detail::StrokePoint& point = font.points[p];
      const int fx = scaled ? scaled->x[size_t(p)] : point.x * sx.mult / div_x;
      const int fy = scaled ? scaled->y[size_t(p)] : point.y * sy.mult / div_y;
      const int px = vertical ? baseline - fy : pen + fx;
      const int py = vertical ? pen - fx : baseline - fy;
      if (point.draw)
        detail::RasterLine(writer, clip, last_x + ox, last_y + oy, px + ox, py + oy, 0xFFFF, NormalWidth);
      last_x = px;
      last_y = py;
    }
    pen += vertical ? -advance(font, code, sx) : advance(font, code, sx);
  }
}

}  // namespace

void SetTextStyle(int font, int direction, int size) {
  detail::GraphState& s = State();
  int code = GraphOk;
  if (font < DefaultFont || font > 10) {
    code = GraphInvalidFontNum;
  } else if (font > GothicFont || !s.fonts_registered[font]) {
    code = GraphFontNotFound;  // no font files on this machine
  }
  if (code != GraphOk) {
    detail::SetResult(code);
    font = DefaultFont;
  }
  if (size > 10) size = 10;
  if (size < 0 || (size == 0 && font == DefaultFont)) size = 1;
  s.text.font = font;
  s.text.direction = direction == VertDir ? VertDir : HorizDir;
  s.text.char_size = size;
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    detail::SetResult(GraphError);
    return;
  }
  State().text.horiz = horiz;
  State().text.vert = vert;
}

void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y) {
  if (mult_x <= 0 || div_x <= 0 || mult_y <= 0 || div_y <= 0 || mult_x > 1000 || mult_y > 1000) {
    detail::SetResult(GraphError);
    return;
  }
  detail::GraphState& s = State();
  s.user_mult_x = mult_x, s.user_div_x = div_x, s.user_mult_y = mult_y, s.user_div_y = div_y;
}

TextSettingsType GetTextSettings() { return State().text; }

int TextWidth(std::string_view text) {
  const detail::GraphState& s = State();
  const detail::StrokedFontData* font = stroked_font(s.text.font);
  if (font == nullptr) return int(std::min<size_t>(text.size(), 1u << 20)) * 8 * s.text.char_size;
  const Scale sx = scale_x();
  long long width = 0;
  for (char c : text)
    if (has_glyph(*font, uint8_t(c))) width += advance(*font, uint8_t(c), sx);
  return int(std::min<long long>(width, 1 << 30));
}

int TextHeight(std::string_view) {
  const detail::GraphState& s = State();
  const detail::StrokedFontData* font = stroked_font(s.text.font);
  if (font == nullptr) return 8 * s.text.char_size;
  const Scale sy = scale_y();
  return (font->cap - font->descender) * sy.mult / sy.div;
}

void OutTextXY(int x, int y, std::string_view text) {
  x = detail::ClampCoord(x);
  y = detail::ClampCoord(y);
  const detail::StrokedFontData* font = stroked_font(State().text.font);
  if (font == nullptr) draw_bitmap_text(x, y, text);
  else draw_stroked_text(*font, x, y, text);
}

void OutText(std::string_view text) {
  detail::GraphState& s = State();
  OutTextXY(s.cp_x, s.cp_y, text);
  if (s.text.horiz == LeftText && s.text.direction == HorizDir)
    s.cp_x = detail::ClampCoord(s.cp_x + TextWidth(text));
}

}  // namespace pc::graph

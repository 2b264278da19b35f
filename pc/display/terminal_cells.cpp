#include "pc/display/terminal_cells.h"

#include <cstdlib>
#include <cstring>

#include "common/utf8.h"

namespace pc::display {
namespace {

int channel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

int distance(uint32_t a, uint32_t b) {
  const int dr = channel(a, 16) - channel(b, 16), dg = channel(a, 8) - channel(b, 8), db = channel(a, 0) - channel(b, 0);
  return dr * dr + dg * dg + db * db;
}

// The 16 ANSI colours as terminals usually show them: the PC's own.
constexpr uint32_t AnsiColours[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
                                      0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

int nearest_ansi(uint32_t rgb) {
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (distance(rgb, AnsiColours[i]) < distance(rgb, AnsiColours[best])) best = i;
  return best;
}

// xterm's 256 colours: the 6x6x6 cube (levels 0, 95, 135, 175, 215, 255)
// and 24 greys; the nearest of the two candidates.
int nearest_256(uint32_t rgb) {
  static constexpr int Levels[6] = {0, 95, 135, 175, 215, 255};
  auto level_of = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(v - Levels[i]) < std::abs(v - Levels[best])) best = i;
    return best;
  };
  const int r = level_of(channel(rgb, 16)), g = level_of(channel(rgb, 8)), b = level_of(channel(rgb, 0));
  const uint32_t cube = static_cast<uint32_t>(Levels[r] << 16 | Levels[g] << 8 | Levels[b]);
  const int average = (channel(rgb, 16) + channel(rgb, 8) + channel(rgb, 0)) / 3;
  const int grey_step = std::min(23, std::max(0, (average - 8 + 5) / 10));
  const int grey_value = 8 + grey_step * 10;
  const uint32_t grey = static_cast<uint32_t>(grey_value << 16 | grey_value << 8 | grey_value);
  return distance(rgb, grey) < distance(rgb, cube) ? 232 + grey_step : 16 + 36 * r + 6 * g + b;
}

void append_number(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

ColourDepth ColourDepthOf(const char* colorterm, const char* term) {
  if (colorterm && (std::strstr(colorterm, "truecolor") || std::strstr(colorterm, "24bit"))) {
    return ColourDepth::TrueColour;
  }
  if (term && std::strstr(term, "256")) return ColourDepth::Palette256;
  return ColourDepth::Palette16;
}

std::string ColourParameters(uint32_t rgb, bool foreground, ColourDepth depth) {
  std::string out;
  switch (depth) {
    case ColourDepth::TrueColour:
      out = foreground ? "38;2;" : "48;2;";
      append_number(out, channel(rgb, 16));
      out += ';';
      append_number(out, channel(rgb, 8));
      out += ';';
      append_number(out, channel(rgb, 0));
      break;
    case ColourDepth::Palette256:
      out = foreground ? "38;5;" : "48;5;";
      append_number(out, nearest_256(rgb));
      break;
    case ColourDepth::Palette16: {
      const int n = nearest_ansi(rgb);
      append_number(out, (foreground ? 30 : 40) + (n & 7) + (n >= 8 ? 60 : 0));
      break;
    }
  }
  return out;
}

namespace {

// The most rows a scroll is looked for: a viewer's smooth scroll moves a
// row or two a frame; larger jumps redraw.
constexpr int MaxScrollRows = 4;

bool same_row(const TerminalGrid& a, int row_a, const TerminalGrid& b, int row_b) {
  for (int column = 0; column < a.columns; ++column)
    if (!(a.At(column, row_a) == b.At(column, row_b))) return false;
  return true;
}

// Rows whose cells `shown` holds at row + `by` in `next` (positive: the
// picture moved up).
int rows_matching_after_scroll(const TerminalGrid& shown, const TerminalGrid& next, int by) {
  int matching = 0;
  for (int row = 0; row < next.rows; ++row) {
    const int from = row + by;
    if (from >= 0 && from < next.rows && same_row(shown, from, next, row)) ++matching;
  }
  return matching;
}

// When `next` is `shown` scrolled by a few rows, the terminal scrolls
// (CSI S / CSI T) and `shown` is moved the same way, the rows scrolled in
// marked as unknown: only they are then drawn.
void scroll_if_moved(TerminalGrid& shown, const TerminalGrid& next, std::string& out) {
  int in_place = 0;
  for (int row = 0; row < next.rows; ++row) in_place += same_row(shown, row, next, row);
  if (in_place * 2 >= next.rows) return;
  int best_by = 0, best = in_place;
  for (int by = -MaxScrollRows; by <= MaxScrollRows; ++by) {
    if (by == 0 || std::abs(by) >= next.rows) continue;
    const int matching = rows_matching_after_scroll(shown, next, by);
    if (matching > best) {
      best = matching;
      best_by = by;
    }
  }
  // Worth it when most rows come back by the scroll alone.
  if (best_by == 0 || best * 2 < next.rows) return;
  out += "\x1b[0m\x1b[";  // the rows scrolled in are filled with the default colours
  append_number(out, std::abs(best_by));
  out += best_by > 0 ? 'S' : 'T';
  TerminalCell unknown;
  unknown.glyph = 0xFFFFFFFF;  // never a cell's glyph: drawn for sure
  TerminalGrid moved = shown;
  for (int row = 0; row < shown.rows; ++row) {
    const int from = row + best_by;
    for (int column = 0; column < shown.columns; ++column) {
      moved.At(column, row) = from >= 0 && from < shown.rows ? shown.At(column, from) : unknown;
    }
  }
  shown = std::move(moved);
}

// The SGR that turns the pen into the cell's colours: only what differs.
void change_pen(TerminalCell& pen, bool& have_pen, const TerminalCell& cell, ColourDepth depth, std::string& out) {
  std::string parameters;
  auto add = [&](const std::string& p) {
    if (!parameters.empty()) parameters += ';';
    parameters += p;
  };
  if (!have_pen) {
    add(cell.blink ? "0;5" : "0");
  } else if (pen.blink != cell.blink) {
    add(cell.blink ? "5" : "25");
  }
  if (!have_pen || pen.foreground != cell.foreground) add(ColourParameters(cell.foreground, true, depth));
  if (!have_pen || pen.background != cell.background) add(ColourParameters(cell.background, false, depth));
  if (parameters.empty()) return;
  out += "\x1b[";
  out += parameters;
  out += 'm';
  pen = cell;
  have_pen = true;
}

}  // namespace

std::string UpdateTerminal(TerminalGrid& shown, const TerminalGrid& next, ColourDepth depth) {
  const bool everything = shown.cells.size() != next.cells.size();
  std::string out;
  if (!everything) scroll_if_moved(shown, next, out);
  bool have_pen = false;
  TerminalCell pen;  // the colours the terminal draws with now
  for (int row = 0; row < next.rows; ++row) {
    int cursor_column = -1;  // where the terminal's cursor is on this row, -1: elsewhere
    for (int column = 0; column < next.columns; ++column) {
      const TerminalCell& cell = next.At(column, row);
      if (!everything && shown.At(column, row) == cell) continue;
      if (cursor_column != column) {
        out += "\x1b[";
        append_number(out, row + 1);
        out += ';';
        append_number(out, column + 1);
        out += 'H';
      }
      change_pen(pen, have_pen, cell, depth, out);
      utf8::Append(out, cell.glyph);
      cursor_column = column + 1;
    }
  }
  shown = next;
  return out;
}

std::string UpdateCursor(TerminalCursor& shown, TerminalCursor next, bool drawn) {
  next.known = true;
  const bool visible = next.column >= 0;
  const bool was_visible = shown.known && shown.column >= 0;
  std::string out;
  if (visible && (drawn || !(shown == next))) {
    out += "\x1b[";
    append_number(out, next.row + 1);
    out += ';';
    append_number(out, next.column + 1);
    out += 'H';
  }
  if (visible && !was_visible) out += "\x1b[?25h";
  if (!visible && (was_visible || !shown.known)) out += "\x1b[?25l";
  shown = next;
  return out;
}

}  // namespace pc::display

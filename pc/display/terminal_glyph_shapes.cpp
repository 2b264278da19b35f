#include "pc/display/terminal_glyph_shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace pc::display {
namespace {

// Eighths of `part` out of `whole`, rounded.
int eighths(int part, int whole) { return (part * 8 + whole / 2) / whole; }

bool dot(const uint8_t* glyph, int x, int y) { return glyph[y] >> (7 - x) & 1; }

// The smallest box around the set dots (inclusive); empty when none are set.
struct Box {
  int left = 8, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

Box ink_box(const uint8_t* glyph, int height) {
  Box box;
  box.top = height;
  for (int y = 0; y < height; ++y) {
    if (glyph[y] == 0) continue;
    box.top = std::min(box.top, y);
    box.bottom = y;
    box.left = std::min(box.left, std::countl_zero(glyph[y]));
    box.right = std::max(box.right, 7 - std::countr_zero(glyph[y]));
  }
  return box;
}

// The block element of a glyph whose dots are one solid rectangle.
char32_t block_of_rectangle(const uint8_t* glyph, int height) {
  const Box box = ink_box(glyph, height);
  if (box.empty()) return U' ';
  const uint8_t row = static_cast<uint8_t>(0xFF >> box.left & 0xFF << (7 - box.right));
  for (int y = box.top; y <= box.bottom; ++y)
    if (glyph[y] != row) return 0;
  const int tall = eighths(box.height(), height), wide = eighths(box.width(), 8);
  if (tall == 8 && wide == 8) return U'\u2588';  // █
  const bool at_top = box.top == 0, at_bottom = box.bottom == height - 1;
  const bool at_left = box.left == 0, at_right = box.right == 7;
  if (tall == 4 && wide == 4 && (at_top || at_bottom) && (at_left || at_right)) {
    return at_top ? (at_left ? U'\u2598' : U'\u259D') : (at_left ? U'\u2596' : U'\u2597');  // ▘▝▖▗
  }
  if (wide >= 6) {  // rows across the cell (a column a dot or two narrow is still one)
    if (at_bottom) return tall == 0 ? U'\u2581' : tall == 8 ? U'\u2588' : char32_t(0x2580 + tall);  // ▁ .. ▇
    if (at_top) return tall == 4 ? U'\u2580' : tall <= 1 ? U'\u2594' : 0;                           // ▀ ▔
    if (tall <= 1) return U'\u2500';                                                                // ─
    if (tall == 2) return U'\u2501';                                                                // ━
    return tall <= 5 ? U'\U0001FB0B' : U'\u2588';  // the middle third's sextant, or nearly all
  }
  if (tall >= 6) {  // columns down the cell
    if (at_left) return char32_t(0x2590 - wide);  // ▏ .. ▉
    if (at_right) return wide == 4 ? U'\u2590' : wide <= 1 ? U'\u2595' : 0;  // ▐ ▕
  }
  return 0;
}

// Dots set from the left (positive: that many) or from the right
// (negative), in a row that is neither empty nor full; 0 otherwise.
int edge_run(uint8_t row) {
  if (row == 0 || row == 0xFF) return 0;
  const int left = std::countl_one(row), right = std::countr_one(row);
  if (left + std::countr_zero(row) == 8) return left;
  if (right + std::countl_zero(row) == 8) return -right;
  return 0;
}

// A triangle for a glyph with a diagonal edge: rows whose dots run from one
// side and grow or shrink by one dot a row, over a third of the cell.
char32_t triangle_of_diagonal(const uint8_t* glyph, int height) {
  const int needed = std::max(3, height * 5 / 16);
  int length = 1, last_step = 0;
  for (int y = 1; y < height; ++y) {
    const int above = edge_run(glyph[y - 1]), here = edge_run(glyph[y]);
    const int step = here - above;
    const bool same_side = above != 0 && here != 0 && (above > 0) == (here > 0);
    if (same_side && (step == 1 || step == -1)) {
      length = length > 1 && step == last_step ? length + 1 : 2;
    } else {
      length = 1;
    }
    last_step = step;
    if (length >= needed) {
      const bool from_left = here > 0, shrinking = std::abs(here) < std::abs(above);
      if (from_left) return shrinking ? U'\u25E4' : U'\u25E3';  // ◤ ◣
      return shrinking ? U'\u25E5' : U'\u25E2';                  // ◥ ◢
    }
  }
  return 0;
}

// A braille dot for a ring of light dots with one heavy dot (2x2 or
// more): the ring's eight braille dots in turn, clockwise from the top
// left, by the heavy dot's direction from the ring's centre.
char32_t braille_of_ring(const uint8_t* glyph, int height) {
  int ink = 0;
  for (int y = 0; y < height; ++y) ink += std::popcount(glyph[y]);
  if (ink > height * 2) return 0;  // a ring of dots is mostly empty
  Box heavy;
  heavy.top = height;
  int heavy_dots = 0;
  auto in_full_square = [&](int x, int y) {
    for (int sy = std::max(0, y - 1); sy <= std::min(height - 2, y); ++sy)
      for (int sx = std::max(0, x - 1); sx <= std::min(6, x); ++sx)
        if (dot(glyph, sx, sy) && dot(glyph, sx + 1, sy) && dot(glyph, sx, sy + 1) && dot(glyph, sx + 1, sy + 1))
          return true;
    return false;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (!dot(glyph, x, y) || !in_full_square(x, y)) continue;
      ++heavy_dots;
      heavy.left = std::min(heavy.left, x);
      heavy.right = std::max(heavy.right, x);
      heavy.top = std::min(heavy.top, y);
      heavy.bottom = std::max(heavy.bottom, y);
    }
  }
  if (heavy_dots < 4 || heavy.width() > 3 || heavy.height() > 3) return 0;
  const Box ring = ink_box(glyph, height);
  const double cx = (ring.left + ring.right) / 2.0, cy = (ring.top + ring.bottom) / 2.0;
  // Dots all round the centre, more of them than the heavy dot's.
  bool quarter[4] = {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 8; ++x)
      if (dot(glyph, x, y) && x != cx && y != cy) quarter[(x > cx ? 1 : 0) + (y > cy ? 2 : 0)] = true;
  if (!(quarter[0] && quarter[1] && quarter[2] && quarter[3]) || ink < heavy_dots + 4) return 0;
  const double dx = ((heavy.left + heavy.right) / 2.0 - cx) / std::max(1.0, ring.width() / 2.0);
  const double dy = ((heavy.top + heavy.bottom) / 2.0 - cy) / std::max(1.0, ring.height() / 2.0);
  if (dx == 0 && dy == 0) return 0;
  const double turn = std::atan2(dx, -dy) / (2 * std::numbers::pi);  // 0 at the top, clockwise
  const int eighth = static_cast<int>(std::lround(turn * 8 + 8)) % 8;
  static constexpr uint8_t RingDots[8] = {0x01, 0x08, 0x10, 0x20, 0x80, 0x40, 0x04, 0x02};
  return char32_t(0x2800 + RingDots[eighth]);
}

}  // namespace

char32_t ShapeOfGlyph(const uint8_t* glyph, int height) {
  if (const char32_t block = block_of_rectangle(glyph, height)) return block;
  if (const char32_t triangle = triangle_of_diagonal(glyph, height)) return triangle;
  return braille_of_ring(glyph, height);
}

}  // namespace pc::display

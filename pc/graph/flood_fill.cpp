// Border flood fill: spans grown left and right to the border, the rows
// above and below seeded within each span (4-connected), on an explicit
// stack so no fill can overflow the machine's.
//
// The border is taken from the screen once, before filling: a snapshot of
// the viewport's rows (one colour-compare read per byte) in which filled
// pixels are then marked too. So the pattern's own pixels never act as
// border, even when the fill colour is the border colour.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/graph/graph_state.h"
#include "pc/graph/planar_driver.h"

namespace pc::graph {
namespace {

// One bit a pixel, set = border or already filled. Row bit i stands for
// screen x = left - 1 + i, so bit 0 and every bit past the viewport's
// right edge are permanent walls; bit 63 of a word is its leftmost pixel.
class BlockedRows {
 public:
  BlockedRows(int width, int rows)
      : width_(width), words_((width + 2 + 63) / 64), bits_(size_t(words_) * size_t(rows), 0) {
    for (int row = 0; row < rows; ++row) {
      Set(row, 0, 0);
      Set(row, width + 1, words_ * 64 - 1);
    }
  }
  bool Get(int row, int i) const { return word(row, i) >> (63 - (i & 63)) & 1; }
  // Bits first..last (inclusive) of the row.
  void Set(int row, int first, int last) {
    uint64_t* w = &bits_[size_t(row) * size_t(words_)];
    for (int k = first >> 6; k <= last >> 6; ++k) {
      const int lo = std::max(first, k * 64) - k * 64, hi = std::min(last, k * 64 + 63) - k * 64;
      w[k] |= (~uint64_t(0) >> lo) & (~uint64_t(0) << (63 - hi));
    }
  }
  // Eight bits, bit 7 first, at bit position i (which may be negative for
  // bits that fall before the row: those are dropped).
  void SetByte(int row, int i, uint8_t bits) {
    for (int b = 0; b < 8; ++b)
      if (bits & (0x80 >> b) && i + b >= 1 && i + b <= width_) Set(row, i + b, i + b);
  }
  // First bit at or after i that is set (want_set) or clear.
  int Next(int row, int i, bool want_set) const {
    const uint64_t* w = &bits_[size_t(row) * size_t(words_)];
    for (int k = i >> 6; k < words_; ++k) {
      uint64_t v = want_set ? w[k] : ~w[k];
      if (k == i >> 6) v &= ~uint64_t(0) >> (i & 63);
      if (v != 0) return k * 64 + __builtin_clzll(v);
    }
    return words_ * 64;
  }
  // Last set bit at or before i.
  int PreviousSet(int row, int i) const {
    const uint64_t* w = &bits_[size_t(row) * size_t(words_)];
    for (int k = i >> 6; k >= 0; --k) {
      uint64_t v = w[k];
      if (k == i >> 6) v &= ~uint64_t(0) << (63 - (i & 63));
      if (v != 0) return k * 64 + 63 - __builtin_ctzll(v);
    }
    return 0;
  }

 private:
  uint64_t word(int row, int i) const { return bits_[size_t(row) * size_t(words_) + size_t(i >> 6)]; }
  int width_;
  int words_;
  std::vector<uint64_t> bits_;
};

}  // namespace

void FloodFill(int x, int y, int border) {
  const detail::GraphState& s = detail::State();
  const detail::ClipRect r = detail::ViewportRect();
  x = detail::ClampCoord(x) + s.viewport.left;
  y = detail::ClampCoord(y) + s.viewport.top;
  if (r.Empty() || !r.Contains(x, y)) return;
  const int width = r.right - r.left + 1, rows = r.bottom - r.top + 1;
  BlockedRows blocked(width, rows);
  const int first_byte = r.left >> 3, bytes = (r.right >> 3) - first_byte + 1;
  std::vector<uint8_t> match(size_t(bytes) + 8);
  for (int row = 0; row < rows; ++row) {
    detail::ReadColourMatch(border, r.top + row, first_byte, bytes, match.data());
    for (int b = 0; b < bytes; ++b) {
      if (match[size_t(b)] == 0) continue;
      const int i = (first_byte + b) * 8 - r.left + 1;
      if (i >= 1 && i + 7 <= width) {
        for (int bit = 0; bit < 8; ++bit)
          if (match[size_t(b)] & (0x80 >> bit)) blocked.Set(row, i + bit, i + bit);
      } else {
        blocked.SetByte(row, i, match[size_t(b)]);
      }
    }
  }
  const int seed_row = y - r.top, seed_i = x - r.left + 1;
  if (blocked.Get(seed_row, seed_i)) return;

  detail::PatternWriter writer(detail::CurrentFillRows(), s.fill.colour);
  struct Seed {
    int row, i;
  };
  std::vector<Seed> stack;
  stack.push_back({seed_row, seed_i});
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    if (blocked.Get(seed.row, seed.i)) continue;
    const int left = blocked.PreviousSet(seed.row, seed.i) + 1;
    const int right = blocked.Next(seed.row, seed.i, true) - 1;
    blocked.Set(seed.row, left, right);
    writer.Span(r.top + seed.row, r.left - 1 + left, r.left - 1 + right);
    for (int row : {seed.row - 1, seed.row + 1}) {
      if (row < 0 || row >= rows) continue;
      int i = left;
      while (true) {
        i = blocked.Next(row, i, false);
        if (i > right) break;
        stack.push_back({row, i});
        i = blocked.Next(row, i, true);
      }
    }
  }
}

}  // namespace pc::graph

// A finished picture of the screen, as the VGA scans it out.
#pragma once
#include <algorithm>
#include <cstdint>

namespace pc {

constexpr int MaxFrameWidth = 720;   // 80 columns of 9 dots
constexpr int MaxFrameHeight = 480;

struct Frame {
  int width = 0;   // pixels actually scanned out (640 or 720)
  int height = 0;  // 350, 400 or 480
  // 0x00RRGGBB, row-major, `width` pixels per row (stride MaxFrameWidth).
  uint32_t pixels[MaxFrameWidth * MaxFrameHeight];
};

// The scan lines a frame update drew again, as bands from the top down;
// the lines between them kept their pixels. Lines added past the last of
// MaxBands bands join it.
struct FrameLines {
  static constexpr int MaxBands = 8;
  struct Band {
    int first = 0;
    int count = 0;
  };
  Band band[MaxBands];
  int count = 0;

  // Lines [first, first + lines), added in top-down order.
  void Add(int first, int lines) {
    if (lines <= 0) return;
    if (count > 0) {
      Band& last = band[count - 1];
      if (first <= last.first + last.count || count == MaxBands) {
        last.count = std::max(last.count, first + lines - last.first);
        return;
      }
    }
    band[count++] = {first, lines};
  }
  static FrameLines All(int height) {
    FrameLines lines;
    lines.Add(0, height);
    return lines;
  }
  bool Contains(int line) const {
    for (int i = 0; i < count; ++i) {
      if (line >= band[i].first && line < band[i].first + band[i].count) return true;
    }
    return false;
  }
  // The first line of the first band and the end of the last (0, 0 when
  // nothing was drawn).
  int First() const { return count > 0 ? band[0].first : 0; }
  int End() const { return count > 0 ? band[count - 1].first + band[count - 1].count : 0; }
};

}  // namespace pc
